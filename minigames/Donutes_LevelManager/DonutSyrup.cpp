/*
 * Dips the donut in two routines, each started by the player. A tap on a bowl runs MoveSyrupItem,
 * which opens canSwipe near its end; a downward swipe runs DonutInSyrup, which colours the donut,
 * reports the station done and disables it. selectSyrup and canSwipe are cleared before their
 * routines start, so a further touch cannot start the same one again. selectedSyrup carries the
 * chosen bowl from the first routine to the second.
 */
#include "minigames/Donutes_LevelManager/DonutSyrup.h"

#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/SwipeDetector.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace {
platform::Routine glide(platform::Transform& t, glm::vec3 to, float seconds) {
  co_await arcFlight(t, {.to = to, .seconds = seconds});
}
}  // namespace

void DonutSyrup::onEnable() {
  levelManager = LevelManager::instance.get();
  began_ = false;
  if (SwipeHintImage* hint = swipeHintImage.get()) hint->FlashHand();
}

void DonutSyrup::onUpdate() {
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  const LevelManager* level = levelManager.get();
  if (!touch || !level || !level->isPlaying) return;
  // A bowl is chosen by a tap on it; a finger that only slides onto one chooses nothing.
  if (selectSyrup && touch->phase == platform::TouchPhase::Began) {
    platform::Camera* camera = platform::Camera::main(world());
    SyrupItem* item =
        camera ? pickComponent<SyrupItem>(world(), *camera, touch->position, syrupLayer, kRayLength)
               : nullptr;
    if (item) {
      selectedSyrup = item;
      selectSyrup = false;
      startRoutine(MoveSyrupItem());
      return;
    }
  }
  if (!canSwipe) return;
  if (touch->phase == platform::TouchPhase::Began) {
    startPos = touch->position;
    began_ = true;
  } else if (touch->phase == platform::TouchPhase::Ended && began_) {
    began_ = false;
    endPos = touch->position;
    CheckSwipe();
  }
}

void DonutSyrup::CheckSwipe() {
  // A press at y 900 released at 700 gives -200 and counts as down. With a minimum of 0 a short
  // stroke is enough, while a level one does nothing.
  if (swipeDirection(endPos - startPos, SwipeAxes::Vertical, 0.0f) != SwipeDirection::Down) return;
  canSwipe = false;
  if (SwipeHintImage* hint = swipeHintImage.get()) hint->StopHand();
  startRoutine(DonutInSyrup());
}

platform::Routine DonutSyrup::MoveSyrupItem() {
  if (SwipeHintImage* hint = swipeHintImage.get()) hint->StopHand();
  SyrupItem* bowl = selectedSyrup.get();
  if (!bowl || !syrupActivePos || !donutTopPos || !donut) co_return;
  co_await glide(bowl->transform(), syrupActivePos->transform().position(), 0.4f);
  // The splash takes the bowl's colour here, ahead of the dip that plays it.
  if (platform::ParticleSystem* splash = syrupParticles.get())
    splash->settings().startColour = bowl->ReturnColor();
  co_await platform::waitSeconds(0.4f);
  co_await glide(donut->transform(), donutTopPos->transform().position(), 0.4f);
  canSwipe = true;
  if (SwipeHintImage* hint = swipeHintImage.get()) hint->SwipeDown();
}

platform::Routine DonutSyrup::DonutInSyrup() {
  if (!donut || !syrupActivePos || !donutTopPos) co_return;
  // The target is the spot the bowl was brought to, so the donut goes down into it.
  co_await glide(donut->transform(), syrupActivePos->transform().position(), 0.3f);
  if (platform::ParticleSystem* splash = syrupParticles.get()) {
    splash->transform().setPosition(donut->transform().position());
    splash->play();
  }
  // The icing is coloured at the bottom of the dip, so the donut comes up already iced.
  if (SyrupItem* bowl = selectedSyrup.get()) donut->ChangeSyrupColor(bowl->ReturnColor());
  co_await platform::waitSeconds(0.1f);
  co_await glide(donut->transform(), donutTopPos->transform().position(), 0.3f);
  co_await platform::waitSeconds(0.2f);
  CheckToNextStep();
}

void DonutSyrup::CheckToNextStep() {
  if (LevelManager* level = levelManager.get()) level->reportAction(true);
  setEnabled(false);
}
