#pragma once
// A camera: perspective or orthographic projection from its object's transform (+z forward), drawn
// into a normalized viewport rectangle of the screen in depth order. Screen points are pixels with the
// origin bottom-left; their z is the distance in front of the camera along its forward axis.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Draw2D.h"
#include "platform/render/RenderList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ray.h"

namespace platform {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// Which extra buffers the camera asks for; stored for effects that read them.
enum DepthTextureMode : uint32_t {
  kDepthTextureNone = 0,
  kDepthTextureDepth = 1,
  kDepthTextureDepthNormals = 2,
  kDepthTextureMotionVectors = 4,
};

class Camera : public Component {
  PRECINCT_COMPONENT(Camera)
 public:
  // The active scene's main camera (object tagged "MainCamera"); null if there is none.
  static Camera* main(World& world);

  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool ortho) { orthographic_ = ortho; }
  float fieldOfView() const { return fov_; }  // vertical, degrees
  void setFieldOfView(float degrees) { fov_ = degrees; }
  float orthographicSize() const { return orthoSize_; }  // half the view height in world units
  void setOrthographicSize(float size) { orthoSize_ = size; }
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void setClipPlanes(float nearPlane, float farPlane) {
    near_ = nearPlane;
    far_ = farPlane;
  }
  float depth() const { return depth_; }  // lower depth draws first
  void setDepth(float depth) { depth_ = depth; }
  CameraClear clearFlags() const { return clear_; }
  void setClearFlags(CameraClear clear) { clear_ = clear; }
  const glm::vec4& backgroundColor() const { return background_; }
  void setBackgroundColor(const glm::vec4& c) { background_ = c; }
  const glm::vec4& rect() const { return rect_; }  // x, y, width, height in 0..1 of the screen
  void setRect(const glm::vec4& r) { rect_ = r; }
  uint32_t cullingMask() const { return cullingMask_; }  // bit per layer
  void setCullingMask(uint32_t mask) { cullingMask_ = mask; }
  uint32_t depthTextureMode() const { return depthTextureMode_; }
  void setDepthTextureMode(uint32_t mode) { depthTextureMode_ = mode; }

  // The screen this camera draws on: the world's input screen size unless set here.
  void setTargetSize(glm::vec2 pixels) { targetSize_ = pixels; }
  glm::vec2 targetSize() const;
  Rect pixelRect() const;
  float aspect() const;

  // GL matrices: the view flips z so the right-handed GL projection sees +z as forward.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;      // z: distance in front
  glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;  // x, y in 0..1 of the rect
  glm::vec3 screenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 viewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the pixel, unit direction.
  Ray screenPointToRay(glm::vec2 screen) const;
  Ray viewportPointToRay(glm::vec2 viewport) const;

  void onEnable() override { registerWithRenderer(*this); }
  void onDisable() override { unregisterFromRenderer(*this); }
  RenderSlot& renderSlot() { return slot_; }

 private:
  // Unnormalised direction through a viewport point with unit length along forward (perspective).
  glm::vec3 directionThrough(glm::vec2 viewport) const;
  glm::vec3 offsetThrough(glm::vec2 viewport) const;  // orthographic sideways offset

  bool orthographic_ = false;
  float fov_ = 60.0f;
  float orthoSize_ = 5.0f;
  float near_ = 0.3f, far_ = 1000.0f;
  float depth_ = 0.0f;
  CameraClear clear_ = CameraClear::SolidColor;
  glm::vec4 background_{0.6f, 0.82f, 0.96f, 1.0f};
  glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  uint32_t depthTextureMode_ = kDepthTextureNone;
  glm::vec2 targetSize_{0.0f};
  RenderSlot slot_;
};

}  // namespace platform
