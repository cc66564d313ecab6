#pragma once
// What the game flow needs of the flying key and heart; their flights are filled in by the rewards work.
#include "platform/runtime/Component.h"

class FlyingPickup : public platform::Component {
 public:
  bool isCollected = false;  // a tapped key keeps flying to the HUD and hides itself on arrival
};
