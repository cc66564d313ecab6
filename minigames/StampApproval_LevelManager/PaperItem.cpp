/*
 * Runs one document: it prints a wrapped statement, judges the field that was pressed and flies
 * the sheet to a new place. SetUpQuestion stores the expected answer that CheckAnswer later
 * compares with the press, so it has to come first. The field colliders are switched separately
 * from the flights.
 */
#include "minigames/StampApproval_LevelManager/PaperItem.h"

#include <sstream>

#include "core/LevelManager.h"
#include "minigames/kit/ArcFlight.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

std::string wrapStatement(const std::string& text, int lineLength) {
  std::istringstream words(text);
  std::string word, out, line;
  while (words >> word) {
    // A word longer than a line is cut, so no line runs off the document.
    while (static_cast<int>(word.size()) > lineLength) {
      if (!line.empty()) out += line + '\n', line.clear();
      // lineLength must be at least 1, since each pass has to shorten the word for the loop to
      // end.
      out += word.substr(0, static_cast<size_t>(lineLength)) + '\n';
      word.erase(0, static_cast<size_t>(lineLength));
    }
    if (word.empty()) continue;
    // The 1 counts the joining space. With a limit of 18, "The suspect was" (15) plus "seen" would
    // make 20, so "seen" starts a new line.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > lineLength) {
      out += line + '\n';
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  out += line;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The copied references still name the template's parts; remapping points them at the clone's own,
// or one document's answer would mark another.
void PaperItem::onCloned(const platform::CloneMap& map) {
  map.remap(questionText);
  map.remap(greenCollider);
  map.remap(redCollider);
  map.remap(stampRed);
  map.remap(stampGreen);
}

void PaperItem::SetUpQuestion(const std::string& question, TargetState state) {
  if (platform::TextMesh3D* text = questionText.get()) text->setText(wrapStatement(question, kLineLength));
  targetState = state;
}

bool PaperItem::CheckAnswer(bool isGreen) {
  // Both fields go dead before anything is reported, so a second press cannot answer again until
  // ActivateButtons is called.
  DeactivateButtons();
  platform::MeshRenderer* mark = (isGreen ? stampGreen : stampRed).get();
  const bool right = isGreen == (targetState == TargetState::Good);
  LevelManager* level = LevelManager::Current("a document's answer");
  if (right) {
    if (level) level->reportAction(true);
    if (mark) mark->setEnabled(true);
  } else {
    if (mark) {
      if (badMat) mark->setSharedMaterial(badMat);
      mark->setEnabled(true);
    }
    if (level) level->reportAction(false);
  }
  return right;
}

void PaperItem::ActivateButtons() { setButtons(true); }
void PaperItem::DeactivateButtons() { setButtons(false); }

void PaperItem::setButtons(bool on) {
  if (platform::Collider* c = greenCollider.get()) c->setEnabled(on);
  if (platform::Collider* c = redCollider.get()) c->setEnabled(on);
}

void PaperItem::MoveTo(const glm::vec3& pos) {
  if (flight_) stopRoutine(flight_);
  flight_ = startRoutine(MovePaper(pos));
}

platform::Routine PaperItem::MovePaper(glm::vec3 targetPos) {
  // A flight stopped midway never clears flying_. Its successor sets the flag again and clears it
  // on landing, so moving() ends up right after a redirect.
  flying_ = true;
  // Face up and square to the desk when it lands.
  co_await arcFlight(transform(), {.to = targetPos,
                                   .seconds = moveDuration,
                                   .height = kArcHeight,
                                   .toRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                   .turn = TurnBlend::NlerpFromCurrent});
  flying_ = false;
}
