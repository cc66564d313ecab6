#pragma once
// A rope of linked rigid fragments hanging from `target`, drawn as a smooth line through them. Each
// fragment after the first is tied to the one before by a spring; the first is kinematic and follows
// the target, and with an `endTarget` the last one follows that. With `isupdate` the vertical input axis
// pays the rope out or takes it in: taken-in fragments wait, kinematic, at the anchor.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/LineRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class RopeController : public platform::Component {
  PRECINCT_COMPONENT(RopeController)
 public:
  static constexpr float kPayOutPerSecond = 20.0f;  // fragments per second at full axis

  bool isupdate = false;
  platform::Ref<platform::Object> target;
  platform::Ref<platform::Object> endTarget;  // optional: the far end is held there too
  platform::Ref<platform::Object> fragmentTemplate;
  int fragmentCount = 80;
  glm::vec3 interval{0.0f, 0.0f, 0.25f};
  std::vector<platform::Ref<platform::Object>> fragments;
  float activeFragmentCount = 0.0f;
  std::vector<float> xPositions, yPositions, zPositions;
  int splineFactor = 4;

  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;

  // Whether fragment `index` is taken in (held at the anchor) with `active` fragments paid out.
  static bool takenIn(int index, int count, float active) {
    return index == 0 || static_cast<float>(count) - active >= static_cast<float>(index);
  }

 private:
  platform::Ref<platform::LineRenderer> line_;
  std::vector<glm::vec3> points_;
};
