#pragma once
// The convex hull of a mesh's vertices (concave meshes are hulled too: dynamic bodies need convex shapes).
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
  PRECINCT_COMPONENT(MeshCollider)
 public:
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  void setVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    shapeChanged();
  }
  ShapeDef localShape() const override {
    ShapeDef s;
    s.kind = ShapeKind::ConvexHull;
    s.points = vertices_;
    for (glm::vec3& p : s.points) p += center();
    return s;
  }

 private:
  std::vector<glm::vec3> vertices_;
};

}  // namespace platform
