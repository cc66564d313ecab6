/*
 * Sets up a world for one level from a LevelSessionDef and then plays it in steps of kFrame. The
 * def's hooks run at fixed points between the systems, the UI manager, the scene load and the
 * first frames, so each can rely on what was added before it. Touch helpers push one event and
 * step once, so every event gets a frame of its own.
 */
#include "LevelSession.h"

#include <cmath>

#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"

namespace leveltest {

using namespace platform;

LevelSession::LevelSession(LevelSessionDef def) {
  log::setStderrEnabled(false);
  // The recorder has to exist before the world to catch lines written during setup. Without
  // `recordTrace` it stays empty, and trace() must not be called.
  if (def.recordTrace) trace_.emplace();
  WorldDef worldDef;
  worldDef.seed = def.seed;
  world_ = std::make_unique<World>(worldDef);
  if (def.uiSystem) world_->addSystem<UISystem>(*world_);
  PhysicsSystem& physics = world_->addSystem<PhysicsSystem>();
  if (def.pointerRays) {
    // The camera is looked up on each call, as none exists until the scene is loaded; with no main
    // camera there is no ray.
    physics.setPointerRayProvider([w = world_.get()](glm::vec2 px) -> std::optional<Ray> {
      if (Camera* main = Camera::main(*w)) return main->screenPointToRay(px);
      return std::nullopt;
    });
  }
  world_->addSystem<Haptics>(*world_);
  if (def.addSystems) def.addSystems(*world_);
  world_->createObject("UIManager").addComponent<UIManager>();
  if (def.afterUiManager) def.afterUiManager(*world_);
  world_->scenes().registerScene(def.buildIndex, def.sceneName, def.build);
  world_->scenes().setActiveScene(world_->scenes().loadSceneNow(def.buildIndex)->handle);
  if (def.resetCanvas) UIManager::instance->ResetUICanvas(def.buildIndex);
  if (def.beforeFirstFrame) def.beforeFirstFrame(*world_);
  step(def.firstFrames);
}

LevelSession::~LevelSession() { world_.reset(); }

UIManager& LevelSession::ui() { return *UIManager::instance; }

Camera& LevelSession::camera() { return *Camera::main(*world_); }

void LevelSession::step(int frames) {
  for (int i = 0; i < frames; ++i) world_->step(kFrame);
}

// Rounded, not cut: 0.15 s is 9 frames even if the float division lands just under 9.
void LevelSession::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }

glm::vec2 LevelSession::screen(const glm::vec3& worldPoint) {
  return glm::vec2(camera().worldToScreenPoint(worldPoint));
}

void LevelSession::touch(TouchPhase phase, glm::vec2 at, int finger) {
  world_->input().pushTouch(finger, phase, at);
  step();
}

void LevelSession::tap(glm::vec2 at, int finger) {
  touch(TouchPhase::Began, at, finger);
  touch(TouchPhase::Ended, at, finger);
}

// The qualified name is needed, since the member hides the free function of the same name.
int LevelSession::vibrations(int ms) const { return leveltest::vibrations(trace(), ms); }

int vibrations(const flowtest::TraceRecorder& trace, int ms) {
  int n = 0;
  for (const auto& e : trace.named("vibrate")) n += e["ms"] == ms ? 1 : 0;
  return n;
}

}  // namespace leveltest
