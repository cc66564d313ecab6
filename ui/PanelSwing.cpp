/*
 * Turns a HUD element about z with an endless routine, whose handle both start and pause use to
 * cancel a running swing.
 */
#include "ui/PanelSwing.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void PanelSwing::onEnable() {
  if (startAutomaticly) StartEffect();
}

void PanelSwing::StartEffect() {
  if (swing_) stopRoutine(swing_);
  swing_ = {};
  // An inactive object gets no routine, so swinging() stays false.
  if (!object().activeInHierarchy()) return;
  swing_ = startRoutine(Swing());
}

void PanelSwing::PauseEffect() {
  if (swing_) stopRoutine(swing_);
  swing_ = {};
  setAngle(0.0f);
}

void PanelSwing::setAngle(float degrees) { transform().setLocalEulerAngles({0.0f, 0.0f, degrees}); }

platform::Routine PanelSwing::Swing() {
  // Each leg is share of duration, start angle, end angle: the default 0.4 s splits into 0.1, 0.2
  // and 0.1 s.
  const float legs[3][3] = {{0.25f, 0.0f, fromAngle}, {0.5f, fromAngle, toAngle}, {0.25f, toAngle, 0.0f}};
  for (;;) {
    for (const auto& leg : legs) {
      // The floor avoids dividing by zero when duration is 0.
      const float length = std::max(duration * leg[0], 1e-4f);
      for (float t = 0.0f; t < length;) {
        t += world().time().deltaTime;
        setAngle(glm::mix(leg[1], leg[2], std::clamp(t / length, 0.0f, 1.0f)));
        co_await platform::waitFrame();
      }
    }
    if (delay > 0.0f) {
      co_await platform::waitSeconds(delay);
    } else {
      co_await platform::waitFrame();
    }
  }
}
