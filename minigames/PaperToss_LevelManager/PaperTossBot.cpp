#include "minigames/PaperToss_LevelManager/PaperTossBot.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

namespace {

constexpr float kGravity = 9.81f;
// What the bot knows of the level by looking at it: the basket's height, judged by eye.
constexpr float kRimHeight = 0.5f;
constexpr float kAboveRim = 0.12f;  // aim a little over the rim, so the ball drops in clear of it
constexpr float kAtSpawn = 0.01f;
constexpr int kStillFrames = 6;
constexpr int kSwipeSteps = 6;

// The throw the game makes of a swipe: its length becomes the depth, and it flies the other way.
glm::vec3 throwOf(const glm::vec3& d) { return -glm::vec3(d.x, d.y, glm::length(d)); }

// Where the throw is, across and in height, when it reaches the target's depth.
std::optional<glm::vec2> miss(const glm::vec3& from, const glm::vec3& to, float g, const glm::vec3& d) {
  const glm::vec3 v = throwOf(d);
  if (v.z > -1e-3f) return std::nullopt;
  const float t = (to.z - from.z) / v.z;
  if (t <= 0.0f) return std::nullopt;
  return glm::vec2(from.x + v.x * t - to.x, from.y + v.y * t - 0.5f * g * t * t - to.y);
}

}  // namespace

std::optional<glm::vec3> PaperTossBot::solveSwipe(const glm::vec3& from, const glm::vec3& to, float g,
                                                  const glm::vec3& right, const glm::vec3& up) {
  // Newton's method on the swipe's two plane coordinates, from a straight swipe "up" the screen.
  glm::vec2 ab{0.0f, -glm::distance(from, to)};
  auto at = [&](glm::vec2 p) { return right * p.x + up * p.y; };
  for (int i = 0; i < 40; ++i) {
    const std::optional<glm::vec2> e = miss(from, to, g, at(ab));
    if (!e) return std::nullopt;
    if (glm::length(*e) < 1e-4f) return at(ab);
    const float h = 1e-3f;
    const std::optional<glm::vec2> ea = miss(from, to, g, at(ab + glm::vec2(h, 0.0f)));
    const std::optional<glm::vec2> eb = miss(from, to, g, at(ab + glm::vec2(0.0f, h)));
    if (!ea || !eb) return std::nullopt;
    const glm::vec2 ca = (*ea - *e) / h, cb = (*eb - *e) / h;
    const float det = ca.x * cb.y - cb.x * ca.y;
    if (std::abs(det) < 1e-9f) return std::nullopt;
    ab -= glm::vec2(cb.y * e->x - cb.x * e->y, -ca.y * e->x + ca.x * e->y) / det;
  }
  return std::nullopt;
}

void PaperTossBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* spawn = world.find("BallSpawn");
  platform::Object* plane = world.find(kController);
  std::vector<platform::Object*> targets = world.findWithTag("target");
  if (!camera || !spawn || !plane || targets.empty()) return;

  // A ball waits when one stands still on the spawn point.
  const glm::vec3 at = spawn->transform().position();
  platform::Object* ball = nullptr;
  for (platform::Object* o : world.findWithTag("Player")) {
    if (glm::distance(o->transform().position(), at) < kAtSpawn) ball = o;
  }
  if (!ball) {
    stillFrames_ = 0;
    return;
  }
  const glm::vec3 p = ball->transform().position();
  stillFrames_ = glm::distance(p, lastSeen_) < 1e-5f ? stillFrames_ + 1 : 0;
  lastSeen_ = p;
  if (stillFrames_ < kStillFrames || ctx.framesSinceGesture() < kStillFrames) return;

  const glm::vec2 down = glm::vec2(camera->worldToScreenPoint(p));
  if (world.input().isOverUi(down)) return;  // a flying key or heart passing over the ball: wait
  if (ctx.goal() == Goal::Lose) {
    ctx.perform(tap(down));  // no swipe, no throw: the ball drops on the desk
    return;
  }
  const platform::Transform& view = camera->transform();
  const glm::vec3 mouth = targets.front()->transform().position();
  const float rim = targets.front()->parent()->transform().position().y + kRimHeight;
  const std::optional<glm::vec3> d =
      solveSwipe(p, {mouth.x, rim + kAboveRim, mouth.z}, kGravity, view.right(), view.up());
  if (!d) return;
  // The swipe's two ends on the throw plane, where the game reads them, and back to the screen.
  const float depth = plane->transform().position().z - view.position().z;
  const glm::vec3 start = camera->screenToWorldPoint({down, depth});
  const glm::vec2 up = glm::vec2(camera->worldToScreenPoint(start + *d));
  ctx.perform(dragGesture(down, up, kSwipeSteps));
}

}  // namespace autoplay
