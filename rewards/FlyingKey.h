#pragma once
// The key that wanders over the HUD during some levels; tapped in time it flies into the next key
// slot, and the third one opens the chest screen.
#include <glm/vec2.hpp>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "rewards/WanderingPickup.h"

class FlyingKey : public WanderingPickup {
  PRECINCT_COMPONENT(FlyingKey)
 public:
  platform::Ref<platform::Image> image;  // the tappable glow, off once tapped
  glm::vec2 targetPos{0.0f};             // screen position of the slot it flies to
  float speedMoving = 1.0f;              // flight speed to the slot, screen units per second
  float timeToDisappear = 5.0f;
  float currentDisappearTime = 0.0f;

  void onEnable() override;
  void OnClick();

 protected:
  bool keepWandering() override;

 private:
  platform::Routine FlyToSlot();
};
