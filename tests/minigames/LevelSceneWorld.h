#pragma once
// One level's scene as the game runs it, in a test world of its own: the UI, physics and haptics
// systems and a UI manager, the scene loaded, active and two frames in. The fixture of the level tests.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/runtime/SceneManager.h"
#include "platform/runtime/World.h"

class LevelSceneWorld {
 public:
  LevelSceneWorld(const char* sceneName, platform::SceneBuilder build, uint64_t seed = 1);

  platform::World& world() { return *world_; }
  void step(int frames = 1);
  int lives() const;
  // A finger down where the main camera sees `at`, and up a frame later (a frame after each).
  void tap(const glm::vec3& at);

 private:
  std::unique_ptr<platform::World> world_;
};
