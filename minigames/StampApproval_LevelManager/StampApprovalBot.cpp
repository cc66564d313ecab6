/*
 * Plays the stamp level by looking at the scene each frame. It finds the document at the middle
 * position, waits until it has settled, looks its printed text up in the question table and taps
 * one field. watched_ and stillFrames_ carry the waiting from frame to frame, and answered_
 * prevents a second tap on the same document.
 */
#include "minigames/StampApproval_LevelManager/StampApprovalBot.h"

#include <algorithm>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "minigames/StampApproval_LevelManager/StampQuestions.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh3D.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

// A document counts as settled after this many frames still in the middle, face up.
constexpr int kSettledFrames = 8;

// A visible mark on a field means the document has been answered already.
bool markShown(const platform::Object& field) {
  for (const platform::Object* child : field.children()) {
    if (child->name() != "StampGreen" && child->name() != "StampRed") continue;
    const auto* mark = child->getComponent<platform::MeshRenderer>();
    if (mark && mark->enabled()) return true;
  }
  return false;
}

// What the player knows: whether the printed statement is right.
std::optional<bool> statementIsRight(const std::string& printed) {
  // Turns the breaks made by wrapStatement back into spaces. A word that was cut there gains a
  // space, matches nothing and leaves the bot without an answer.
  std::string text = printed;
  std::replace(text.begin(), text.end(), '\n', ' ');
  for (const Question& q : stampscene::questions().questions) {
    if (q.question == text) return q.state == TargetState::Good;
  }
  return std::nullopt;
}

}  // namespace

void StampApprovalBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Object* middle = world.find("PapersMiddlePos");
  platform::Camera* camera = platform::Camera::main(world);
  if (!middle || !camera) return;
  const glm::vec3 centre = middle->transform().position();

  platform::Object* paper = nullptr;
  platform::Object* green = nullptr;
  platform::Object* red = nullptr;
  for (platform::Object* field : world.findWithTag("good")) {
    platform::Object* p = field->parent();
    // Documents have no tag of their own, so one is recognised as the parent of a "good" field
    // within 0.01 of the middle.
    if (p && glm::distance(p->transform().position(), centre) < 0.01f) paper = p, green = field;
  }
  if (!paper) {
    stillFrames_ = 0;
    return;
  }
  for (platform::Object* field : world.findWithTag("bad")) {
    if (field->parent() == paper) red = field;
  }
  const bool faceUp = glm::dot(paper->transform().up(), glm::vec3(0, 1, 0)) > 0.999f;
  // The first sight of a document counts as 0, so with kSettledFrames at 8 the earliest tap falls
  // on the ninth frame in a row. Tilting or a change of document starts over.
  stillFrames_ = watched_.get() == paper && faceUp ? stillFrames_ + 1 : 0;
  watched_ = paper;
  if (!red || stillFrames_ < kSettledFrames || answered_.get() == paper) return;
  if (markShown(*green) || markShown(*red)) return;

  platform::Object* text = paper->findChild("QuestionText");
  const auto* label = text ? text->getComponent<platform::TextMesh3D>() : nullptr;
  const std::optional<bool> right = label ? statementIsRight(label->text()) : std::nullopt;
  if (!right) return;
  const bool tapGreen = ctx.goal() == Goal::Win ? *right : !*right;
  const glm::vec2 at =
      glm::vec2(camera->worldToScreenPoint((tapGreen ? green : red)->transform().position()));
  // answered_ is not set yet, so a field covered by UI is tried again on the next frame.
  if (world.input().isOverUi(at)) return;
  ctx.perform(tap(at));
  answered_ = paper;
}

}  // namespace autoplay
