#pragma once
// A walker of the key puzzle: a 2D body that walks along its own right axis every physics step, turns
// back where its probe (0.1 ahead of `rayPoint`, along its forward) meets a wall, falls where the floor
// ends, leaves at an "end" (a hazard, the screen's bottom edge) and stops to eat at the "target" donut.
// `isRight` is true while it is turned (0°, 180°, 0°), walking towards -x.
#include <cstdint>

#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class PuzzleCharacter : public platform::Component {
  PRECINCT_COMPONENT(PuzzleCharacter)
 public:
  static constexpr float kProbeLength = 0.1f;
  static constexpr const char* kEndTag = "end";
  static constexpr const char* kTargetTag = "target";
  static constexpr const char* kFunTrigger = "fun";

  bool isTarget = false;
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::Object> rayPoint;
  float speed = 0.25f;
  uint32_t wallLayer = 0;
  bool isRight = false;
  bool stop = false;

  void onStart() override;
  void onFixedUpdate() override;
  void onTriggerEnter2D(platform::Collider2D& other) override;

  void Flip();
  // Walls within the probe ahead and behind: it waits rather than turning every step.
  bool boxedIn() const { return boxedIn_; }
  int flips() const { return flips_; }

 private:
  bool probe(bool ahead) const;
  void eat(platform::Object& donut);

  bool boxedIn_ = false;
  int flips_ = 0;
};
