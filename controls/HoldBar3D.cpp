/*
 * Grows the meter from nothing while its pointer swings, then turns the pointer by the pressed
 * flag once isStarted is set. The swing and onUpdate both write the pointer's rotation, so
 * StopMovingBar must come before play begins. currentScale holds the full size that the opening
 * grows towards.
 */
#include "controls/HoldBar3D.h"

#include <algorithm>
#include <string>

#include "controls/GaugeMath.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

void HoldBar3D::onEnable() {
  // Must be read before StartHoldBar, because the opening overwrites the object's scale.
  currentScale = transform().localScale();
  StartHoldBar();
}

void HoldBar3D::onDisable() {
  // Closed half-open: restore the size so the next enable remembers the real one.
  if (opening_) {
    stopRoutine(opening_);
    opening_ = {};
    transform().setLocalScale(currentScale);
  }
  StopMovingBar();
}

void HoldBar3D::onStart() {
  levelManager = LevelManager::instance;
  if (!levelManager) LevelManager::Current("HoldBar3D level link");
  if (pointer) meter3DIndicator = pointer->getComponent<Meter3DIndicator>();
}

void HoldBar3D::StartHoldBar() {
  // Two openings at once would both write the scale, and only the newer could be stopped through
  // opening_.
  if (opening_) stopRoutine(opening_);
  opening_ = startRoutine(OpenMeter());
  StopMovingBar();  // a second start replaces the swing
  movingPointer = startRoutine(SwingPointer());
}

void HoldBar3D::StopMovingBar() {
  if (movingPointer) stopRoutine(movingPointer);
  movingPointer = {};
}

float HoldBar3D::frameTime() const { return world().time().deltaTime; }

void HoldBar3D::onUpdate() {
  if (!isStarted || !pointer) return;
  const float dt = frameTime();
  platform::Transform& t = pointer->transform();
  const glm::quat target = gauge::aboutZ(pressed ? holeRangeLimit : -holeRangeLimit);
  // Turns at most speed * dt degrees per frame, so at 5 degrees per second going from 0 to 19
  // takes 3.8 s.
  t.setLocalRotation(platform::rotateTowards(t.localRotation(), target, speed * dt));

  if (!levelManager) levelManager = LevelManager::instance;
  if (LevelManager* level = levelManager.get()) {
    // Falls whether or not the control is pressed, from 1 to 0 in two seconds.
    level->levelDifficultySpeed = std::clamp(level->levelDifficultySpeed - kLevelRate * dt, 0.0f, 1.0f);
  }
}

// Difficulty 1 or lower paints seven segments, 2 paints five, and higher values leave the segments
// as they are.
void HoldBar3D::PrePareBar(int difficulty) {
  if (difficulty <= 1) {
    colourSegments(1, 7);
  } else if (difficulty == 2) {
    colourSegments(2, 6);
  }
}

void HoldBar3D::colourSegments(size_t first, size_t last) {
  for (size_t i = first; i <= last; ++i) {
    // A short list or an empty entry is logged and skipped, so the remaining segments still get
    // painted.
    platform::MeshRenderer* segment = i < renderers.size() ? renderers[i].get() : nullptr;
    if (!segment) {
      platform::log::warning("HoldBar3D on " + object().name() + ": no segment " + std::to_string(i));
      continue;
    }
    if (greenMat) segment->setSharedMaterial(greenMat);
    // Meter3DIndicator judges a zone by this tag, not by its material.
    segment->object().setTag("green");
  }
}

platform::Routine HoldBar3D::OpenMeter() {
  float t = 0.0f;
  while (t <= kOpenTime) {
    t += frameTime();
    // Time advances before the scale is set, so the first step already shows some size; full size
    // comes at 0.25 s.
    transform().setLocalScale(gauge::lerp(glm::vec3(0.0f), currentScale, 2.0f * t));
    co_await platform::waitFrame();
  }
  transform().setLocalScale(currentScale);
  // Tells onDisable that the opening has finished and no scale needs restoring.
  opening_ = {};
}

platform::Routine HoldBar3D::SwingPointer() {
  float from = greenRange.x, to = greenRange.y;
  for (;;) {
    float t = 0.0f;
    while (t <= kSwingLegTime) {
      t += frameTime();
      if (pointer) {
        pointer->transform().setLocalRotation(
            platform::nlerp(gauge::aboutZ(from), gauge::aboutZ(to), t / kSwingMoveTime));
      }
      co_await platform::waitFrame();
    }
    // The next leg starts where this one ended, going back across greenRange.
    std::swap(from, to);
  }
}
