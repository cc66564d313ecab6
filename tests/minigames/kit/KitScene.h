#pragma once
// A small level for the kit's parts: physics with pointer events, a main camera 10 m behind the origin
// looking along +z, a level controller that is playing, unit boxes on layers, and touches at world points.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "core/LevelManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace kit_test {

using namespace platform;

constexpr float kFrame = 0.02f;

class TestLevel : public LevelManager {
  PRECINCT_COMPONENT(TestLevel)
};

// Runs routines handed to it; the parts' awaitable pieces need an owner.
class Host : public Component {
  PRECINCT_COMPONENT(Host)
};

struct KitScene {
  std::unique_ptr<World> worldPtr = std::make_unique<World>();
  World& world = *worldPtr;
  PhysicsSystem& physics = world.addSystem<PhysicsSystem>();
  Camera* camera = nullptr;
  TestLevel* level = nullptr;
  Host* host = nullptr;

  explicit KitScene(bool playing = true) {
    log::setStderrEnabled(false);
    Object& cam = world.createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
    physics.setPointerRayProvider(
        [this](glm::vec2 px) -> std::optional<Ray> { return camera->screenPointToRay(px); });
    level = &world.createObject("Level").addComponent<TestLevel>();
    host = &world.createObject("Host").addComponent<Host>();
    if (playing) level->StartLevelPlaying();
    step();
  }

  Object& box(const std::string& name, glm::vec3 at, int layer = 0, glm::vec3 size = {1, 1, 1}) {
    Object& o = world.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().setSize(size);
    physics.syncTransforms();
    return o;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  void stepSeconds(float s) { step(static_cast<int>(s / kFrame + 0.5f)); }

  glm::vec2 screen(const glm::vec3& p) const { return glm::vec2(camera->worldToScreenPoint(p)); }
  // One touch event at a world point (or a screen point), then one frame.
  void touch(TouchPhase phase, const glm::vec3& at, int finger = 0) {
    touchScreen(phase, screen(at), finger);
  }
  void touchScreen(TouchPhase phase, glm::vec2 at, int finger = 0) {
    world.input().pushTouch(finger, phase, at);
    step();
  }

  void pause() { level->PauseLevelPlaying(); }
  void play() {
    level->StartLevelPlaying();
    level->ResumeLevelPlaying();
  }
};

}  // namespace kit_test
