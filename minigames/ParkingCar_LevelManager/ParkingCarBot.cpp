#include "minigames/ParkingCar_LevelManager/ParkingCarBot.h"

#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/GridPath.h"
#include "tools/autoplay/GroundDrag.h"

namespace autoplay {

namespace {

// What the bot knows of the level by looking at it: sizes a player would judge by eye.
constexpr float kCarHalfWidth = 0.18f;
constexpr float kCarHalfLength = 0.31f;
constexpr float kConeHalf = 0.1f;
constexpr float kMargin = 0.1f;
constexpr float kRoadHalfWidth = 1.45f;  // keeps the car on the tarmac
constexpr float kPointSpacing = 0.2f;    // comfortably above the drawer's minimum step
constexpr float kTouchHeight = 0.2f;     // aim at the car's body, not its wheels
constexpr int kStillFramesBeforeDrawing = 12;

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

void ParkingCarBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  std::vector<platform::Object*> cars = world.findWithTag("Player");
  if (cars.empty()) return;
  const glm::vec3 car = cars.front()->transform().position();
  if (!start_) start_ = car;

  // The car must be back at its start and standing still: that is when a new line can be drawn.
  stillFrames_ = glm::distance(car, lastSeen_) < 1e-4f ? stillFrames_ + 1 : 0;
  lastSeen_ = car;
  if (stillFrames_ < kStillFramesBeforeDrawing || glm::distance(car, *start_) > 0.02f) return;
  if (ctx.framesSinceGesture() < kStillFramesBeforeDrawing) return;
  if (std::optional<Gesture> line = planLine(ctx, car)) ctx.perform(std::move(*line));
}

std::optional<Gesture> ParkingCarBot::planLine(BotContext& ctx, const glm::vec3& car) const {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  std::vector<platform::Object*> ends = world.findWithTag("end");
  if (!camera || ends.empty()) return std::nullopt;
  const glm::vec3 finish = ends.front()->transform().position();
  std::vector<platform::Object*> cones = world.findWithTag("bad");

  std::vector<glm::vec2> route;
  if (ctx.goal() == Goal::Win) {
    std::vector<KeepOut> keepOut;
    for (platform::Object* cone : cones) {
      keepOut.push_back({flat(cone->transform().position()),
                         {kCarHalfWidth + kConeHalf + kMargin, kCarHalfLength + kConeHalf + kMargin}});
    }
    GridDef grid{{-kRoadHalfWidth, car.z - 0.3f}, {kRoadHalfWidth, finish.z + 0.3f}, 0.1f};
    std::optional<std::vector<glm::vec2>> path = findGridPath(grid, flat(car), flat(finish), keepOut);
    if (!path) return std::nullopt;
    route = std::move(*path);
  } else {
    if (cones.empty()) return std::nullopt;
    platform::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (platform::Object* cone : cones) {
      const float d = glm::distance(flat(cone->transform().position()), flat(car));
      if (d < best) best = d, nearest = cone;
    }
    const glm::vec2 target = flat(nearest->transform().position());
    const glm::vec2 dir = glm::normalize(target - flat(car));
    route = {flat(car), target + dir * 0.4f};  // drive through it, not up to it
  }

  return groundDrag(world, *camera, car + glm::vec3(0.0f, kTouchHeight, 0.0f), route, kPointSpacing);
}

}  // namespace autoplay
