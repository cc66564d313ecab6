/*
 * Builds triangle meshes from two basic parts: a profile revolved around the y axis and a flat
 * grid spanned by two axes. The round shapes except the torus use the first, boxes and flat shapes
 * the second, and the torus lays out its own grid. These parts append to the mesh and pay no heed
 * to winding, so each generator ends with orientByNormals, which needs the final positions and
 * normals. Segment and ring counts must be at least 1 where they are not clamped, because they are
 * used as divisors.
 */
#include "platform/render/MeshGen.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

// Starts from the first vertex, so the origin does not widen the box; an empty mesh gives zero.
glm::vec3 MeshData::boundsMin() const {
  glm::vec3 m(0.0f);
  if (!vertices.empty()) m = vertices[0].position;
  for (const Vertex& v : vertices) m = glm::min(m, v.position);
  return m;
}

glm::vec3 MeshData::boundsMax() const {
  glm::vec3 m(0.0f);
  if (!vertices.empty()) m = vertices[0].position;
  for (const Vertex& v : vertices) m = glm::max(m, v.position);
  return m;
}

namespace meshgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Generators only need to emit triangles; this drops slivers at poles and makes every triangle's
// winding agree with its vertex normals, so all shapes share one front-face rule.
void orientByNormals(MeshData& m) {
  std::vector<uint32_t> out;
  out.reserve(m.indices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    const glm::vec3& pa = m.vertices[a].position;
    glm::vec3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    // The cross product is twice the triangle's area long, so this drops areas below about 5e-8.
    // The limit is absolute and does not scale with the mesh.
    if (glm::dot(n, n) < 1e-14f) continue;
    glm::vec3 avg = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // Swapping two corners reverses the winding without touching the vertices.
    if (glm::dot(n, avg) < 0.0f) std::swap(b, c);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
  }
  m.indices.swap(out);
}

// One ring profile point: radius and height, with its 2D normal (radial, up).
struct ProfilePoint {
  // The last field is the texture coordinate along the profile, shared by the whole ring.
  float r, y, nr, ny, v;
};

// Makes one ring of segments + 1 vertices per profile point. The last vertex repeats the first
// position with u = 1 instead of 0, so the texture does not run backwards across the seam.
void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  int cols = segments + 1;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2.0f * kPi;
      float c = std::cos(a), sn = std::sin(a);
      Vertex v;
      v.position = {p.r * c, p.y, p.r * sn};
      v.normal = glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * sn));
      v.uv = {u, p.v};
      m.vertices.push_back(v);
    }
  }
  for (size_t j = 0; j + 1 < profile.size(); ++j) {
    for (int s = 0; s < segments; ++s) {
      // Joins ring j to the ring after it. With 4 segments a ring has 5 vertices, so the first
      // quad uses 0, 1, 5 and 6, counted from base.
      uint32_t i0 = base + static_cast<uint32_t>(j * cols + s);
      uint32_t i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
  }
}

// A rectangular grid on the face with outward normal n, spanned by axes u and w.
void gridFace(MeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 w, const std::vector<float>& cu,
              const std::vector<float>& cw, float offset) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  float u0 = cu.front(), u1 = cu.back(), w0 = cw.front(), w1 = cw.back();
  for (float b : cw) {
    for (float a : cu) {
      Vertex v;
      v.position = n * offset + u * a + w * b;
      v.normal = n;
      // Taken from the position rather than the grid index, so uneven grid lines do not stretch
      // the texture. The first and last coordinates must differ.
      v.uv = {(a - u0) / (u1 - u0), (b - w0) / (w1 - w0)};
      m.vertices.push_back(v);
    }
  }
  uint32_t cols = static_cast<uint32_t>(cu.size());
  for (uint32_t j = 0; j + 1 < cw.size(); ++j) {
    for (uint32_t i = 0; i + 1 < cols; ++i) {
      uint32_t i0 = base + j * cols + i, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i1, i2, i1, i3, i2});
    }
  }
}

