/*
 * Checks the mesh generators on geometry alone, without a window or GL. One parameterized test
 * walks the triangles of each listed shape, comparing winding with the vertex normals and, for
 * closed shapes, counting directed edges to prove there are no holes. A second test compares
 * bounding boxes with the sizes passed in, and pins the direction a quad faces.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/render/MeshGen.h"

using namespace platform;

namespace {

// One row of the parameterized test. The mesh is built inside the test through make, and closed
// decides whether the edge check applies.
struct Shape {
  const char* name;
  std::function<MeshData()> make;
  bool closed;
};

// Positions welded at 1e-4 so seam duplicates count as one point.
std::tuple<long, long, long> weld(const glm::vec3& p) {
  // Rounding to integers gives keys that compare exactly in a map: 0.5 and 0.50001 both become
  // 5000, while 0.5002 becomes 5002.
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class MeshGenTest : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(MeshGenTest, UnitNormalsWindingAgreesAndClosedShapesAreWatertight) {
  MeshData m = GetParam().make();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);

  using Key = std::tuple<long, long, long>;
  // Keyed by position and not by index, since a seam or hard edge can hold several vertices at one
  // point with different normals or texture coordinates.
  std::map<std::pair<Key, Key>, int> edges;  // directed edge -> uses
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product points to the side from which a, b, c run in the winding order, and must
    // agree with the summed vertex normals. A triangle with no area gives 0 and fails as well.
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
        << "triangle " << i / 3 << " wound inward";
    Key ka = weld(a.position), kb = weld(b.position), kc = weld(c.position);
    ++edges[{ka, kb}];
    ++edges[{kb, kc}];
    ++edges[{kc, ka}];
  }
  // Open shapes have border edges with no partner, so they stop after the winding check.
  if (!GetParam().closed) return;
  // Watertight and consistently wound: every directed edge once, and its reverse once.
  for (const auto& [e, n] : edges) {
    // Neighbours cross their shared edge in opposite directions. If one has a to b, the other must
    // have b to a; two triangles both using a to b means one of them is flipped.
    ASSERT_EQ(n, 1) << "edge used twice in one direction";
    ASSERT_EQ(edges.count({e.second, e.first}), 1u) << "open edge";
  }
}

// The last argument turns the shape name into the test name, so names must be unique and contain
// only characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshGenTest,
    ::testing::Values(Shape{"cube",
                            [] {
                              return meshgen::cube({1, 2, 3});
                            },
                            true},
                      Shape{"sphere", [] { return meshgen::sphere(0.5f, 12, 8); }, true},
                      Shape{"cylinder", [] { return meshgen::cylinder(0.5f, 2.0f, 10); }, true},
                      Shape{"cone", [] { return meshgen::cone(0.5f, 1.0f, 10); }, true},
                      Shape{"capsule", [] { return meshgen::capsule(0.5f, 2.0f, 10, 4); }, true},
                      Shape{"torus", [] { return meshgen::torus(0.5f, 0.2f, 12, 8); }, true},
                      Shape{"roundedBox",
                            [] {
                              return meshgen::roundedBox({1, 1, 2}, 0.2f, 3);
                            },
                            true},
                      Shape{"roundedBoxFullRadius",
                            [] {
                              return meshgen::roundedBox({1, 1, 1}, 0.5f, 3);
                            },
                            true},
                      Shape{"plane",
                            [] {
                              return meshgen::plane({4, 4}, 3);
                            },
                            false},
                      Shape{"quad",
                            [] {
                              return meshgen::quad({1, 1});
                            },
                            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGen, SizesMatchTheirArguments) {
  struct Case {
    MeshData mesh;
    glm::vec3 extent;
  };
  const Case cases[] = {{meshgen::cube({1, 2, 3}), {1, 2, 3}},
                        {meshgen::sphere(0.5f), {1, 1, 1}},
                        {meshgen::capsule(0.5f, 2.0f), {1, 2, 1}},
                        {meshgen::cylinder(0.5f, 2.0f), {1, 2, 1}},
                        {meshgen::torus(0.5f, 0.2f), {1.4f, 0.4f, 1.4f}},
                        {meshgen::roundedBox({2, 1, 1}, 0.25f), {2, 1, 1}},
                        {meshgen::plane({10, 10}), {10, 0, 10}}};
  for (const Case& c : cases) {
    // Round shapes are built from flat facets, hence the tolerance. The torus reaches 0.5 + 0.2
    // from its axis, giving 1.4 across and 0.4 in height; the capsule's 2.0 includes its caps.
    glm::vec3 e = c.mesh.boundsMax() - c.mesh.boundsMin();
    EXPECT_NEAR(e.x, c.extent.x, 0.02f);
    EXPECT_NEAR(e.y, c.extent.y, 0.02f);
    EXPECT_NEAR(e.z, c.extent.z, 0.02f);
  }
  // A quad faces -z, towards a camera looking along +z.
  EXPECT_EQ(meshgen::quad().vertices[0].normal, glm::vec3(0, 0, -1));
}
