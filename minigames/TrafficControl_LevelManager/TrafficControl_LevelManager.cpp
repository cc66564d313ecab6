/*
 * Runs one round of the level: it deals every car a random spawn point with an arrow on the
 * opposite side, waits until all paths are drawn, sends the cars off together and turns their
 * results into progress, a win or a loss. The isFull flags of the two point lists keep places from
 * being dealt twice, and each path's pathDrawn flag decides whether Start can be used. Arrivals
 * and failures both end in OnLevelAction, which counts the former and loses on the latter.
 */
#include "minigames/TrafficControl_LevelManager/TrafficControl_LevelManager.h"

#include <string>

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarPath.h"
#include "minigames/kit/LevelProgress.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"
#include "ui/effects/TextEffect.h"

// The places are dealt before play begins, so no input meets a car that is still parked off the
// road. Without a UI the level starts all the same.
void TrafficControl_LevelManager::onStart() {
  if (UIManager* ui = UIManager::Current("the traffic level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTime(kTitle);
  }
  RandomizePositions();
  StartLevelPlaying();
}

// Each placed car uses up one point on each side, whichever side it starts from. Three points a
// side therefore serve three cars; a fourth would find no free point and stay where the scene put
// it.
void TrafficControl_LevelManager::RandomizePositions() {
  platform::Random& random = world().random();
  for (size_t i = 0; i < trafficCarPaths.size(); ++i) {
    TrafficCarPath* path = trafficCarPaths[i].get();
    if (!path) continue;
    const bool right = random.value() > 0.5f;
    std::vector<RandomPointData>& carSide = right ? rightPoints : leftPoints;
    std::vector<RandomPointData>& arrowSide = right ? leftPoints : rightPoints;
    // Must pick the same side as carSide above, since the index returned is only valid in that
    // list.
    std::optional<int> car = right ? GetRandomRightIndex() : GetRandomLeftIndex();
    if (!car) {
      platform::log::warning("Traffic level: no free spawn point for car " + std::to_string(i) +
                             "; it keeps its place in the scene");
      continue;
    }
    std::optional<int> arrow = right ? GetRandomLeftIndex() : GetRandomRightIndex();
    if (!arrow) {
      carSide[static_cast<size_t>(*car)].isFull = false;  // the car's point goes back: this path is skipped
      platform::log::warning("Traffic level: no free arrow point for car " + std::to_string(i) +
                             "; it keeps its place in the scene");
      continue;
    }
    platform::Object* carPoint = carSide[static_cast<size_t>(*car)].pointTransform.get();
    platform::Object* arrowPoint = arrowSide[static_cast<size_t>(*arrow)].pointTransform.get();
    if (!carPoint || !arrowPoint) {
      platform::log::warning("Traffic level: a spawn point has no scene object; car " + std::to_string(i) +
                             " keeps its place");
      continue;
    }
    path->ChangePos(carPoint->transform().position(), arrowPoint->transform().position(), right);
    platform::trace::emit("traffic_placed", {{"car", static_cast<int>(i)},
                                             {"side", right ? "right" : "left"},
                                             {"carPoint", *car},
                                             {"arrowPoint", *arrow}});
  }
  // Comes after the loop because the hand has to point at the car's new position.
  if (trafficCarPaths.empty() || !trafficCarPaths[0]) return;
  if (SwipeHintImage* hint = swipeHint.get()) hint->ChangeHandPos(trafficCarPaths[0]->GetCarPos());
}

std::optional<int> TrafficControl_LevelManager::GetRandomRightIndex() {
  return takeFreePoint(rightPoints, "right");
}

std::optional<int> TrafficControl_LevelManager::GetRandomLeftIndex() {
  return takeFreePoint(leftPoints, "left");
}

std::optional<int> TrafficControl_LevelManager::takeFreePoint(std::vector<RandomPointData>& points,
                                                              const char* side) {
  // Draw among the free points only, so a full side ends the search instead of spinning for ever.
  std::vector<int> free;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!points[i].isFull) free.push_back(static_cast<int>(i));
  }
  if (free.empty()) {
    platform::log::warning(std::string("Traffic level: every ") + side + " spawn point is taken");
    return std::nullopt;
  }
  // The draw picks a position in the free list, which is then turned into a point index. With
  // points 0 and 2 taken, free is {1}, the draw can only give 0, and the result is 1. The upper
  // end has to be exclusive, or the lookup could run past the list.
  const int index = free[static_cast<size_t>(world().random().range(0, static_cast<int>(free.size())))];
  points[static_cast<size_t>(index)].isFull = true;
  return index;
}

