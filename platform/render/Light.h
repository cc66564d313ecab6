#pragma once
// A directional light shining along its object's forward axis. The first enabled one lights the
// scene; without one the render settings' default light is used.
#include <glm/vec3.hpp>

#include "platform/render/RenderList.h"
#include "platform/runtime/Component.h"

namespace platform {

class Light : public Component {
  PRECINCT_COMPONENT(Light)
 public:
  const glm::vec3& color() const { return color_; }
  void setColor(const glm::vec3& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void setIntensity(float i) { intensity_ = i; }

  void onEnable() override { registerWithRenderer(*this); }
  void onDisable() override { unregisterFromRenderer(*this); }
  RenderSlot& renderSlot() { return slot_; }

 private:
  glm::vec3 color_{1.0f, 0.97f, 0.92f};
  float intensity_ = 1.0f;
  RenderSlot slot_;
};

}  // namespace platform
