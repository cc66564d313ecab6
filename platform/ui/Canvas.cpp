/*
 * Works out how large a canvas is and where it sits. The screen size and the scale settings give
 * scaleFactor(), from which size() and canvasToScreen() follow, so nothing is cached and a screen
 * change shows at the next call. syncTransform() puts the same result on the Transform, and
 * enabling or disabling the component registers it with the UISystem or removes it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"

namespace platform {

Canvas::Canvas(const CanvasDef& def)
    : mode_(def.mode),
      sortOrder_(def.sortOrder),
      reference_(def.referenceResolution),
      scale_(def.scale),
      match_(def.matchWidthOrHeight),
      constantScale_(def.scaleFactor),
      planeDistance_(def.planeDistance),
      camera_(def.camera) {}

Object* Canvas::camera() const {
  if (Object* c = camera_.get()) return c;
  return world().findMainCamera();
}

glm::vec2 Canvas::screenSize() const { return world().input().screenSize(); }

float Canvas::scaleFactor() const {
  const glm::vec2 screen = screenSize();
  // A reference without a positive width and height cannot give ratios, so it falls back to the
  // constant factor. The floor keeps size() from dividing by zero.
  if (scale_ == CanvasScale::ConstantPixelSize || reference_.x <= 0.0f || reference_.y <= 0.0f) {
    return std::max(constantScale_, 1e-4f);
  }
  const float wr = screen.x / reference_.x;
  const float hr = screen.y / reference_.y;
  if (wr <= 0.0f || hr <= 0.0f) return 1.0f;
  if (scale_ == CanvasScale::Expand) return std::min(wr, hr);
  // Blend in log space so a screen twice as wide and half as tall stays at 1 when match is 0.5.
  const float m = std::clamp(match_, 0.0f, 1.0f);
  // For a 1080x1920 reference on a 1080x2400 screen the ratios are 1 and 1.25; match 0.5 gives
  // about 1.118, while Expand gives 1.
  return std::exp2(std::log2(wr) * (1.0f - m) + std::log2(hr) * m);
}

glm::vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

glm::mat4 Canvas::canvasToScreen() const {
  const float s = scaleFactor();
  const glm::vec2 c = screenSize() * 0.5f;
  return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(c, 0.0f)), glm::vec3(s, s, 1.0f));
}

void Canvas::syncTransform(const CameraLens& lens) {
  Transform& t = transform();
  Object* cam = mode_ == CanvasMode::CameraAttached ? camera() : nullptr;
  // An attached canvas that finds no camera is placed like an overlay.
  if (!cam) {
    t.setPosition(glm::vec3(screenSize() * 0.5f, 0.0f));
    t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float s = scaleFactor();
    t.setLocalScale(glm::vec3(s, s, 1.0f));
    return;
  }
  const Transform& ct = cam->transform();
  const float d = std::max(planeDistance_, 1e-4f);
  const float viewHeight = lens.orthographic ? 2.0f * lens.orthographicSize
                                             : 2.0f * d * std::tan(glm::radians(lens.fieldOfView) * 0.5f);
  // World units per canvas unit: the view height at the plane divided by the canvas height. An
  // orthographic half height of 5 and a canvas 2000 units high give 0.005.
  const float unit = viewHeight / std::max(size().y, 1e-4f);
  t.setPosition(ct.position() + ct.forward() * d);
  t.setRotation(ct.rotation());
  t.setLocalScale(glm::vec3(unit, unit, unit));
}

void Canvas::onEnable() {
  if (UISystem* ui = world().system<UISystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (UISystem* ui = world().system<UISystem>()) ui->removeCanvas(*this);
}

void Canvas::onCloned(const CloneMap& map) { map.remap(camera_); }

}  // namespace platform
