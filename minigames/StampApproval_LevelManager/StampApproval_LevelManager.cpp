/*
 * Deals a stack of document copies, each with one statement, and takes them one by one through a
 * chain of routines: bring up, wait for a tap, mark, move to the pile, count, next. onStart builds
 * the stack before play starts, because StartLevelPlaying reads targetStamps and the routines
 * follow currentPaper and currentPaperIndex. awaitingAnswer_ is the gate between routines and
 * input: bringUpCurrentPaper opens it once a document is ready, and onTap closes it before
 * starting GetNextPaper. The routines test ended() after their waits, since the level can be lost
 * in the meantime.
 */
#include "minigames/StampApproval_LevelManager/StampApproval_LevelManager.h"

#include <algorithm>

#include "core/EmojiParticles_Manager.h"
#include "core/GameManager.h"
#include "core/Vibration.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/DifficultyTable.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

int StampApproval_LevelManager::targetStampsFor(int difficulty) {
  return byDifficulty(difficulty, {2, 2, 3, 4});
}

void StampApproval_LevelManager::onStart() {
  if (!mainCam) mainCam = platform::Camera::main(world());
  DetectDifficultyLevel();
  PreparePapers();
  if (UIManager* ui = UIManager::Current("the stamp level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTime(kTitle);
  }
  StartLevelPlaying();
}

// Without a GameManager the level counts as difficulty 0, which asks for two documents.
void StampApproval_LevelManager::DetectDifficultyLevel() {
  const GameManager* game = GameManager::instance.get();
  targetStamps = targetStampsFor(game ? game->GetDifficultyLevel() : 0);
}

void StampApproval_LevelManager::PreparePapers() {
  const size_t n = questionsData ? questionsData->questions.size() : 0;
  platform::Object* source = paperTemplate.get();
  platform::Object* start = papersStartPos.get();
  if (n == 0 || !source || !start) {
    platform::log::error(kNoPapersMessage);
    // A target of 0 is what StartLevelPlaying looks for to complete the level at once.
    targetStamps = 0;
    return;
  }
  platform::Random& random = world().random();
  // Statements are taken in a row from a random start and wrap at the end, so none comes twice
  // before all n are used. With n = 12 and a = 10, three documents get entries 10, 11 and 0.
  int a = random.range(0, static_cast<int>(n));
  platform::Object* parent = start->transform().object().parent();
  const glm::vec3 base = start->transform().position();
  for (int i = 0; i < targetStamps; ++i) {
    platform::Object& copy = world().instantiate(*source, parent);
    copy.setActive(true);
    // Later copies lie higher, so the last one built is the top of the stack: three documents sit
    // at 0, 0.002 and 0.004 above the start.
    copy.transform().setPosition(base + glm::vec3(0.0f, kStackStep * static_cast<float>(i), 0.0f));
    copy.transform().setEulerAngles({0.0f, random.range(-kMaxTurn, kMaxTurn), 180.0f});
    PaperItem* paper = copy.getComponent<PaperItem>();
    if (!paper) {
      platform::log::error("Stamp level: the document template has no PaperItem");
      // A copy that is dropped does not use up its statement: a stays as it is, and the next copy
      // takes it.
      world().destroy(copy);
      continue;
    }
    const Question& q = questionsData->questions[static_cast<size_t>(a) % n];
    paper->SetUpQuestion(q.question, q.state);
    paper->DeactivateButtons();
    paperItems.emplace_back(paper);
    a = static_cast<int>((static_cast<size_t>(a) + 1) % n);
  }
  // The target becomes the number of documents really built, so dropped copies cannot keep the
  // progress share from reaching 1.
  targetStamps = static_cast<int>(paperItems.size());
  // Play goes from the top of the stack down to index 0. An empty stack gives -1 and leaves
  // currentPaper unset.
  currentPaperIndex = targetStamps - 1;
  if (currentPaperIndex >= 0) currentPaper = paperItems.back();
}

void StampApproval_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (targetStamps == 0) {
    // Nothing to stamp: the chain goes on instead of waiting for ever.
    LevelCompleted();
    return;
  }
  startRoutine(GetFirstPaper());
}

platform::Routine StampApproval_LevelManager::GetFirstPaper() {
  co_await platform::waitSeconds(kFirstPaperDelay);
  co_await bringUpCurrentPaper();
}

platform::Routine StampApproval_LevelManager::bringUpCurrentPaper() {
  // The Ref is tested again after the frames spent waiting, since the document may be gone by
  // then.
  platform::Ref<PaperItem> paper = currentPaper;
  platform::Object* middle = papersMiddlePos.get();
  if (!paper || !middle) co_return;
  paper->MoveTo(middle->transform().position());
  // The fields go live once the document lies face up in the middle.
  while (paper && paper->moving()) co_await platform::waitFrame();
  // If the level ended during the move, the fields stay off and the gate stays shut.
  if (!paper || ended()) co_return;
  paper->ActivateButtons();
  awaitingAnswer_ = true;
  platform::trace::emit(
      "stamp_paper_ready",
      {{"index", currentPaperIndex}, {"answer", paper->targetState == TargetState::Good ? "good" : "bad"}});
}

