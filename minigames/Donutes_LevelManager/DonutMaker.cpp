/*
 * Fries the donut and judges it once. Swipes arrive through the detector's callback: down starts a
 * move that turns the meter on when it ends, and onUpdate then drives needle and dough from the
 * same frying time; up stops the meter, starts the lift and judges at once. Judging ends by
 * disabling the station, which switches the detector off as well.
 */
#include "minigames/Donutes_LevelManager/DonutMaker.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Material.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "ui/effects/TextEffect.h"

namespace {
glm::quat aboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
}  // namespace

void DonutMaker::onStart() {
  levelManager = LevelManager::instance.get();
  if (SwipeHintImage* hint = swipeHintImage.get()) hint->SwipeDown();
  if (SwipeDetector* detector = swipe.get()) {
    // Only the height counts, with no minimum: any fall is down, any rise is up, a level lift is a tap.
    detector->def.axes = SwipeAxes::Vertical;
    detector->def.minDistance = 0.0f;
    detector->def.whilePlayingOnly = true;
    detector->def.onSwipe = [this](const Swipe& s) {
      if (enabled()) CheckSwipe(s);
    };
  }
}

void DonutMaker::onDisable() {
  if (SwipeDetector* detector = swipe.get()) detector->setEnabled(false);
}

void DonutMaker::onUpdate() {
  // Nothing fries behind the chest screen or after the level is over.
  const LevelManager* level = levelManager.get();
  if (!level || !level->isPlaying || !countMeter) return;
  // Runs from 0 to 1 and stays there: with fryTime 5, 2.5 seconds give 0.5, which puts the needle
  // at 0 degrees for the default range. The floor on fryTime avoids a division by zero.
  const float f = std::min(currentFryTime / std::max(fryTime, 1e-4f), 1.0f);
  if (Meter3DIndicator* meter = meter3DIndicator.get()) {
    const glm::quat from = aboutZ(rotZRange.x), to = aboutZ(rotZRange.y);
    // A weighted sum of two different rotations is not of unit length, so it is normalized before
    // use.
    meter->transform().setLocalRotation(glm::normalize(from * (1.0f - f) + to * f));
  }
  if (platform::MeshRenderer* dough = donutRender.get())
    dough->material().setColor(glm::mix(fromColor, toColor, f));
  currentFryTime += world().time().deltaTime;
}

void DonutMaker::CheckSwipe(const Swipe& s) {
  platform::Object* basket = grill.get();
  if (!basket) return;
  const glm::vec3 p = basket->transform().localPosition();
  // wasDown turns true when the lowering ends, so a swipe up during those 0.4 seconds is ignored.
  if (s.direction == SwipeDirection::Up && wasDown) {
    wasDown = false;
    countMeter = false;
    startRoutine(GrillMove({p.x, grillYRange.y, p.z}, false));
    CheckToNextStep();
  } else if (s.direction == SwipeDirection::Down && !wasDown && !lowering_) {
    if (SwipeHintImage* hint = swipeHintImage.get()) hint->StopHand();
    lowering_ = true;
    // The needle rests in the raw zone until frying moves it: an early lift reads raw, never the default.
    if (Meter3DIndicator* meter = meter3DIndicator.get()) meter->colorSelect = ColorSelect::yellow;
    startRoutine(GrillMove({p.x, grillYRange.x, p.z}, true));
  }
}

platform::Routine DonutMaker::GrillMove(glm::vec3 endPos, bool count) {
  platform::Transform& basket = grill->transform();
  const glm::vec3 from = basket.localPosition();
  co_await platform::tween(kGrillMoveSeconds,
                           [&](float k) { basket.setLocalPosition(glm::mix(from, endPos, k)); });
  if (count) {
    lowering_ = false;
    countMeter = true;
    wasDown = true;
  }
}

void DonutMaker::CheckToNextStep() {
  LevelManager* level = levelManager.get();
  TextEffect* text = TextEffect::instance.get();
  // Without a meter the donut counts as raw. Raw and burned report a bad action first, and then
  // the station is reported done just as for a good donut.
  const ColorSelect zone = meter3DIndicator ? meter3DIndicator->CheckState() : ColorSelect::yellow;
  if (zone == ColorSelect::green) {
    if (text) text->Play();
  } else {
    if (text) text->Play(zone == ColorSelect::red ? kBurnedText : kRawText);
    if (level) level->reportBadAction();
  }
  if (level) level->reportAction(true);
  setEnabled(false);
}
