#pragma once
// A capsule along one local axis (0 x, 1 y, 2 z); height is end to end, caps included.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
  PRECINCT_COMPONENT(CapsuleCollider)
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  void setHeight(float height) {
    height_ = height;
    shapeChanged();
  }
  void setDirection(int axis) {
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    shapeChanged();
  }
  ShapeDef localShape() const override {
    ShapeDef s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    s.position = center();
    return s;
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace platform
