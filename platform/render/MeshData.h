#pragma once
// CPU-side triangle mesh: positions, unit normals, texture coordinates, 32-bit indices.
// Triangles are wound so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
};

}  // namespace platform
