/*
 * Scales HUD panels and their icons along a curve when enabled, and shrinks them away after
 * showing a gained key or a lost heart. AddKeyId and LoseHeart start Close, which plays its
 * effect, runs the clock back from waitTime to zero and deactivates the panel.
 */
#include "rewards/PanelEffects.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/runtime/World.h"

namespace {

void setScale(platform::RectTransform* rect, float s) {
  if (rect) rect->object().transform().setLocalScale(glm::vec3(s, s, 1.0f));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void KeysUIEffects::onEnable() {
  // Close leaves the shine active, so it is hidden again whenever the panel comes back.
  if (platform::RectTransform* shine = shineRays.get()) shine->object().setActive(false);
  rectTransform = object().getComponent<platform::RectTransform>();
  startRoutine(Open());
}

platform::Routine KeysUIEffects::Open() {
  time = 0.0f;
  while (time < waitTime + kOpenTail) {
    time += world().time().deltaTime;
    setScale(rectTransform.get(), curve.evaluate(time / waitTime));
    // Later icons divide by a longer span and so lag: with waitTime 0.7, icon 2 reaches the
    // curve's end at 1.1 s, within the loop's 1.3 s.
    for (size_t i = 0; i < keysTransforms.size(); ++i)
      setScale(keysTransforms[i].get(),
               curve.evaluate(time / (waitTime + kIconStagger * static_cast<float>(i))));
    co_await platform::waitFrame();
  }
}

void KeysUIEffects::AddKeyId(glm::vec2 position) {
  if (platform::RectTransform* shine = shineRays.get()) {
    shine->object().setActive(true);
    shine->setScreenPosition(position);
  }
  startRoutine(Close());
}

platform::Routine KeysUIEffects::Close() {
  time = 0.0f;
  while (time < kShineSeconds) {
    time += world().time().deltaTime;
    setScale(shineRays.get(), clamp01(time / kShineSeconds));
    co_await platform::waitFrame();
  }
  co_await platform::waitSeconds(kHoldSeconds);
  // Starting from waitTime feeds the curve 1 down to 0, which is the opening in reverse.
  time = waitTime;
  while (time > 0.0f) {
    time -= world().time().deltaTime;
    setScale(rectTransform.get(), curve.evaluate(time / waitTime));
    co_await platform::waitFrame();
  }
  object().setActive(false);
}

void HeartUIEffect::onEnable() { startRoutine(Open()); }

platform::Routine HeartUIEffect::Open() {
  time = 0.0f;
  auto* panel = object().getComponent<platform::RectTransform>();
  while (time < waitTime + kOpenTail) {
    time += world().time().deltaTime;
    setScale(panel, curve.evaluate(time / waitTime));
    for (size_t i = 0; i < HeartsTransforms.size(); ++i)
      setScale(HeartsTransforms[i].get(),
               curve.evaluate(time / (waitTime + kIconStagger * static_cast<float>(i))));
    co_await platform::waitFrame();
  }
}

void HeartUIEffect::LoseHeart(glm::vec2 pos) {
  if (platform::Image* heart = lossLifeImage.get()) {
    if (platform::RectTransform* rect = heart->rectTransform()) rect->setScreenPosition(pos);
  }
  startRoutine(Close());
}

platform::Routine HeartUIEffect::Close() {
  time = 0.0f;
  platform::Image* heart = lossLifeImage.get();
  platform::RectTransform* rect = heart ? heart->rectTransform() : nullptr;
  // The wobble swings around this x, so LoseHeart has to place the image before Close reads it.
  const float x = rect ? rect->anchoredPosition().x : 0.0f;
  while (time < kFloatSeconds) {
    time += world().time().deltaTime;
    // Halving maps the two seconds of floating onto 0 to 1: after 1 s the heart is half faded and
    // at height 45.
    const float f = clamp01(time * 0.5f);
    if (rect) rect->setAnchoredPosition({x + kWobble * lossHeartCurve.evaluate(time * 0.5f), kRise * f});
    if (heart) heart->setColour(glm::mix(glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), f));
    co_await platform::waitFrame();
  }
  auto* panel = object().getComponent<platform::RectTransform>();
  time = waitTime;
  while (time > 0.0f) {
    time -= world().time().deltaTime;
    setScale(panel, curve.evaluate(time / waitTime));
    co_await platform::waitFrame();
  }
  object().setActive(false);
}
