#pragma once
// A circle around the offset; the larger of the x and y scales scales the radius.
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
  PRECINCT_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  void makeShapes(const b2Transform& at, const glm::vec2& scale,
                  std::vector<std::unique_ptr<b2Shape>>& out) const override {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p = place(at, scale, offset());
    circle->m_radius = std::max(std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y)), 1e-4f);
    out.push_back(std::move(circle));
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