void StampApproval_LevelManager::onUpdate() {
  // Read every frame so a press that began over a HUD button stays the button's to its end.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!touch || !isPlaying || touch->phase != platform::TouchPhase::Began) return;
  onTap(touch->position);
}

// Turns a tap into an answer by the tag of the object it hits, looking only at targetLayer and no
// farther than kRayLength.
void StampApproval_LevelManager::onTap(glm::vec2 screenPosition) {
  // One answer per document: taps before it is up, or after its answer, change nothing.
  if (!awaitingAnswer_) return;
  platform::Camera* camera = mainCam.get();
  if (!camera) return;
  const CameraPick hit = pick(world(), *camera, screenPosition, targetLayer, kRayLength);
  if (!hit) return;
  bool pressState;
  if (hit.object->tag() == "good") {
    pressState = true;
  } else if (hit.object->tag() == "bad") {
    pressState = false;
  } else {
    // Any other tag is no answer: the gate is still open, so the player can tap again.
    return;
  }
  // Closed before the routine starts, so a second tap while the stamp travels cannot start another
  // GetNextPaper and count the document twice.
  awaitingAnswer_ = false;
  if (PaperItem* paper = currentPaper.get()) paper->DeactivateButtons();
  if (Stamp* s = stamp.get()) s->MoveTo(hit.object->transform().position());
  platform::trace::emit("stamp_pressed", {{"index", currentPaperIndex}, {"green", pressState}});
  startRoutine(GetNextPaper(pressState));
}

// Takes one answer from the press to the next document or the win. The first wait gives the stamp
// time to arrive before the document is checked.
platform::Routine StampApproval_LevelManager::GetNextPaper(bool pressState) {
  co_await platform::waitSeconds(kStampDelay);
  platform::Ref<PaperItem> paper = currentPaper;
  if (!paper) co_return;
  paper->CheckAnswer(pressState);
  co_await platform::waitSeconds(kMarkedWait);
  if (!paper) co_return;
  // Counts the documents already on the pile, so each one lands a step above the last. With four
  // documents the index runs 3, 2, 1, 0 and done runs 0, 1, 2, 3.
  const int done = static_cast<int>(paperItems.size()) - 1 - currentPaperIndex;
  if (platform::Object* end = paperEndPos.get())
    paper->MoveTo(end->transform().position() + glm::vec3(0.0f, kStackStep * static_cast<float>(done), 0.0f));
  paper->DeactivateButtons();
  co_await platform::waitSeconds(kPileWait);
  // Behind the chest screen the answer's report is held: count the document once it has been delivered.
  while (state() == LevelState::Paused) co_await platform::waitFrame();
  // A lost level stops here: no money, no next document, no win.
  if (ended()) co_return;
  // The document counts whether its answer was right or wrong; OnLevelAction deals with the cost
  // of a wrong one.
  currentStamps += 1;
  // With three documents the share goes 1/3, 2/3, 1. The max keeps the divisor above zero.
  const float share = static_cast<float>(currentStamps) / static_cast<float>(std::max(targetStamps, 1));
  if (UIManager* ui = UIManager::Current("the stamp level's progress"))
    ui->IncreaseScoreAndSlider(kPaperMoney, share);
  // Both tests fail together on the last document, as targetStamps is the size of the stack. The
  // index test also keeps the lookup below from going under 0.
  if (currentStamps < targetStamps && currentPaperIndex > 0) {
    currentPaperIndex -= 1;
    currentPaper = paperItems[static_cast<size_t>(currentPaperIndex)];
    co_await bringUpCurrentPaper();
  } else {
    LevelCompleted();
  }
}

// Gives the feedback for one answer, and does nothing unless the level is playing. Each helper is
// optional, but without a UIManager a wrong answer costs no life here.
void StampApproval_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get();
  if (good) {
    if (emoji) emoji->PlayRandomGoodParticles();
    Vibrate(world(), kGoodVibrationMs);
    if (platform::ParticleSystem* fx = goodChoiceParticle.get()) fx->play();
    return;
  }
  if (emoji) emoji->PlayRandomBadParticles();
  Vibrate(world(), kBadVibrationMs);
  UIManager* ui = UIManager::Current("the stamp level's wrong answer");
  if (!ui) return;
  ui->ActivateFlashEffects();
  // With the last life the UI manager ends the level through lose().
  ui->DecreaseLive();
}

// Does nothing once the level has ended, so a win cannot follow a loss. Shutting the gate keeps
// later taps from being taken as answers.
void StampApproval_LevelManager::LevelCompleted() {
  if (ended()) return;
  awaitingAnswer_ = false;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
