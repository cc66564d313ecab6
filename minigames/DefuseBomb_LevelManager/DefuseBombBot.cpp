#include "minigames/DefuseBomb_LevelManager/DefuseBombBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 20;
constexpr int kPanels = 3;
constexpr int kAfterTapFrames = 25;   // a tapped part's panel closes in 0.3 s
constexpr float kTurnPixels = 45.0f;  // a 45° turn: some face comes within 22.5° of the camera
constexpr int kTurnMoves = 5;
constexpr float kFacing = 0.6f;  // a face turned at most ~53° from the camera is tapped
constexpr float kCoverGone = 0.3f;
constexpr int kCoveredFrames = 120;
constexpr float kUiMargin = 120.0f;  // screen pixels kept between a tap and any UI
constexpr float kCapUpZ = -0.02f;    // a cap standing proud of its base, in the button's own space

platform::Object* spawnedBomb(platform::World& world) {
  platform::Object* spawn = world.find("BombSpawnPoint");
  return spawn && !spawn->children().empty() ? spawn->children().front() : nullptr;
}

bool isPart(const platform::Object& o) {
  return o.name().rfind("BombWire", 0) == 0 || o.name().rfind("BombButton", 0) == 0;
}
bool isWire(const platform::Object& o) { return o.name().rfind("BombWire", 0) == 0; }

// What a person sees of a used part: a cut wire misses its middle, a pressed button's cap sits low.
bool looksUsed(const platform::Object& o) {
  if (isWire(o)) {
    const platform::Object* middle = o.findChild("WireMiddle");
    return !middle || !middle->activeSelf();
  }
  const platform::Object* cap = o.findChild("Cap");
  return !cap || cap->transform().localPosition().z > kCapUpZ;
}

// The colour a person sees on the part: the wire's insulation or the button's cap.
std::optional<glm::vec4> partColour(const platform::Object& o) {
  const platform::Object* piece = o.findChild(isWire(o) ? "WireLeft" : "Cap");
  const auto* renderer = piece ? piece->getComponent<platform::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->sharedMaterial()) return std::nullopt;
  return renderer->sharedMaterial()->color();
}

struct Shown {
  glm::vec4 colour;
  bool wire;  // a long bar; a disc is a button
};

// The pictures on the panels still open.
std::vector<Shown> shownParts(platform::World& world) {
  std::vector<Shown> out;
  for (int i = 0; i < kPanels; ++i) {
    platform::Object* panel = world.find("BombHintPanel" + std::to_string(i));
    platform::Object* slot = panel ? panel->findChild("BombHintSlot" + std::to_string(i)) : nullptr;
    if (!slot || !slot->activeSelf()) continue;
    const auto* image = slot->getComponent<platform::Image>();
    const auto* rect = slot->getComponent<platform::RectTransform>();
    if (!image || !rect) continue;
    out.push_back({image->colour(), rect->sizeDelta().x > 1.5f * rect->sizeDelta().y});
  }
  return out;
}

bool matches(const platform::Object& part, const std::vector<Shown>& shown) {
  const std::optional<glm::vec4> colour = partColour(part);
  if (!colour) return false;
  return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
    return s.wire == isWire(part) && glm::distance(glm::vec3(s.colour), glm::vec3(*colour)) < 0.02f;
  });
}

// The part's face (its -z) is turned to the camera.
bool facesCamera(const platform::Object& part, const platform::Camera& camera) {
  const glm::vec3 at = part.transform().position();
  const glm::vec3 out = part.transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  return glm::dot(out, glm::normalize(camera.transform().position() - at)) > kFacing;
}

// A point with UI on it or close by: a flying pickup may drift onto it before the finger lands.
bool nearUi(platform::World& world, glm::vec2 at) {
  for (const glm::vec2 d : {glm::vec2(0.0f), glm::vec2(kUiMargin, 0.0f), glm::vec2(-kUiMargin, 0.0f),
                            glm::vec2(0.0f, kUiMargin), glm::vec2(0.0f, -kUiMargin)}) {
    if (world.input().isOverUi(at + d)) return true;
  }
  return false;
}

}  // namespace

