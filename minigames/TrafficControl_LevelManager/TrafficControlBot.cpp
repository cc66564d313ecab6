#include "minigames/TrafficControl_LevelManager/TrafficControlBot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/GroundDrag.h"

namespace autoplay {

namespace {

// What the bot judges by eye.
constexpr float kLaneRadius = 1.35f;   // the dashed circle of the roundabout
constexpr float kOvershoot = 0.4f;     // past the arrow's centre, so the car surely touches it
constexpr float kPointSpacing = 0.2f;  // comfortably above the path's minimum step
constexpr float kTouchHeight = 0.15f;  // aim at the car's body
constexpr int kSettleFrames = 30;      // the level lays itself out and colours its arrows
constexpr int kGapFrames = 10;         // between two gestures, as a person lifts and moves the finger
constexpr int kRetryFrames = 90;       // a start press that did not send the cars is pressed again

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

float angleOf(glm::vec2 v) { return std::atan2(v.y, v.x); }

// The colour a person sees on the car: its body's paint.
std::optional<glm::vec4> carColour(platform::Object& car) {
  for (platform::Object* child : car.children()) {
    if (child->name() != "Body") continue;
    if (auto* renderer = child->getComponent<platform::MeshRenderer>()) {
      if (renderer->sharedMaterial()) return renderer->sharedMaterial()->color();
    }
  }
  return std::nullopt;
}

std::optional<glm::vec4> arrowColour(platform::Object& target) {
  for (platform::Object* child : target.children()) {
    if (auto* sprite = child->getComponent<platform::SpriteRenderer>()) return sprite->color();
  }
  return std::nullopt;
}

}  // namespace

Route roundaboutRoute(glm::vec2 centre, float laneRadius, glm::vec2 car, glm::vec2 arrow, float overshoot) {
  const float from = angleOf(car - centre);
  float to = angleOf(arrow - centre);
  while (to <= from) to += glm::two_pi<float>();
  Route route{car};
  constexpr float kStep = glm::radians(6.0f);
  for (float a = from; a < to; a += kStep) {
    route.push_back(centre + laneRadius * glm::vec2(std::cos(a), std::sin(a)));
  }
  route.push_back(centre + laneRadius * glm::vec2(std::cos(to), std::sin(to)));
  const glm::vec2 out = glm::normalize(arrow - centre);
  route.push_back(arrow + out * overshoot);
  return route;
}

bool TrafficControlBot::look(BotContext& ctx) {
  platform::World& world = ctx.world();
  std::vector<platform::Object*> cars = world.findWithTag("Player");
  std::vector<platform::Object*> arrows = world.findWithTag("end");
  if (cars.empty() || arrows.size() < cars.size()) return false;
  pairs_.clear();
  for (platform::Object* car : cars) {
    const std::optional<glm::vec4> paint = carColour(*car);
    if (!paint) return false;
    platform::Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (platform::Object* arrow : arrows) {
      const std::optional<glm::vec4> tint = arrowColour(*arrow);
      if (!tint) continue;
      const float d = glm::distance(glm::vec3(*paint), glm::vec3(*tint));
      if (d < bestDistance) bestDistance = d, best = arrow;
    }
    if (!best) return false;
    pairs_.push_back({car, best->transform().position()});
  }
  return true;
}

std::optional<Gesture> TrafficControlBot::pathGesture(BotContext& ctx, const Pairing& pair) const {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* car = pair.car.get();
  platform::Object* island = world.find("Island");
  if (!camera || !car || !island) return std::nullopt;
  const glm::vec3 carPos = car->transform().position();
  const glm::vec2 centre = flat(island->transform().position());

  Route route;
  if (ctx.goal() == Goal::Win) {
    route = roundaboutRoute(centre, kLaneRadius, flat(carPos), flat(pair.arrow), kOvershoot);
  } else {
    route = {flat(carPos), centre};  // straight into the island
  }

  return groundDrag(world, *camera, carPos + glm::vec3(0.0f, kTouchHeight, 0.0f), route, kPointSpacing);
}

void TrafficControlBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  ++frames_;
  if (ctx.framesSinceGesture() < kGapFrames) return;
  switch (step_) {
    case Step::Look:
      if (frames_ < kSettleFrames || !look(ctx)) return;
      step_ = Step::Dismiss;
      return;
    case Step::Dismiss: {
      // A tap on the grass between two arms clears the start panel without touching a car or a button.
      platform::Camera* camera = platform::Camera::main(world);
      platform::Object* island = world.find("Island");
      if (!camera || !island) return;
      const glm::vec3 grass = island->transform().position() + glm::vec3(1.2f, 0.0f, 2.9f);
      ctx.perform(tap(glm::vec2(camera->worldToScreenPoint(grass))));
      step_ = Step::Draw;
      return;
    }
    case Step::Draw:
      if (next_ >= pairs_.size()) {
        step_ = Step::Start;
        return;
      }
      // Nothing to draw while a panel still covers the car (the start panel fading out): wait for it.
      if (std::optional<Gesture> g = pathGesture(ctx, pairs_[next_])) {
        ctx.perform(std::move(*g));
        ++next_;
      }
      return;
    case Step::Start: {
      const std::optional<glm::vec2> at = world.input().resolvePress("StartButton");
      if (!at) return;
      sentFrom_.clear();
      for (const Pairing& pair : pairs_) {
        if (platform::Object* car = pair.car.get()) sentFrom_.push_back(car->transform().position());
      }
      ctx.perform(tap(*at));
      step_ = Step::Watch;
      waited_ = 0;
      return;
    }
    case Step::Watch: {
      bool moved = false;
      for (size_t i = 0; i < pairs_.size() && i < sentFrom_.size(); ++i) {
        if (platform::Object* car = pairs_[i].car.get()) {
          moved = moved || glm::distance(car->transform().position(), sentFrom_[i]) > 0.05f;
        }
      }
      if (!moved && ++waited_ > kRetryFrames) step_ = Step::Start;
      return;
    }
  }
}

}  // namespace autoplay