void TrafficControl_LevelManager::setButtonsUsable(bool start, bool reset) {
  if (platform::Button* b = startButton.get()) b->setInteractable(start);
  if (platform::Button* b = resetButton.get()) b->setInteractable(reset);
}

// Looks at every path afresh instead of counting calls, so drawing one car's path twice does not
// pass for two cars. An empty list or a missing path counts as not ready. While a path is lacking
// only Start is switched off; Reset keeps its state.
void TrafficControl_LevelManager::DrawingEnded() {
  bool all = !trafficCarPaths.empty();
  for (const auto& path : trafficCarPaths) {
    if (!path || !path->pathDrawn) all = false;
  }
  if (all) {
    setButtonsUsable(true, true);
  } else if (platform::Button* b = startButton.get()) {
    // A path taken back by a tap on its car leaves that car without a route again.
    b->setInteractable(false);
  }
}

void TrafficControl_LevelManager::OnStartButtonPressed() {
  if (!isPlaying) return;
  // All paths are checked before the first car moves, so the cars leave together or not at all.
  for (const auto& path : trafficCarPaths) {
    if (path && !path->pathDrawn) return;  // the button is unusable then; a stray press sends nobody
  }
  for (const auto& path : trafficCarPaths) {
    if (TrafficCarPath* p = path.get()) p->MoveCar();
  }
  // Reset goes off too, so the button cannot wipe a route while its car is driving along it.
  setButtonsUsable(false, false);
  // A parked hand outlives StopHand; once the cars leave it points at nothing, so it goes.
  if (SwipeHintImage* hint = swipeHint.get()) hint->object().setActive(false);
  platform::trace::emit("traffic_cars_sent", {{"cars", static_cast<int>(trafficCarPaths.size())}});
}

void TrafficControl_LevelManager::OnResetButtonPressed() {
  if (!isPlaying) return;
  for (const auto& path : trafficCarPaths) {
    if (TrafficCarPath* p = path.get()) p->ResetLinePath();
  }
  if (platform::Button* b = startButton.get()) b->setInteractable(false);
}

void TrafficControl_LevelManager::PathEndedNoWin() { reportAction(false); }

void TrafficControl_LevelManager::OnLevelAction(bool good) {
  if (!good) {
    // The delays add up to 1.5 seconds, so the bad particles, due after 0.5, get a full second
    // before the lose flow.
    lose(kLossParticlesDelay + kLoseFlowDelay);
    startRoutine(LossRoutine());
    return;
  }
  Vibrate(world(), kArrivalVibrationMs);
  // Raised before the progress is shown, so the first of two arrivals reads 1 of 2; the second
  // reaches carsCount and completes the level.
  currentCarsCount += 1;
  showProgress(currentCarsCount, carsCount, "the traffic level's progress");
  platform::trace::emit("traffic_arrived", {{"count", currentCarsCount}});
  if (currentCarsCount >= carsCount) LevelCompleted();
  // One of the two rewards is drawn per arrival, the last one included. Neither stands in for the
  // other: if the drawn one has no instance, nothing is shown.
  if (world().random().value() > 0.5f) {
    if (TextEffect* praise = TextEffect::instance.get()) praise->Play();
  } else if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) {
    fx->PlayRandomGoodParticles();
  }
}

// The UI's lose flow follows on its own, from lose().
platform::Routine TrafficControl_LevelManager::LossRoutine() {
  // The vibration comes at once and marks the moment of failure; the particles wait.
  Vibrate(world(), kLossVibrationMs);
  co_await platform::waitSeconds(kLossParticlesDelay);
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomBadParticles();
}

// Each effect is optional and is tested on its own, so a missing one does not keep win() from
// being reached.
void TrafficControl_LevelManager::LevelCompleted() {
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  if (platform::Animator* animator = characterAnimator.get()) animator->setTrigger("fun");
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomGoodParticles();
  win();
}
