#include "minigames/Donutes_LevelManager/DonutesBot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kSettledFrames = 6;
constexpr int kPourFrames = 280;  // a little under the five seconds the jar pours

platform::Object* child(platform::World& world, const char* parent, int index) {
  platform::Object* p = world.find(parent);
  if (!p || index >= static_cast<int>(p->children().size())) return nullptr;
  return p->children()[static_cast<size_t>(index)];
}

Gesture swipe(glm::vec2 from, float dy) {
  return {{platform::TouchPhase::Began, from},
          {platform::TouchPhase::Moved, from + glm::vec2(0.0f, dy * 0.5f)},
          {platform::TouchPhase::Ended, from + glm::vec2(0.0f, dy)}};
}

bool near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 2e-3f; }

}  // namespace

int DonutesBot::stillFor(const glm::vec3& p) {
  still_ = glm::distance(p, watched_) < 1e-5f ? still_ + 1 : 0;
  watched_ = p;
  return still_;
}

void DonutesBot::frame(BotContext& ctx) {
  if (ctx.framesSinceGesture() < 2) return;
  if (fry(ctx)) return;
  if (syrup(ctx)) return;
  sweets(ctx);
}

bool DonutesBot::fry(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Object* donut = world.find("Donut");
  platform::Object* basket = world.find("Basket");
  if (!donut || !basket || liftedBasket_) return false;
  if (donut->parent() != basket) return false;
  const glm::vec2 centre = world.input().screenSize() * 0.5f;
  const float y = basket->transform().localPosition().y;
  if (basketTop_ < 0.0f) basketTop_ = y;
  if (!loweredBasket_) {
    ctx.perform(swipe(centre, -200.0f));
    loweredBasket_ = true;
    return true;
  }
  // The basket must have come to rest in the oil before the needle moves.
  if (stillFor(basket->transform().position()) < 2 || y >= basketTop_ - 1e-3f) return true;
  if (ctx.goal() == Goal::Win) {
    platform::Object* tip = world.find("NeedleTip");
    if (!tip) return true;
    const glm::vec3 at = tip->transform().position();
    const platform::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const char* tag : {"yellow", "green", "red"}) {
      for (platform::Object* zone : world.findWithTag(tag)) {
        const float d = glm::distance(zone->transform().transformPoint({0, 0.1f, 0}), at);
        if (d < best) best = d, nearest = zone;
      }
    }
    greenFrames_ = nearest && nearest->compareTag("green") ? greenFrames_ + 1 : 0;
    if (greenFrames_ < 40) return true;  // well inside the green, not on its edge
  }
  ctx.perform(swipe(centre, 200.0f));
  liftedBasket_ = true;
  return true;
}

bool DonutesBot::syrup(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* station = world.find("SyrupStation");
  platform::Object* donut = world.find("Donut");
  if (!camera || !station || !donut || dipped_ || !liftedBasket_) return false;
  if (!tappedBowl_) {
    const glm::vec3 cam = camera->transform().position();
    if (std::abs(cam.x - station->transform().position().x) > 1e-3f || stillFor(cam) < kSettledFrames)
      return true;
    platform::Object* bowl = child(world, "SyrupShelf", 1);
    if (!bowl) return true;
    ctx.perform(
        tap(glm::vec2(camera->worldToScreenPoint(bowl->transform().position() + glm::vec3(0, 0.02f, 0)))));
    tappedBowl_ = true;
    return true;
  }
  platform::Object* top = world.find("DonutTopPos");
  if (!top || !near(donut->transform().position(), top->transform().position())) return true;
  if (stillFor(donut->transform().position()) < kSettledFrames) return true;
  ctx.perform(swipe(world.input().screenSize() * 0.5f, -200.0f));
  dipped_ = true;
  return true;
}

bool DonutesBot::sweets(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* station = world.find("SweetsStation");
  platform::Object* donut = world.find("Donut");
  if (!camera || !station || !donut || poured_ || !dipped_) return false;
  if (!tappedJar_) {
    const glm::vec3 cam = camera->transform().position();
    if (std::abs(cam.x - station->transform().position().x) > 1e-3f || stillFor(cam) < kSettledFrames)
      return true;
    platform::Object* jar = child(world, "SweetsShelf", 1);
    if (!jar) return true;
    ctx.perform(tap(glm::vec2(camera->worldToScreenPoint(jar->transform().position()))));
    tappedJar_ = true;
    return true;
  }
  platform::Object* put = world.find("DonutPutPos");
  if (!put || !near(donut->transform().position(), put->transform().position())) return true;
  if (stillFor(donut->transform().position()) < kSettledFrames) return true;
  poured_ = true;
  if (ctx.goal() == Goal::Lose) return true;  // lets it pour where it stands
  // Circles the finger around the donut so the sprinkles spread over the ring.
  const glm::vec2 c = glm::vec2(camera->worldToScreenPoint(donut->transform().position()));
  Gesture g{{platform::TouchPhase::Began, c}};
  for (int i = 1; i <= kPourFrames; ++i) {
    const float a = static_cast<float>(i) * 0.08f;
    g.push_back({platform::TouchPhase::Moved, c + 60.0f * glm::vec2(std::cos(a), std::sin(a))});
  }
  g.push_back({platform::TouchPhase::Ended, g.back().position});
  ctx.perform(std::move(g));
  return true;
}

}  // namespace autoplay
