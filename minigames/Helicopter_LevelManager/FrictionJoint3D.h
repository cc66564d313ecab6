#pragma once
// Takes a share of its body's speed and spin away every physics step: a cheap drag for rope fragments.
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class FrictionJoint3D : public platform::Component {
  PRECINCT_COMPONENT(FrictionJoint3D)
 public:
  float Friction = 0.0f;  // 0 keeps all speed, 1 stops the body every step

  void onCreate() override;
  void onFixedUpdate() override;

 protected:
  platform::Ref<platform::Rigidbody> rigidbody_;
};
