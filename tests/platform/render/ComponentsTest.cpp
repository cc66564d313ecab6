/*
 * Checks the state that render components keep, without drawing anything. Materials are shared by
 * pointer until a renderer asks for its own copy, and their properties can be set by name and read
 * through typed getters. Lines resize their point list and tolerate bad indices. The last test
 * adds a RenderSystem and follows which mesh renderers it lists as objects are switched off,
 * copied and destroyed.
 */
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// The world starts without a RenderSystem; a test that needs one adds it itself.
class RenderComponents : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderrEnabled(false); }
  World world;
};

}  // namespace

TEST_F(RenderComponents, SharedMaterialChangesReachEveryUserButAnInstanceIsOwnedByOne) {
  auto shared = Material::create({.name = "wall", .color = palette::kRed});
  auto mesh = Mesh::create(meshgen::cube());
  MeshRenderer& a = world.createObject("a").addComponent<MeshRenderer>(mesh, shared);
  MeshRenderer& b = world.createObject("b").addComponent<MeshRenderer>(mesh, shared);

  // Calling material() is not a plain read: it gives this renderer its own copy and cuts it off
  // from later changes to the shared one. Use sharedMaterial() to look without copying.
  Material& own = a.material();  // first access copies
  EXPECT_TRUE(a.hasOwnMaterial());
  EXPECT_NE(a.sharedMaterial(), shared);
  EXPECT_EQ(&a.material(), &own) << "later accesses return the same instance";
  own.setMainTextureOffset({0.25f, 0.0f});
  // Must come after the copy was taken, or the instance would be green too and the checks below
  // would prove nothing.
  shared->setColor(palette::kGreen);
  EXPECT_EQ(own.color(), palette::kRed) << "the instance was taken before the change";
  EXPECT_EQ(b.sharedMaterial()->color(), palette::kGreen);
  EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0.0f));

  // A copy of an object whose renderer owns an instance gets its own instance too.
  Object& copy = world.instantiate(a.object());
  MeshRenderer* c = copy.getComponent<MeshRenderer>();
  ASSERT_TRUE(c);
  // The copy has a material of its own, which still carries the offset set on the original's
  // instance.
  EXPECT_NE(c->sharedMaterial(), a.sharedMaterial());
  EXPECT_EQ(c->sharedMaterial()->mainTextureOffset(), glm::vec2(0.25f, 0.0f));

  // Assigning a shared material drops the instance.
  a.setSharedMaterial(shared);
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_EQ(a.sharedMaterial(), shared);
}

// Names and typed accessors reach the same values: a vector set as "_PlanePos" is what
// planePosition() returns.
TEST_F(RenderComponents, MaterialPropertiesByName) {
  auto m = Material::create();
  m->setVector("_PlanePos", {1, 2, 3, 0});
  m->setColor("_Color", palette::kBlue);
  m->setFloat("_Glow", 0.5f);
  // The first two numbers are the texture scale and the last two its offset, so this one call
  // feeds both getters below.
  m->setVector("_MainTex_ST", {2, 2, 0.5f, 0});
  m->setTexture("_MainTex", Texture::white());
  EXPECT_EQ(m->planePosition(), glm::vec4(1, 2, 3, 0));
  EXPECT_EQ(m->planeNormal(), glm::vec4(0, 1, 0, 0)) << "unset normal defaults to up";
  EXPECT_EQ(m->color(), palette::kBlue);
  EXPECT_EQ(m->getFloat("_Glow"), 0.5f);
  // The second argument is returned when the property was never set.
  EXPECT_EQ(m->getFloat("_Missing", 7.0f), 7.0f);
  EXPECT_EQ(m->mainTextureScale(), glm::vec2(2, 2));
  EXPECT_EQ(m->mainTextureOffset(), glm::vec2(0.5f, 0));
  EXPECT_EQ(m->mainTexture(), Texture::white());
  EXPECT_TRUE(m->hasProperty("_Glow"));
  EXPECT_FALSE(m->hasProperty("_Other"));
}

TEST_F(RenderComponents, LinePointsSetCountedAndReadBack) {
  LineRenderer& line = world.createObject("line").addComponent<LineRenderer>();
  EXPECT_EQ(line.positionCount(), 0);
  line.setPositionCount(2);
  line.setPosition(1, {1, 2, 3});
  // With two points the valid indices are 0 and 1. Writing past them must not grow the list.
  line.setPosition(5, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.getPosition(1), glm::vec3(1, 2, 3));
  // Reading a bad index gives a zero vector instead of failing.
  EXPECT_EQ(line.getPosition(-1), glm::vec3(0.0f));
  // Growing from 2 to 4 fills indices 2 and 3 with the point at index 1.
  line.setPositionCount(4);  // new points repeat the last one
  EXPECT_EQ(line.getPosition(3), glm::vec3(1, 2, 3));
  line.setPositionCount(1);
  EXPECT_EQ(line.positions().size(), 1u);
  line.setColors(palette::kRed, palette::kBlue);
  // Halfway between two end colours is their plain average.
  glm::vec4 mid = line.colorGradient().evaluate(0.5f);
  EXPECT_NEAR(mid.r, (palette::kRed.r + palette::kBlue.r) * 0.5f, 1e-5f);
  EXPECT_EQ(line.colorGradient().evaluate(2.0f), palette::kBlue) << "held past the end";
}

// A renderer is listed only while its object is active and the component itself is enabled. The
// test turns off one condition at a time, so each is shown to be enough to remove it.
TEST_F(RenderComponents, RenderersRegisterWhileActiveAndEnabled) {
  RenderSystem& rs = world.addSystem<RenderSystem>();
  Object& o = world.createObject("o");
  MeshRenderer& mr = o.addComponent<MeshRenderer>();
  EXPECT_EQ(rs.meshRenderers().items().size(), 1u);
  o.setActive(false);
  EXPECT_TRUE(rs.meshRenderers().items().empty());
  o.setActive(true);
  mr.setEnabled(false);
  EXPECT_TRUE(rs.meshRenderers().items().empty());
  mr.setEnabled(true);
  Object& copy = world.instantiate(o);
  EXPECT_EQ(rs.meshRenderers().items().size(), 2u);
  // Takes effect at once, with no world step in between. The entry left must be the original's.
  world.destroyImmediate(copy);
  ASSERT_EQ(rs.meshRenderers().items().size(), 1u);
  EXPECT_EQ(rs.meshRenderers().items()[0], &mr);
}
