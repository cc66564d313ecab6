#pragma once
// A box of the given size around the collider's centre.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  PRECINCT_COMPONENT(BoxCollider)
 public:
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
  }
  ShapeDef localShape() const override {
    ShapeDef s;
    s.kind = ShapeKind::Box;
    s.halfExtents = size_ * 0.5f;
    s.position = center();
    return s;
  }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace platform
