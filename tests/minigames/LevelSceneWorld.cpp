/*
 * Builds a world around one level scene and drives it frame by frame. The constructor puts the
 * systems and the UI manager in place before it loads the scene, makes that scene active and steps
 * two frames, so callers start with a scene that has already run.
 */
#include "LevelSceneWorld.h"

#include <utility>

#include <glm/vec2.hpp>

#include "TestWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"

LevelSceneWorld::LevelSceneWorld(const char* sceneName, platform::SceneBuilder build, uint64_t seed)
    : world_(testworld::make(seed)) {
  world_->addSystem<platform::UISystem>(*world_);
  world_->addSystem<platform::PhysicsSystem>();
  world_->addSystem<platform::Haptics>(*world_);
  world_->createObject("UIManager").addComponent<UIManager>();
  world_->scenes().registerScene(1, sceneName, std::move(build));
  platform::Scene* scene = world_->scenes().loadSceneNow(1);
  world_->scenes().setActiveScene(scene->handle);
  step(2);
}

void LevelSceneWorld::step(int frames) { testworld::step(*world_, frames); }

int LevelSceneWorld::lives() const { return UIManager::instance->currentLivesCount; }

void LevelSceneWorld::tap(const glm::vec3& at) {
  // Projected once, before any frame is stepped, so the finger lifts at the pixel it went down on
  // even if the camera moves in between.
  const glm::vec2 p = glm::vec2(platform::Camera::main(*world_)->worldToScreenPoint(at));
  world_->input().pushTouch(0, platform::TouchPhase::Began, p);
  step();
  world_->input().pushTouch(0, platform::TouchPhase::Ended, p);
  step();
}
