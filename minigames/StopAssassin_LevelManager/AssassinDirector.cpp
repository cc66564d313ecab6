/*
 * Runs the parade on one clock with two meanings: while assassin_ is set, clock_ counts up to
 * aimSeconds; while it is null, clock_ counts down the gap until pickAssassin draws the next
 * person. tapped() writes the same two fields, so a tackle ends the aim and starts a new gap at
 * once. Results go to the level controller through reportAction, while the guard's leap and the
 * VIP's duck run as routines beside the clock.
 */
#include "minigames/StopAssassin_LevelManager/AssassinDirector.h"

#include "minigames/StopAssassin_LevelManager/StopAssassin_LevelManager.h"
#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/CameraRay.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void AssassinDirector::onStart() {
  clock_ = firstGap;
  if (!level || !camera) platform::log::warning("Parade: the director has no level or camera; nobody aims");
}

void AssassinDirector::onLateUpdate() {
  StopAssassin_LevelManager* controller = level.get();
  if (!controller || controller->state() != LevelState::Playing) return;
  // The tap is handled before the clock moves, so one that lands in the very frame the aim would
  // finish still stops the assassin.
  if (const auto& t = controller->touch; t && t->phase == platform::TouchPhase::Began && camera) {
    if (CrowdPerson* person = pickComponent<CrowdPerson>(world(), *camera, t->position, crowdLayer))
      tapped(*person);
    if (controller->state() != LevelState::Playing) return;  // that tap won or lost the level
  }
  const float dt = world().time().deltaTime;
  if (CrowdPerson* aiming = assassin_.get()) {
    clock_ += dt;
    // The last frame can overshoot, as with 1.51 s of a 1.5 s aim, so the progress is capped at 1.
    aiming->SetAimProgress(std::min(1.0f, clock_ / aimSeconds));
    if (clock_ < aimSeconds) return;
    platform::trace::emit("assassin_shot", {{"person", aiming->object().name()}});
    aiming->Flee();
    assassin_ = nullptr;
    // Draws the next gap between minGap and maxGap: with the defaults, a random value of 0.5 gives
    // 0.6 + 0.5 * 0.8 = 1.0 s. This is settled before reportAction, which can end the level.
    clock_ = minGap + world().random().value() * (maxGap - minGap);
    startRoutine(Duck());
    controller->reportAction(false);
    return;
  }
  clock_ -= dt;
  if (clock_ <= 0.0f) pickAssassin();
}

void AssassinDirector::tapped(CrowdPerson& person) {
  StopAssassin_LevelManager& controller = *level;
  switch (person.state()) {
    case CrowdState::Aiming:
      person.Tackle();
      assassin_ = nullptr;
      ++stopped_;
      clock_ = minGap + world().random().value() * (maxGap - minGap);
      platform::trace::emit("assassin_stopped", {{"person", person.object().name()}, {"count", stopped_}});
      stopRoutine(leap_);  // a leap cut short: the new one ends it and sets the parade going
      leap_ = startRoutine(Leap(person.object()));
      controller.reportAction(true);
      if (stopped_ >= toStop) controller.LevelCompleted();
      return;
    case CrowdState::Watching:
      platform::trace::emit("innocent_tapped", {{"person", person.object().name()}});
      person.Upset();
      controller.reportAction(false);
      return;
    // People already out of the plot can be tapped without cost.
    case CrowdState::Tackled:
    case CrowdState::Fled:
      return;
  }
}

// Draws only from active people who still watch. Nobody aims twice, because CrowdPerson has no way
// back to Watching.
void AssassinDirector::pickAssassin() {
  std::vector<CrowdPerson*> watchers;
  for (const auto& p : crowd) {
    CrowdPerson* person = p.get();
    if (person && person->state() == CrowdState::Watching && person->object().activeInHierarchy())
      watchers.push_back(person);
  }
  if (watchers.empty()) {
    // Cannot happen with the scene's crowd (more people than lives and assassins); never hang on it.
    platform::log::warning("Parade: nobody left in the crowd to aim; the level is won as it stands");
    level->LevelCompleted();
    return;
  }
  CrowdPerson& chosen =
      *watchers[static_cast<size_t>(world().random().range(0, static_cast<int>(watchers.size())))];
  assassin_ = &chosen;
  // The gap's remainder is zero or less here; it must be cleared, as clock_ now measures aim time.
  clock_ = 0.0f;
  chosen.StartAiming();
  platform::trace::emit("assassin_aiming", {{"person", chosen.object().name()}});
}

// Sends the guard onto the person and back to guardPost, with the parade halted in between. The
// walk is switched on again only at the end, so a leap that is stopped early leaves that to the
// one that replaces it.
platform::Routine AssassinDirector::Leap(platform::Object& onto) {
  platform::Object* guard = tackler.get();
  if (!guard) co_return;
  if (ParadeWalk* walk = parade.get()) walk->setEnabled(false);
  // Named defs, not braced temporaries in the co_await: GCC destroys such a temporary twice, and a live
  // Ref inside it must be destroyed once.
  const ArcFlightDef there{
      .to = {0.0f, 0.25f, -0.05f}, .seconds = kLeapSeconds, .height = 0.5f, .toObject = &onto};
  co_await arcFlight(guard->transform(), there);
  co_await platform::waitSeconds(kHoldSeconds);
  const ArcFlightDef back{
      .to = glm::vec3(0.0f), .seconds = kLeapSeconds, .height = 0.4f, .toObject = guardPost};
  co_await arcFlight(guard->transform(), back);
  if (ParadeWalk* walk = parade.get()) walk->setEnabled(true);
}

platform::Routine AssassinDirector::Duck() {
  platform::Object* v = vip.get();
  if (!v) co_return;
  // 4k(1 - k) rises from 0 to 1 at k = 0.5 and falls back to 0, so the VIP's height goes 1, 0.65,
  // 1 and needs no reset afterwards.
  co_await platform::tween(0.4f, [v](float k) {
    v->transform().setLocalScale({1.0f, 1.0f - 0.35f * 4.0f * k * (1.0f - k), 1.0f});
  });
}
