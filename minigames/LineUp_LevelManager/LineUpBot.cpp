#include "minigames/LineUp_LevelManager/LineUpBot.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "minigames/LineUp_LevelManager/LineUpScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kPanelFrames = 40;     // the start panel fades after the first tap
constexpr int kCentreFrames = 18;    // the camera centres on the tapped suspect, then shows the button
constexpr float kEdgeMargin = 0.1f;  // of the screen width: a suspect this close to an edge is not in view
constexpr float kChestHeight = 0.3f;

struct Clue {
  std::string kind;
  glm::vec4 colour{0.0f};
};

const char* kindOf(const platform::Object& o) {
  for (const char* name : lineupscene::kPartNames)
    if (o.name() == name) return name;
  return nullptr;
}

std::optional<glm::vec4> colourOf(const platform::Object& o) {
  std::vector<platform::MeshRenderer*> renderers;
  o.getComponentsInChildren<platform::MeshRenderer>(renderers);
  for (platform::MeshRenderer* r : renderers)
    if (r->sharedMaterial()) return r->sharedMaterial()->color();
  return std::nullopt;
}

void partsOf(platform::Object& o, std::vector<platform::Object*>& out) {
  for (platform::Object* child : o.children()) {
    if (kindOf(*child)) out.push_back(child);
    partsOf(*child, out);
  }
}

// Does this suspect wear every clue (a watch counts by being there, whatever its colour)?
bool wearsAll(platform::Object& suspect, const std::vector<Clue>& clues) {
  std::vector<platform::Object*> parts;
  partsOf(suspect, parts);
  for (const Clue& clue : clues) {
    bool found = false;
    for (platform::Object* p : parts) {
      if (p->name() != clue.kind) continue;
      const std::optional<glm::vec4> c = colourOf(*p);
      found = clue.kind == "Watch" || (c && glm::distance(*c, clue.colour) < 1e-3f);
      if (found) break;
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

platform::Object* LineUpBot::chooseSuspect(BotContext& ctx) const {
  platform::World& world = ctx.world();
  platform::Object* board = world.find(lineupscene::kBoard);
  if (!board) return nullptr;
  std::vector<Clue> clues;
  for (platform::Object* child : board->children()) {
    const char* kind = kindOf(*child);
    const std::optional<glm::vec4> colour = kind ? colourOf(*child) : std::nullopt;
    if (kind && colour) clues.push_back({kind, *colour});
  }
  if (clues.empty()) return nullptr;  // the board is not ready yet
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* choice = nullptr;
  float best = 1e9f;
  for (platform::Object* suspect : world.findWithTag(lineupscene::kSuspectTag)) {
    const bool criminal = wearsAll(*suspect, clues);
    if (criminal != (ctx.goal() == Goal::Win)) continue;
    // Of several, the one nearest the middle of the view.
    const float off = std::abs(suspect->transform().position().x - camera->transform().position().x);
    if (off < best) best = off, choice = suspect;
  }
  return choice;
}

void LineUpBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  if (!camera) return;
  const glm::vec2 screen = world.input().screenSize();
  switch (step_) {
    case Step::Start:
      if (++frames_ < 10) return;
      ctx.perform(tap({screen.x * 0.5f, screen.y * 0.12f}));  // the floor: any tap starts the level
      step_ = Step::Read;
      frames_ = 0;
      return;
    case Step::Read:
      if (++frames_ < kPanelFrames) return;
      suspect_ = chooseSuspect(ctx);
      if (suspect_) step_ = Step::Bring;
      return;
    case Step::Bring: {
      if (ctx.framesSinceGesture() < 3) return;
      const glm::vec3 chest = suspect_->transform().position() + glm::vec3(0.0f, kChestHeight, 0.0f);
      const float x = camera->worldToScreenPoint(chest).x / screen.x;
      const float cameraX = camera->transform().position().x;
      const bool stuck = swipes_ > 0 && std::abs(cameraX - lastCameraX_) < 1e-4f;  // the view goes no further
      lastCameraX_ = cameraX;
      if ((x > kEdgeMargin && x < 1.0f - kEdgeMargin) || stuck) {
        step_ = Step::Tap;
        return;
      }
      // Drag the view towards him: the finger moving right pans right, a frame's worth at a time.
      const float direction = x >= 1.0f - kEdgeMargin ? 1.0f : -1.0f;
      Gesture swipe;
      glm::vec2 at{screen.x * 0.5f, screen.y * 0.3f};
      swipe.push_back({platform::TouchPhase::Began, at});
      for (int i = 0; i < 12; ++i) {
        at.x += direction * 6.0f;
        swipe.push_back({platform::TouchPhase::Moved, at});
      }
      swipe.push_back({platform::TouchPhase::Ended, at});
      ctx.perform(std::move(swipe));
      ++swipes_;
      return;
    }
    case Step::Tap: {
      if (ctx.framesSinceGesture() < 3) return;
      const glm::vec3 chest = suspect_->transform().position() + glm::vec3(0.0f, kChestHeight, 0.0f);
      ctx.perform(tap(glm::vec2(camera->worldToScreenPoint(chest))));
      step_ = Step::Arrest;
      return;
    }
    case Step::Arrest: {
      if (ctx.framesSinceGesture() < kCentreFrames) return;
      const std::optional<glm::vec2> button = world.input().resolvePress(lineupscene::kArrestButton);
      if (!button) {
        step_ = Step::Tap;  // the tap missed him: try again
        return;
      }
      ctx.perform(tap(*button));
      step_ = Step::Done;
      return;
    }
    case Step::Done:
      return;
  }
}

}  // namespace autoplay
