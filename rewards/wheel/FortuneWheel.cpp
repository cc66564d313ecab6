/*
 * Runs the wheel from its entrance to the opened prize window. Enabling it pops the sectors in one
 * after another and readies the spin button; a spin then draws an angle, turns the root by it,
 * works out the sector from that angle, grows the winner and fires its event before the window
 * opens. The spin handle ties these together: it is set while a spin runs, so a new spin can
 * replace the old one, and is cleared at the end.
 */
#include "rewards/wheel/FortuneWheel.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/AudioManagerMain.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

using platform::Routine;

namespace {

void playAnimation(const platform::Ref<platform::Animator>& animator, const char* state) {
  if (platform::Animator* a = animator.get()) a->play(state);
}

void setScale(platform::Object& o, float s) { o.transform().setLocalScale(glm::vec3(s, s, 1.0f)); }

}  // namespace

// Brings the total turn within one circle, then divides by the sector width. With z0 = 0, angle =
// 800 and 8 sectors: 800 - 720 = 80, and 80 / 45 = 1.78, so sector 1.
int FortuneWheel::sectorAt(float z0, float angle, int sectorCount) {
  assert(sectorCount > 0);
  const double x = static_cast<double>(z0) + angle;
  const double wrapped = x - 360.0 * std::trunc(x / 360.0);
  const int k = static_cast<int>(std::trunc(wrapped / (360.0 / sectorCount)));
  // Rounding at the edge of the circle could give an index equal to sectorCount; the clamp keeps
  // it usable for items.
  return std::clamp(k, 0, sectorCount - 1);
}

void FortuneWheel::onEnable() {
  // Drops an entrance or spin left from an earlier showing, which would otherwise run beside the
  // new one. The handle is cleared too, so Spin does not try to stop a dead routine.
  stopAllRoutines();
  spinRoutine = {};
  startRoutine(Appear());
  if (platform::Button* button = spinButton.get()) {
    button->object().setActive(true);
    button->setInteractable(true);
  }
}

void FortuneWheel::setItemScale(WheelItem& item, float scale) {
  if (platform::Image* image = item.image.get()) setScale(image->object(), scale);
  if (platform::Label* label = item.text.get()) setScale(label->object(), scale);
}

Routine FortuneWheel::Appear() {
  playAnimation(lanterns, "Idle");
  for (WheelItem& item : items) setItemScale(item, 0.0f);
  for (size_t i = 0; i < items.size(); ++i) {
    playAnimation(items[i].appearFX, "Highlight appear");
    // Started without waiting for it, so the pop delay does not slow the sequence: with the
    // defaults, sector 2 appears at about 2 × 0.25 + 0.1 = 0.6 s.
    startRoutine(ShowItemLater(static_cast<int>(i)));
    co_await platform::waitSeconds(appearDelay);
  }
}

Routine FortuneWheel::ShowItemLater(int index) {
  co_await platform::waitSeconds(itemShowDelay);
  // The index is checked after the wait because the list may have shrunk meanwhile.
  if (index < static_cast<int>(items.size())) setItemScale(items[static_cast<size_t>(index)], 1.0f);
}

void FortuneWheel::Spin() {
  if (platform::Button* button = spinButton.get()) button->setInteractable(false);
  if (CanvasGroupAlphaAnim* fade = spinButtonAlphaAnim.get()) fade->FadeOut();
  if (spinRoutine) stopRoutine(spinRoutine);
  spinRoutine = startRoutine(SpinWheel());
  if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("spin");
}

Routine FortuneWheel::SpinWheel() {
  if (items.empty() || !rotationRoot) {
    platform::log::error("The fortune wheel has no sectors or nothing to turn");
    spinRoutine = {};
    co_return;
  }
  playAnimation(lanterns, "Idle");
  // Undoes the growth the last winner kept after its spin.
  for (WheelItem& item : items) {
    if (platform::Image* image = item.image.get()) setScale(image->object(), 1.0f);
  }
  // The angle is settled before anything moves. With the default range and speed a spin takes from
  // 360 / 50 = 7.2 s to 1080 / 50 = 21.6 s.
  targetAngle_ = world().random().range(minAngle, maxAngle);
  platform::Transform& turning = rotationRoot->transform();
  // Each frame's rotation is built from this fixed start, so rounding errors do not add up over
  // the spin.
  const glm::quat initial = turning.localRotation();
  float soundBudget = angleToProduceSound;
  float previous = 0.0f;
  // The spin's length follows from its speed; the test includes the end, so the last step lands past it.
  co_await platform::tween(
      targetAngle_ / rotationSpeed,
      [&](float progress) {
        const float angle = spinCurve.evaluate(progress) * targetAngle_;
        // The absolute difference lets a curve that swings back also use up the budget.
        soundBudget -= std::fabs(angle - previous);
        if (soundBudget <= 0.0f) {
          if (platform::AudioSource* click = rotationSource.get()) click->play();
          soundBudget = angleToProduceSound;  // the excess is dropped: one click a frame at most
        }
        previous = angle;
        turning.setLocalRotation(initial * glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
      },
      {.exactEnd = false, .stepPastEnd = true});

  const float z0 = platform::quatToEuler(initial).z;
  // The winner comes from the drawn angle, not from the last rotation shown, so spinCurve has to
  // end at 1 for the picture to agree.
  winner_ = sectorAt(z0, targetAngle_, static_cast<int>(items.size()));
  WheelItem& won = items[static_cast<size_t>(winner_)];
  platform::trace::emit("wheel",
                        {{"what", "sector"}, {"sector", winner_}, {"id", won.id}, {"angle", targetAngle_}});
  onRotationComplete.invoke();
  playAnimation(lanterns, "Win");

  // The winner grows showing each frame's clock before its time is added, up to and including the end.
  co_await platform::tween(itemScaleDuration,
                           [&](float f) {
                             if (platform::Image* image = won.image.get())
                               setScale(image->object(), 1.0f + (itemScaleAmount - 1.0f) * f);
                           },
                           {.exactEnd = false, .applyBeforeAdding = true, .stepPastEnd = true});
  // The event comes before the window opens, so listeners can fill in the prize before it is seen.
  won.OnChosen.invoke();
  if (platform::Object* window = rewardWindow.get()) window->setActive(true);
  spinRoutine = {};
}

FortuneWheel::WheelItem& FortuneWheel::GetWheelItem(int index) {
  // The assertion disappears in builds with NDEBUG, so the caller must keep the index in range.
  assert(index >= 0 && index < static_cast<int>(items.size()) && "wheel sector index out of range");
  return items[static_cast<size_t>(index)];
}

// Returns the first match, or null when there is none; the pointer lasts only until items is
// resized.
FortuneWheel::WheelItem* FortuneWheel::GetWheelItem(std::string_view id) {
  for (WheelItem& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}
