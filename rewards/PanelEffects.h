#pragma once
// The HUD's keys and lives panels pop open icon by icon and shrink away after showing a change: a
// shine behind the slot that got a key, a lost heart floating off. Each panel runs one clock for both:
// an open and a close running together both advance it, so these stay clock loops rather than tweens.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class KeysUIEffects : public platform::Component {
  PRECINCT_COMPONENT(KeysUIEffects)
 public:
  static constexpr float kIconStagger = 0.2f;  // icon i finishes its curve 0.2 x i s after the panel
  static constexpr float kOpenTail = 0.6f;
  static constexpr float kShineSeconds = 0.75f;
  static constexpr float kHoldSeconds = 1.25f;

  platform::AnimationCurve curve = platform::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  float waitTime = 0.7f;
  platform::Ref<platform::RectTransform> shineRays;
  std::vector<platform::Ref<platform::RectTransform>> keysTransforms;
  float time = 0.0f;
  platform::Ref<platform::RectTransform> rectTransform;

  void onEnable() override;
  // Shows the shine at that screen position, then closes the panel.
  void AddKeyId(glm::vec2 position);

 private:
  platform::Routine Open();
  platform::Routine Close();
};

class HeartUIEffect : public platform::Component {
  PRECINCT_COMPONENT(HeartUIEffect)
 public:
  static constexpr float kIconStagger = 0.25f;
  static constexpr float kOpenTail = 0.6f;
  static constexpr float kFloatSeconds = 2.0f;
  static constexpr float kWobble = 40.0f;  // sideways, anchored units
  static constexpr float kRise = 90.0f;

  platform::AnimationCurve curve = platform::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  float waitTime = 0.7f;
  std::vector<platform::Ref<platform::RectTransform>> HeartsTransforms;
  platform::Ref<platform::Image> lossLifeImage;
  platform::AnimationCurve lossHeartCurve = platform::AnimationCurve::constant(0.0f, 1.0f, 0.0f);
  float time = 0.0f;

  void onEnable() override;
  // Puts the floating heart at that screen position (its height is replaced at once), then closes.
  void LoseHeart(glm::vec2 pos);

 private:
  platform::Routine Open();
  platform::Routine Close();
};