bool DefuseBombBot::tapNextScrew(BotContext& ctx) {
  platform::Object* bomb = spawnedBomb(ctx.world());
  if (!bomb) return false;
  return screws_.tapNext(ctx, [bomb](int i) { return bomb->findChild("BombScrew" + std::to_string(i)); });
}

std::optional<DefuseBombBot::Target> DefuseBombBot::nextPart(BotContext& ctx, bool& covered) const {
  covered = false;
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* bomb = spawnedBomb(world);
  if (!camera || !bomb) return std::nullopt;
  const std::vector<Shown> shown = shownParts(world);
  for (const platform::Object* part : bomb->children()) {
    if (!isPart(*part) || looksUsed(*part)) continue;
    if (matches(*part, shown) != (ctx.goal() == Goal::Win)) continue;
    if (!facesCamera(*part, *camera)) continue;
    // A wire can be tapped anywhere along it: try its middle, then either side, for a spot no panel covers.
    for (float along : isWire(*part) ? std::vector<float>{0.0f, -0.15f, 0.15f} : std::vector<float>{0.0f}) {
      const glm::vec3 point = part->transform().transformPoint({along, 0.0f, 0.0f});
      if (!nearUi(world, glm::vec2(camera->worldToScreenPoint(point)))) return Target{part, point};
    }
    covered = true;  // a flying pickup passing over it: wait rather than turn it away
  }
  return std::nullopt;
}

void DefuseBombBot::turnBomb(BotContext& ctx) const {
  const glm::vec2 screen = ctx.world().input().screenSize();
  // Off the bomb, away from any UI (a flying pickup pressed there would be a tap on it).
  std::optional<glm::vec2> start;
  for (const glm::vec2 k : {glm::vec2(0.3f, 0.28f), glm::vec2(0.7f, 0.28f), glm::vec2(0.15f, 0.5f),
                            glm::vec2(0.85f, 0.5f), glm::vec2(0.5f, 0.25f)}) {
    if (!nearUi(ctx.world(), screen * k)) {
      start = screen * k;
      break;
    }
  }
  if (!start) return;
  ctx.perform(dragGesture(*start, *start + glm::vec2(kTurnPixels, 0.0f), kTurnMoves));
}

void DefuseBombBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  ++frames_;
  if (ctx.busy()) return;
  switch (step_) {
    case Step::Settle:
      if (frames_ >= kSettleFrames) step_ = Step::Dismiss;
      return;
    case Step::Dismiss: {
      // The start panel's tap, on the wall below the bomb where no part is.
      const glm::vec2 screen = world.input().screenSize();
      ctx.perform(tap({screen.x * 0.5f, screen.y * 0.22f}));
      step_ = Step::Screws;
      frames_ = 0;
      return;
    }
    case Step::Screws:
      if (frames_ < kSettleFrames || ctx.framesSinceGesture() < 1) return;
      if (!tapNextScrew(ctx)) step_ = Step::Cover;
      return;
    case Step::Cover: {
      platform::Object* bomb = spawnedBomb(world);
      platform::Object* cover = bomb ? bomb->findDescendant("BombCover") : nullptr;
      if (!cover) return;
      // Off once it has slid clear and stopped.
      const glm::vec3 at = cover->transform().position();
      if (!coverStart_) coverStart_ = at;
      const bool still = coverLast_ && glm::distance(at, *coverLast_) < 1e-5f;
      coverLast_ = at;
      if (glm::distance(at, *coverStart_) < kCoverGone || !still) return;
      step_ = Step::Parts;
      return;
    }
    case Step::Parts: {
      if (ctx.framesSinceGesture() < kAfterTapFrames) return;
      bool covered = false;
      const std::optional<Target> part = nextPart(ctx, covered);
      if (!part) {
        // Turn when nothing wanted faces the camera, or when a panel has covered it for long.
        if (!covered || ++coveredFrames_ > kCoveredFrames) {
          coveredFrames_ = 0;
          turnBomb(ctx);
        }
        return;
      }
      platform::Camera* camera = platform::Camera::main(world);
      if (!camera) return;
      ctx.perform(tap(glm::vec2(camera->worldToScreenPoint(part->point))));
      return;
    }
  }
}

}  // namespace autoplay
