/*
 * Plays the donut level with made-up touches, aiming to win or lose as the goal asks. The turn is
 * offered to frying, syrup and sweets in that order, and a station that returns true keeps the
 * later ones waiting. Progress is read from scene objects found by name, such as a basket below
 * its top or a bowl or jar away from its first place. A gesture with no visible effect can be
 * tried again after a wait, while liftedBasket_ and poured_ mark steps that must not be repeated.
 */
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

// Counts calls in a row with the same position: 0 on arrival, then 1, 2 and so on. The stations
// share this one counter, so watching another object starts again from 0 unless it is at the same
// point.
int DonutesBot::stillFor(const glm::vec3& p) {
  still_ = glm::distance(p, watched_) < 1e-5f ? still_ + 1 : 0;
  watched_ = p;
  return still_;
}

// Gives false and leaves sinceTry_ alone when there is no camera or the UI covers the point, so a
// later frame can try again.
bool DonutesBot::tapObject(BotContext& ctx, const platform::Object& target, const glm::vec3& lift) {
  platform::Camera* camera = platform::Camera::main(ctx.world());
  if (!camera) return false;
  const glm::vec2 at = glm::vec2(camera->worldToScreenPoint(target.transform().position() + lift));
  if (ctx.world().input().isOverUi(at)) return false;
  ctx.perform(tap(at));
  sinceTry_ = 0;
  return true;
}

bool DonutesBot::swipeAtCentre(BotContext& ctx, float dy) {
  const glm::vec2 centre = ctx.world().input().screenSize() * 0.5f;
  // On a screen 1080 wide the tries start at x 540, 290 and 790; the first with neither its start
  // nor its end over the UI is used.
  for (float dx : {0.0f, -250.0f, 250.0f}) {
    const glm::vec2 from = centre + glm::vec2(dx, 0.0f);
    if (ctx.world().input().isOverUi(from) || ctx.world().input().isOverUi(from + glm::vec2(0.0f, dy)))
      continue;
    ctx.perform(swipe(from, dy));
    sinceTry_ = 0;
    return true;
  }
  return false;
}

void DonutesBot::frame(BotContext& ctx) {
  ++sinceTry_;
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
  const float y = basket->transform().localPosition().y;
  // The first height seen is taken as the raised one, so the basket must not have been lowered
  // before this runs.
  if (basketTop_ < 0.0f) basketTop_ = y;
  const int still = stillFor(basket->transform().position());
  if (y >= basketTop_ - 1e-4f) {
    if (waitedForEffect()) swipeAtCentre(ctx, -200.0f);  // lower it (again, if a swipe went astray)
    return true;
  }
  // The basket must have come to rest in the oil before the needle moves.
  if (still < 2) return true;
  // Other goals skip the needle and lift the basket as soon as it rests, when frying has barely
  // begun.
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
    // A single frame nearest another zone resets the count, so the 40 must come in a row.
    greenFrames_ = nearest && nearest->compareTag("green") ? greenFrames_ + 1 : 0;
    if (greenFrames_ < 40) return true;  // well inside the green, not on its edge
  }
  // Marked only if the swipe was sent; with the UI in the way it is tried again on a later frame.
  if (swipeAtCentre(ctx, 200.0f)) liftedBasket_ = true;
  return true;
}

bool DonutesBot::syrup(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* station = world.find("SyrupStation");
  platform::Object* donut = world.find("Donut");
  platform::Object* icing = world.find("Icing");
  if (!camera || !station || !donut || !liftedBasket_ || icing) return false;  // iced: the station is done
  platform::Object* bowl = child(world, "SyrupShelf", 1);
  platform::Object* top = world.find("DonutTopPos");
  if (!bowl || !top) return true;
  const glm::vec3 cam = camera->transform().position();
  // Returning true while the camera travels keeps the sweets step from running early.
  if (std::abs(cam.x - station->transform().position().x) > 1e-3f) return true;
  if (!bowlHome_) bowlHome_ = bowl->transform().position();
  if (near(bowl->transform().position(), *bowlHome_)) {
    // The bowl is still on the shelf: choose it once the camera has come to rest at the station.
    if (stillFor(cam) >= kSettledFrames && waitedForEffect()) tapObject(ctx, *bowl, {0.0f, 0.02f, 0.0f});
    return true;
  }
  // During the dip the donut is away from this point, so no second swipe is sent.
  if (!near(donut->transform().position(), top->transform().position())) return true;
  if (stillFor(donut->transform().position()) >= kSettledFrames && waitedForEffect())
    swipeAtCentre(ctx, -200.0f);
  return true;
}

bool DonutesBot::sweets(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* station = world.find("SweetsStation");
  platform::Object* donut = world.find("Donut");
  if (!camera || !station || !donut || poured_) return false;
  platform::Object* jar = child(world, "SweetsShelf", 1);
  platform::Object* put = world.find("DonutPutPos");
  if (!jar || !put) return true;
  const glm::vec3 cam = camera->transform().position();
  if (std::abs(cam.x - station->transform().position().x) > 1e-3f) return true;
  if (!jarHome_) jarHome_ = jar->transform().position();
  if (near(jar->transform().position(), *jarHome_)) {
    if (stillFor(cam) >= kSettledFrames && waitedForEffect()) tapObject(ctx, *jar, glm::vec3(0.0f));
    return true;
  }
  if (!near(donut->transform().position(), put->transform().position())) return true;
  if (stillFor(donut->transform().position()) < kSettledFrames) return true;
  // Set before the goal is looked at, so the pour is handled once whether the bot circles or
  // stands by.
  poured_ = true;
  if (ctx.goal() == Goal::Lose) return true;  // lets it pour where it stands
  // Circles the finger around the donut so the sprinkles spread over the ring.
  const glm::vec2 c = glm::vec2(camera->worldToScreenPoint(donut->transform().position()));
  Gesture g{{platform::TouchPhase::Began, c}};
  for (int i = 1; i <= kPourFrames; ++i) {
    // At 0.08 radians a step, 280 steps make 22.4 radians, about three and a half turns, on a
    // circle of 150 pixels.
    const float a = static_cast<float>(i) * 0.08f;
    g.push_back({platform::TouchPhase::Moved, c + 150.0f * glm::vec2(std::cos(a), std::sin(a))});
  }
  g.push_back({platform::TouchPhase::Ended, g.back().position});
  ctx.perform(std::move(g));
  return true;
}

}  // namespace autoplay
