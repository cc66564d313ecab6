// The level kit's parts in a frame: forty idle parts reading the level touch (20 drag parts, 10 finger
// followers, 5 swipe detectors, 5 press-to-move screws), the same while one part is dragged, and fifty
// arc flights in the air. Heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "core/LevelManager.h"
#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/DragOnPlane.h"
#include "minigames/kit/FingerFollower.h"
#include "minigames/kit/PressToMove.h"
#include "minigames/kit/SwipeDetector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// A level manager without rules of its own, enough for the Level fixture to call StartLevelPlaying
// and put the parts into a level in play.
class BenchLevel : public LevelManager {
  PRECINCT_COMPONENT(BenchLevel)
};

class Flyer : public Component {
  PRECINCT_COMPONENT(Flyer)
 public:
  // Loops for ever, so a flyer is in flight however many frames the benchmark asks for. A leg of
  // 0.5 s lasts about 25 steps of 0.02 s, and the flyers start together, so their new legs begin
  // in the same frames; the mean spreads that cost over the frames between. The transform must
  // outlive the routine.
  static Routine hop(Transform* t) {
    for (;;) {
      co_await arcFlight(*t, {.to = {1, 0, 0}, .seconds = 0.5f, .height = 0.3f});
      co_await arcFlight(*t, {.to = {-1, 0, 0}, .seconds = 0.5f, .height = 0.3f});
    }
  }
};

// The lambda below captures this, so a Level must stay where it was built; the benchmarks keep it
// as a local.
struct Level {
  std::unique_ptr<World> world = std::make_unique<World>();
  Camera* camera = nullptr;
  Object* first = nullptr;

  Level() {
    log::setStderrEnabled(false);
    auto& physics = world->addSystem<PhysicsSystem>();
    Object& cam = world->createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
    physics.setPointerRayProvider(
        [this](glm::vec2 px) -> std::optional<Ray> { return camera->screenPointToRay(px); });
    world->createObject("Level").addComponent<BenchLevel>().StartLevelPlaying();
    for (int i = 0; i < 40; ++i) {
      Object& o = world->createObject("part");
      // Eight columns and five rows one unit apart: part 0 at (-3.5, -2), part 39 at (3.5, 2).
      // With boxes of 0.5 a touch on one part cannot land on its neighbour.
      o.transform().setPosition({static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) - 2.0f, 0});
      o.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
      if (i < 20) {
        o.addComponent<DragOnPlane>(DragOnPlaneDef{.planeZ = 0.1f});
      } else if (i < 30) {
        o.addComponent<FingerFollower>(FingerFollowerDef{.press = FollowerPress::OnObject});
      } else if (i < 35) {
        o.addComponent<SwipeDetector>();
      } else {
        o.addComponent<PressToMove>();
      }
      // Index 0 falls in the DragOnPlane range, so this is the part that BM_DragOnePart can drag.
      if (!first) first = &o;
    }
    // The placed parts reach the physics and get a first step here, outside the measured frames.
    physics.syncTransforms();
    world->step(0.02f);
  }
  glm::vec2 screenOf(const glm::vec3& p) const { return glm::vec2(camera->worldToScreenPoint(p)); }
};

// Needs before read right ahead of the loop, and one world step per iteration: 3000 allocations
// over 1000 iterations read as 3.
void perFrameAllocations(benchmark::State& state, long long before) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_IdleParts(benchmark::State& state) {
  Level level;
  const long long before = gAllocations.load();
  for (auto _ : state) level.world->step(0.02f);
  perFrameAllocations(state, before);
}
BENCHMARK(BM_IdleParts)->Unit(benchmark::kMicrosecond);

void BM_DragOnePart(benchmark::State& state) {
  Level level;
  // Aims at the part's own position on screen, so the press hits its collider.
  const glm::vec2 at = level.screenOf(level.first->transform().position());
  // The press is handled in a step before counting starts. No end of the touch is pushed, so the
  // drag lasts through the loop.
  level.world->input().pushTouch(0, TouchPhase::Began, at);
  level.world->step(0.02f);
  float x = 0.0f;
  const long long before = gAllocations.load();
  for (auto _ : state) {
    // Moves 3 pixels a frame and wraps: 0, 3, up to 201, then 0 again, with y at half of that. The
    // finger stays near the part for any number of iterations.
    x = x > 200.0f ? 0.0f : x + 3.0f;
    level.world->input().pushTouch(0, TouchPhase::Moved, at + glm::vec2(x, x * 0.5f));
    level.world->step(0.02f);
  }
  perFrameAllocations(state, before);
}
BENCHMARK(BM_DragOnePart)->Unit(benchmark::kMicrosecond);

void BM_FiftyArcFlights(benchmark::State& state) {
  log::setStderrEnabled(false);
  World world;
  for (int i = 0; i < 50; ++i) {
    Object& o = world.createObject("flyer");
    Flyer& f = o.addComponent<Flyer>();
    f.startRoutine(Flyer::hop(&o.transform()));
  }
  world.step(0.02f);
  const long long before = gAllocations.load();
  for (auto _ : state) world.step(0.02f);
  perFrameAllocations(state, before);
}
BENCHMARK(BM_FiftyArcFlights)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
