#pragma once
// A sphere around the collider's centre; the largest scale axis scales the radius.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  PRECINCT_COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  ShapeDef localShape() const override {
    ShapeDef s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius_;
    s.position = center();
    return s;
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
