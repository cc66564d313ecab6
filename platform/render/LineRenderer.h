#pragma once
// A polyline drawn as a ribbon that turns to face the camera, with a width and a colour gradient
// along its length. Points are in world space, or in the object's local space.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/Gradient.h"
#include "platform/render/RenderList.h"
#include "platform/runtime/Component.h"

namespace platform {

class LineRenderer : public Component {
  PRECINCT_COMPONENT(LineRenderer)
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  void setPositionCount(int count);  // new points repeat the last one (or the origin)
  void setPositions(const std::vector<glm::vec3>& points) { points_ = points; }
  void setPosition(int index, const glm::vec3& p);  // ignored out of range
  glm::vec3 getPosition(int index) const;           // origin out of range
  const std::vector<glm::vec3>& positions() const { return points_; }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  void setWidth(float width) { setWidth(width, width); }
  const Gradient& colorGradient() const { return gradient_; }
  void setColorGradient(Gradient g) { gradient_ = std::move(g); }
  void setColors(const glm::vec4& start, const glm::vec4& end) {
    gradient_ = Gradient::twoColors(start, end);
  }
  bool useWorldSpace() const { return worldSpace_; }
  void setUseWorldSpace(bool world) { worldSpace_ = world; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }

  void onEnable() override { registerWithRenderer(*this); }
  void onDisable() override { unregisterFromRenderer(*this); }
  RenderSlot& renderSlot() { return slot_; }

 private:
  std::vector<glm::vec3> points_;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Gradient gradient_;
  bool worldSpace_ = true;
  bool loop_ = false;
  int order_ = 0;
  RenderSlot slot_;
};

}  // namespace platform
