#pragma once
// Procedural meshes, centred on the origin, unit-sized unless a size is given. Closed solids are
// watertight when welded by position; plane and quad are one-sided (facing +y and -z respectively,
// so a quad faces a camera looking along +z).
#include "platform/render/MeshData.h"

namespace platform::meshgen {

MeshData cube(glm::vec3 size = glm::vec3(1.0f));
MeshData sphere(float radius = 0.5f, int segments = 24, int rings = 16);
MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
MeshData torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int majorSegments = 32,
               int minorSegments = 16);
MeshData plane(glm::vec2 size = glm::vec2(10.0f), int subdivisions = 1);
MeshData quad(glm::vec2 size = glm::vec2(1.0f));
MeshData roundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.1f, int cornerSegments = 4);

}  // namespace platform::meshgen
