#pragma once
// The walkie-talkie's back cover: slides aside once every screw is out, and closes again at the end.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class ScrewWirelessPhone;
class WirelessPhone_LevelManager;

class OpeningWirelessPhone : public platform::Component {
  PRECINCT_COMPONENT(OpeningWirelessPhone)
 public:
  static constexpr glm::vec3 kSlideBy{-0.03f, 0.0f, 0.0f};  // local
  static constexpr float kSeconds = 0.5f;

  std::vector<platform::Ref<ScrewWirelessPhone>> screws;
  int currentScrews = 0;
  glm::vec3 startPos{0.0f};
  platform::Ref<WirelessPhone_LevelManager> wirelessPhone_LevelManager;

  void onStart() override;
  void ScrewFree();
  bool opened() const { return opened_; }
  // Closes the cover, then screws every screw back in (not waited for).
  platform::Routine ReturnCage();

 private:
  platform::Routine Open();
  bool opened_ = false;
};
