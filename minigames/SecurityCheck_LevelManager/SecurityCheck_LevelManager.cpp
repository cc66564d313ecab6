#include "minigames/SecurityCheck_LevelManager/SecurityCheck_LevelManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/Vibration.h"
#include "minigames/SecurityCheck_LevelManager/DragableDetector.h"
#include "minigames/SecurityCheck_LevelManager/SecuirityCheckItem.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheckCharacter.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/DifficultyTable.h"
#include "minigames/kit/LevelProgress.h"
#include "minigames/kit/LevelReactions.h"
#include "minigames/kit/ShufflePlaces.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

int SecurityCheck_LevelManager::DetectDiffucltyLevel(int difficulty) {
  return byDifficulty(difficulty, {2, 2, 3, 4});
}

void SecurityCheck_LevelManager::onStart() {
  if (GameManager* game = GameManager::instance.get())
    targetItems = DetectDiffucltyLevel(game->GetDifficultyLevel());
  checkStartIndices();
  RandomizeCharactersPos();
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  SwipeHintImage* hint = swipeHint.get();
  if (hint && dragableDetector) hint->ChangeHandPos(dragableDetector->transform().position());
  if (UIManager* ui = UIManager::Current("the security check's title")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);
  }
}

// A start index past the stand points would walk the queue off the end of points1: such a traveller starts
// at the back instead.
void SecurityCheck_LevelManager::checkStartIndices() {
  if (points1.size() <= static_cast<size_t>(SecurityCheckCharacter::kGateIndex))
    platform::log::warning("Security check: " + std::to_string(points1.size()) +
                           " stand points; the gate needs index 5");
  for (platform::Ref<SecurityCheckCharacter>& traveller : securityCheckCharacters) {
    if (!traveller) continue;
    if (traveller->currentPointIndex < 0 ||
        traveller->currentPointIndex >= SecurityCheckCharacter::kGateIndex) {
      platform::log::warning("Security check: a traveller starts at stand point " +
                             std::to_string(traveller->currentPointIndex) + "; he starts at the back");
      traveller->currentPointIndex = 0;
    }
  }
}

void SecurityCheck_LevelManager::RandomizeCharactersPos() {
  // The queue order and each traveller's point go with the place.
  shufflePlaces(world().random(), securityCheckCharacters, [this](size_t i, size_t j) {
    std::swap(securityCheckCharacters[i]->currentPointIndex, securityCheckCharacters[j]->currentPointIndex);
    std::swap(securityCheckCharacters[i], securityCheckCharacters[j]);
  });
}

void SecurityCheck_LevelManager::StartLevelPlaying() {
  if (state() != LevelState::Intro) return;  // started once: the queue moves up once for it
  LevelManager::StartLevelPlaying();
  MoveCharactersOnPoints();
  if (UIManager* ui = UIManager::Current("the security check's countdown")) ui->StartTimer(kSeconds);
}

void SecurityCheck_LevelManager::MoveCharactersOnPoints() {
  ++advancesWaiting_;
  if (!world().routines().isRunning(advancing_)) advancing_ = startRoutine(AdvanceQueue());
}

// One pass at a time over the queue, so two finds close together never walk and trim the list at once.
platform::Routine SecurityCheck_LevelManager::AdvanceQueue() {
  while (advancesWaiting_ > 0) {
    --advancesWaiting_;
    std::vector<platform::Ref<SecurityCheckCharacter>> leavers;
    // The front first: from the last entry back to the first, a traveller at a time.
    std::vector<platform::Ref<SecurityCheckCharacter>> queue = securityCheckCharacters;
    for (size_t k = queue.size(); k-- > 0;) {
      SecurityCheckCharacter* traveller = queue[k].get();
      if (!traveller) continue;
      if (traveller->currentPointIndex >= SecurityCheckCharacter::kGateIndex) {
        traveller->MoveThrowNextPoints(points2);
        leavers.push_back(queue[k]);
      } else if (static_cast<size_t>(traveller->currentPointIndex + 1) < points1.size() &&
                 points1[static_cast<size_t>(traveller->currentPointIndex + 1)]) {
        traveller->currentPointIndex += 1;
        traveller->MoveToNextPoint(
            points1[static_cast<size_t>(traveller->currentPointIndex)]->transform().position());
      }
      co_await platform::waitSeconds(kBetweenTravellers);
    }
    // Every leaver of the pass goes, by who he is, not by where he stood in the list.
    for (const platform::Ref<SecurityCheckCharacter>& gone : leavers)
      securityCheckCharacters.erase(
          std::remove(securityCheckCharacters.begin(), securityCheckCharacters.end(), gone),
          securityCheckCharacters.end());
    // A traveller with nothing hidden is waved through, or the level could only end by its countdown.
    if (isPlaying && advancesWaiting_ == 0 && !securityCheckCharacters.empty()) {
      SecurityCheckCharacter* front = securityCheckCharacters.back().get();
      if (front && front->currentPointIndex >= SecurityCheckCharacter::kGateIndex &&
          !front->carriesHiddenItems())
        ++advancesWaiting_;
    }
  }
}

void SecurityCheck_LevelManager::onUpdate() {
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!isPlaying || !touch || touch->phase != platform::TouchPhase::Began || !mainCamera) return;
  if (SecuirityCheckItem* item =
          pickComponent<SecuirityCheckItem>(world(), *mainCamera, touch->position, targetLayer, kRayLength))
    item->TouchPressed();
}

void SecurityCheck_LevelManager::OnLevelAction(bool good) {
  if (!good) {
    levelreactions::bad(world(), "the security check's life");
    return;
  }
  currentItems += 1;
  showProgress(currentItems, targetItems, "the security check's progress");
  if (currentItems >= targetItems) {
    if (!securityCheckCharacters.empty() && securityCheckCharacters.back())
      securityCheckCharacters.back()->MoveThrowNextPoints(points2);
    LevelCompleted();
  }
  Vibrate(world(), kFindMs);
  MoveCharactersOnPoints();
}

void SecurityCheck_LevelManager::LevelCompleted() {
  levelreactions::celebrate(endParticles.get());
  win();
}
