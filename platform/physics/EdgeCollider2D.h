#pragma once
// A line through two or more points (two-sided segments), e.g. the bottom edge of the screen.
#include "platform/physics/Collider2D.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
  PRECINCT_COMPONENT(EdgeCollider2D)
 public:
  const std::vector<glm::vec2>& points() const { return points_; }
  void setPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    shapeChanged();
  }
  void makeShapes(const b2Transform& at, const glm::vec2& scale,
                  std::vector<std::unique_ptr<b2Shape>>& out) const override {
    for (size_t i = 1; i < points_.size(); ++i) {
      const b2Vec2 a = place(at, scale, points_[i - 1] + offset());
      const b2Vec2 b = place(at, scale, points_[i] + offset());
      if (b2DistanceSquared(a, b) < 1e-10f) continue;  // Box2D rejects zero-length edges
      auto edge = std::make_unique<b2EdgeShape>();
      edge->SetTwoSided(a, b);
      out.push_back(std::move(edge));
    }
  }

 private:
  std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace platform
