#pragma once
// The syrup station: a tap on a bowl brings it to the dipping place and lifts the donut above it; a
// swipe down dips the donut, which comes out iced in the bowl's colour.
#include <cstdint>

#include <glm/vec2.hpp>

#include "core/LevelManager.h"
#include "minigames/Donutes_LevelManager/Donut.h"
#include "minigames/Donutes_LevelManager/SyrupItem.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/hints/SwipeHintImage.h"

class DonutSyrup : public platform::Component {
  PRECINCT_COMPONENT(DonutSyrup)
 public:
  static constexpr float kRayLength = 100.0f;

  platform::Ref<SwipeHintImage> swipeHintImage;
  bool canSwipe = false;
  bool selectSyrup = false;
  platform::Ref<platform::ParticleSystem> syrupParticles;
  platform::Ref<platform::Object> syrupActivePos;
  platform::Ref<platform::Object> donutTopPos;
  uint32_t syrupLayer = ~0u;
  platform::Ref<Donut> donut;
  platform::Ref<LevelManager> levelManager;
  glm::vec2 startPos{0.0f};
  glm::vec2 endPos{0.0f};
  platform::Ref<SyrupItem> selectedSyrup;

  void onEnable() override;
  void onUpdate() override;

 private:
  void CheckSwipe();
  void CheckToNextStep();
  platform::Routine MoveSyrupItem();
  platform::Routine DonutInSyrup();
  LevelTouch touch_;
  bool began_ = false;
};
