#pragma once
// On the spawned bomb's root: draws the target parts once, and turns the bomb under the finger, one
// degree per pixel, about its own up axis for sideways travel and its own right axis for upward travel.
#include <vector>

#include <glm/vec2.hpp>

#include "minigames/kit/LevelTouch.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class IBombItem;

class BombHolder : public platform::Component {
  PRECINCT_COMPONENT(BombHolder)
 public:
  static constexpr int kTargets = 3;

  std::vector<platform::Ref<IBombItem>> bombItems;
  glm::vec2 lastPos{0.0f};
  glm::vec2 currentPos{0.0f};
  glm::vec2 direction{0.0f};

  void onCloned(const platform::CloneMap& map) override;
  void onEnable() override;
  void onUpdate() override;

  // How many targets were drawn: three, or every part of a bomb with fewer.
  int targetCount() const { return targets_; }

 private:
  void ChooseTargets();

  LevelTouch touch_;
  int targets_ = 0;
  bool chosen_ = false;
};