// The six faces of an axis-aligned box, each with the given grid coordinates per axis.
void boxFaces(MeshData& m, glm::vec3 half, const std::vector<float>& cx, const std::vector<float>& cy,
              const std::vector<float>& cz) {
  // Opposite faces use the same two axes, so one of each pair comes out wound backwards until
  // orientByNormals runs.
  const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  gridFace(m, X, Z, Y, cz, cy, half.x);
  gridFace(m, -X, Z, Y, cz, cy, half.x);
  gridFace(m, Y, X, Z, cx, cz, half.y);
  gridFace(m, -Y, X, Z, cx, cz, half.y);
  gridFace(m, Z, X, Y, cx, cy, half.z);
  gridFace(m, -Z, X, Y, cx, cy, half.z);
}

// Includes both ends, giving steps + 1 values: span(-5, 5, 2) is -5, 0, 5.
std::vector<float> span(float a, float b, int steps) {
  std::vector<float> out;
  for (int i = 0; i <= steps; ++i)
    out.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(steps));
  return out;
}

// The inner ring has radius zero, so half of the triangles have no area and are dropped later.
void disk(MeshData& m, float radius, float y, float ny, int segments) {
  revolve(m, {{0.0f, y, 0.0f, ny, 0.0f}, {radius, y, 0.0f, ny, 1.0f}}, segments);
}

}  // namespace

// The faces share no vertices, 24 in all, which keeps a separate normal per face and so sharp
// edges.
MeshData cube(glm::vec3 size) {
  MeshData m;
  glm::vec3 h = size * 0.5f;
  boxFaces(m, h, {-h.x, h.x}, {-h.y, h.y}, {-h.z, h.z});
  orientByNormals(m);
  return m;
}

MeshData sphere(float radius, int segments, int rings) {
  MeshData m;
  std::vector<ProfilePoint> p;
  for (int j = 0; j <= rings; ++j) {
    float t = static_cast<float>(j) / static_cast<float>(rings);
    // Runs from the south pole at 0 to the north pole at pi; halfway, the sine is 1 and the ring
    // is the equator.
    float a = t * kPi;
    float s = std::sin(a), c = -std::cos(a);
    p.push_back({radius * s, radius * c, s, c, t});
  }
  revolve(m, p, segments);
  orientByNormals(m);
  return m;
}

