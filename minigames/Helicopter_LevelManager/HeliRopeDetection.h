#pragma once
// On the trigger of each person in the water (the person is its parent): the hook ("Player") grabs the
// person once; the person hangs from the helicopter's hold joint, is pulled up inside and vanishes.
#include <glm/vec3.hpp>

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/World.h"

class HeliRopeDetection : public platform::Component {
  PRECINCT_COMPONENT(HeliRopeDetection)
 public:
  static constexpr int kGrabPool = 0;
  static constexpr float kHangSeconds = 0.5f;
  static constexpr float kPullSeconds = 1.5f;

  platform::Ref<platform::Animator> animator;
  bool done = false;
  glm::vec3 holdPos{-0.0056f, -0.0222f, -0.004f};  // under the hold joint at the grab
  glm::vec3 insidePos{-0.0056f, 0.065f, -0.004f};  // under the hold joint once pulled in

  void onTriggerEnter(platform::Collider& other) override;
  void onCloned(const platform::CloneMap& map) override { map.remap(animator); }

 private:
  platform::Routine GoUP(platform::Ref<platform::Object> person);
};
