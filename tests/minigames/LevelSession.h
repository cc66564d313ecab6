#pragma once
// A level's own scene in a headless world, as its tests play it: the systems the game runs a level with,
// the UI manager, the scene loaded and active, touches pushed one frame at a time, and optionally a
// recorder of the trace from before the scene is built.
//   class BombLevel : public leveltest::LevelSession {
//    public:
//     BombLevel() : LevelSession({.sceneName = "DefuseBomb", .build = buildDefuseBombScene,
//                                 .uiSystem = true, .pointerRays = true, .firstFrames = 3}) {}
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/FlowTestSupport.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/World.h"

class UIManager;
namespace platform {
class Camera;
}

namespace leveltest {

constexpr float kFrame = 1.0f / 60.0f;

struct LevelSessionDef {
  uint64_t seed = 1;
  int buildIndex = 1;
  const char* sceneName = "";
  platform::SceneBuilder build;
  bool uiSystem = false;     // presses can land on the UI (the start panel, buttons)
  bool pointerRays = false;  // pointer presses on colliders go down the main camera's ray, as in the game
  bool recordTrace = false;  // `trace()` holds every line from before the scene is built
  bool resetCanvas = false;  // full lives and a fresh HUD, as after a level load
  // More systems or objects the level needs, added after haptics and before the UI manager.
  std::function<void(platform::World&)> addSystems;
  // What the level needs beside the UI manager (a store, a game manager, other scenes), added after it.
  std::function<void(platform::World&)> afterUiManager;
  // Sees the scene built and active, before its first frame.
  std::function<void(platform::World&)> beforeFirstFrame;
  int firstFrames = 2;
};

// For `beforeFirstFrame`: `beforeStart` on the scene's level controller, when there is one to call.
template <class Level>
std::function<void(platform::World&)> onLevel(std::function<void(Level&)> beforeStart) {
  if (!beforeStart) return {};
  return [call = std::move(beforeStart)](platform::World& w) { call(*w.findComponent<Level>()); };
}

class LevelSession {
 public:
  explicit LevelSession(LevelSessionDef def);
  virtual ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  platform::World& world() { return *world_; }
  UIManager& ui();
  platform::Camera& camera();
  flowtest::TraceRecorder& trace() { return *trace_; }
  const flowtest::TraceRecorder& trace() const { return *trace_; }

  void step(int frames = 1);
  void stepSeconds(float seconds);
  glm::vec2 screen(const glm::vec3& worldPoint);
  // One touch event, then one frame.
  void touch(platform::TouchPhase phase, glm::vec2 at, int finger = 0);
  // Down and up at a screen point, a frame each.
  void tap(glm::vec2 at, int finger = 0);
  // The traced vibrations of `ms` milliseconds (needs `recordTrace`).
  int vibrations(int ms) const;

 private:
  std::optional<flowtest::TraceRecorder> trace_;
  std::unique_ptr<platform::World> world_;
};

// The traced vibrations of `ms` milliseconds.
int vibrations(const flowtest::TraceRecorder& trace, int ms);

}  // namespace leveltest