MeshData cylinder(float radius, float height, int segments) {
  MeshData m;
  float h = height * 0.5f;
  revolve(m, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
  // The caps get their own rim vertices, because their normals point along y while those of the
  // side point outwards.
  disk(m, radius, -h, -1.0f, segments);
  disk(m, radius, h, 1.0f, segments);
  orientByNormals(m);
  return m;
}

MeshData cone(float radius, float height, int segments) {
  MeshData m;
  float h = height * 0.5f;
  // The side runs along (-radius, height) in radial and up terms, so (height, radius) is
  // perpendicular to it. Radius 0.5 and height 1 give about (0.894, 0.447).
  glm::vec2 n = glm::normalize(glm::vec2(height, radius));
  revolve(m, {{radius, -h, n.x, n.y, 0}, {0.0f, h, n.x, n.y, 1}}, segments);
  disk(m, radius, -h, -1.0f, segments);
  orientByNormals(m);
  return m;
}

MeshData capsule(float radius, float height, int segments, int capRings) {
  MeshData m;
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
  // the radius gives 0, and the shape becomes a sphere.
  float c = std::max(0.0f, height * 0.5f - radius);
  float total = 2.0f * c + 2.0f * radius;
  std::vector<ProfilePoint> p;
  for (int j = 0; j <= capRings; ++j) {  // south pole to equator
    float a = static_cast<float>(j) / static_cast<float>(capRings) * 0.5f * kPi;
    float s = std::sin(a), co = -std::cos(a);
    float y = -c + radius * co;
    p.push_back({radius * s, y, s, co, (y + total * 0.5f) / total});
  }
  // The equator is emitted a second time at +c; the quads between the two equators form the
  // straight side.
  for (int j = 0; j <= capRings; ++j) {  // equator to north pole
    float a = static_cast<float>(j) / static_cast<float>(capRings) * 0.5f * kPi;
    float s = std::cos(a), si = std::sin(a);
    float y = c + radius * si;
    p.push_back({radius * s, y, s, si, (y + total * 0.5f) / total});
  }
  revolve(m, p, segments);
  orientByNormals(m);
  return m;
}

MeshData torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  MeshData m;
  for (int i = 0; i <= majorSegments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(majorSegments);
    float a = u * 2.0f * kPi;
    // Points from the axis to the centre of the tube. It is perpendicular to y, so the normal
    // below has unit length without normalising.
    glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
    for (int j = 0; j <= minorSegments; ++j) {
      float v = static_cast<float>(j) / static_cast<float>(minorSegments);
      float b = v * 2.0f * kPi;
      glm::vec3 n = dir * std::cos(b) + glm::vec3(0, 1, 0) * std::sin(b);
      Vertex vx;
      vx.position = dir * majorRadius + n * minorRadius;
      vx.normal = n;
      vx.uv = {u, v};
      m.vertices.push_back(vx);
    }
  }
  uint32_t cols = static_cast<uint32_t>(minorSegments + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(majorSegments); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(minorSegments); ++j) {
      uint32_t i0 = i * cols + j, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
  }
  orientByNormals(m);
  return m;
}

MeshData plane(glm::vec2 size, int subdivisions) {
  MeshData m;
  // A count below 1 would make span divide by zero or return nothing.
  int n = std::max(1, subdivisions);
  gridFace(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, span(-size.x * 0.5f, size.x * 0.5f, n),
           span(-size.y * 0.5f, size.y * 0.5f, n), 0.0f);
  orientByNormals(m);
  return m;
}

MeshData quad(glm::vec2 size) {
  MeshData m;
  // The two axes span a face towards +z while the normal is -z, so orientByNormals flips both
  // triangles.
  gridFace(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {-size.x * 0.5f, size.x * 0.5f},
           {-size.y * 0.5f, size.y * 0.5f}, 0.0f);
  orientByNormals(m);
  return m;
}

MeshData roundedBox(glm::vec3 size, float radius, int cornerSegments) {
  MeshData m;
  glm::vec3 h = size * 0.5f;
  // A radius above the smallest half size would make the inner box negative and reverse the clamp
  // bounds below.
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  glm::vec3 inner = h - glm::vec3(r);
  int cs = std::max(1, cornerSegments);
  auto coords = [&](float half, float in) {
    // Puts grid lines only in the two edge bands and leaves the flat middle as one cell. Half size
    // 0.5 with radius 0.1 and 4 segments gives five lines from -0.5 to -0.4 and five from 0.4 to
    // 0.5.
    std::vector<float> a = span(-half, -in, cs);
    std::vector<float> b = span(in, half, cs);
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  boxFaces(m, h, coords(h.x, inner.x), coords(h.y, inner.y), coords(h.z, inner.z));
  // Push every grid point out from the inner box to the rounded surface.
  for (Vertex& v : m.vertices) {
    // The nearest point of the inner box. On the flat middle the point stays in place; with the
    // sizes above, the corner (0.5, 0.5, 0.5) moves in to about 0.458 on each axis.
    glm::vec3 core = glm::clamp(v.position, -inner, inner);
    glm::vec3 d = v.position - core;
    float len = glm::length(d);
    // With radius 0 the point lies on the inner box and has no direction, so the face normal
    // stays.
    glm::vec3 n = len > 1e-6f ? d / len : v.normal;
    v.position = core + n * r;
    v.normal = n;
  }
  orientByNormals(m);
  return m;
}

}  // namespace meshgen
}  // namespace platform
