/*
 * Turns a width and height into one Box2D polygon in the frame of the body that holds it;
 * setSize() reports the change through shapeChanged(), and makeShapes() reads the current size
 * when it is called.
 */
#pragma once
// A rectangle of the given size around the offset.
#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
  PRECINCT_COMPONENT(BoxCollider2D)
 public:
  const glm::vec2& size() const { return size_; }
  void setSize(const glm::vec2& size) {
    size_ = size;
    shapeChanged();
  }
  void makeShapes(const b2Transform& at, const glm::vec2& scale,
                  std::vector<std::unique_ptr<b2Shape>>& out) const override {
    const glm::vec2 h = size_ * 0.5f;
    const glm::vec2 corners[4] = {offset() + glm::vec2(-h.x, -h.y), offset() + glm::vec2(h.x, -h.y),
                                  offset() + glm::vec2(h.x, h.y), offset() + glm::vec2(-h.x, h.y)};
    b2Vec2 v[4];
    // Each corner is scaled before it is turned and moved. A mirrored scale reverses the corner
    // order, which is allowed because Set() builds the hull itself.
    for (int i = 0; i < 4; ++i) v[i] = place(at, scale, corners[i]);
    auto poly = std::make_unique<b2PolygonShape>();
    poly->Set(v, 4);
    out.push_back(std::move(poly));
  }

 private:
  glm::vec2 size_{1.0f};
};

}  // namespace platform
