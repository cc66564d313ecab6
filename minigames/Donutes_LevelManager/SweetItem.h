#pragma once
// One sprinkle: when it hits the donut ("Player") it sticks there and rides along.
#include "platform/physics/Collision.h"
#include "platform/runtime/Component.h"

class SweetItem : public platform::Component {
  PRECINCT_COMPONENT(SweetItem)
 public:
  void onCollisionEnter(const platform::Collision& collision) override;
  bool stuck() const { return stuck_; }

 private:
  bool stuck_ = false;
};
