#pragma once
// Walks its object to and fro along x between two bounds, turning to face the way it goes: the VIP and
// the guards on the parade route.
#include "platform/runtime/Component.h"

class ParadeWalk : public platform::Component {
  PRECINCT_COMPONENT(ParadeWalk)
 public:
  float minX = -1.0f;
  float maxX = 1.0f;
  float speed = 0.3f;  // units per second

  void onUpdate() override;

 private:
  float direction_ = 1.0f;
};
