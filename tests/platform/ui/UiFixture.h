/*
 * Drives the UI one touch phase at a time: the press, move, release and tap helpers all go through
 * touch, which queues the phase for finger 0 and steps the world by a sixtieth of a second, so its
 * effects can be checked on return.
 */
#pragma once
// A headless world with the UI system and one-finger helpers.
#include <glm/gtc/epsilon.hpp>

#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"

namespace platform::testing {

struct UiFixture {
  explicit UiFixture(glm::vec2 screen = {1080.0f, 1920.0f})
      : world(WorldDef{1, true, screen}), ui(world.addSystem<UISystem>(world)) {}

  void frame() { world.step(1.0f / 60.0f); }
  void press(glm::vec2 p) { touch(TouchPhase::Began, p); }
  void move(glm::vec2 p) { touch(TouchPhase::Moved, p); }
  void release(glm::vec2 p) { touch(TouchPhase::Ended, p); }
  void tap(glm::vec2 p) {
    press(p);
    release(p);
  }
  void touch(TouchPhase phase, glm::vec2 p) {
    world.input().pushTouch(0, phase, p);
    frame();
  }
  // The raycast result indexes the list from layout(), and a negative one means nothing was hit.
  std::string hitName(glm::vec2 p) {
    const int i = ui.raycast(p);
    return i < 0 ? std::string() : ui.layout()[static_cast<size_t>(i)].object->name();
  }

  // Must stay declared before ui, which is initialised from it.
  World world;
  UISystem& ui;
};

inline bool near2(glm::vec2 a, glm::vec2 b, float eps = 0.01f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

inline RectTransformDef rectAt(glm::vec2 pos, glm::vec2 size, glm::vec2 anchor = glm::vec2(0.5f)) {
  RectTransformDef d;
  d.anchorMin = d.anchorMax = anchor;
  d.anchoredPosition = pos;
  d.sizeDelta = size;
  return d;
}

}  // namespace platform::testing
