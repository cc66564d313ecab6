// The scene utilities on real objects: the screen's bottom edge catches a falling body, the pickers'
// empty lists and re-enables, the clip plane's shared material against the scroller's own instance,
// and the rotators' timing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "scene/ClippingPlane.h"
#include "scene/RandomImage.h"
#include "scene/RandomMesh.h"
#include "scene/RandomRotation.h"
#include "scene/RandomSprite.h"
#include "scene/RandomText.h"
#include "scene/Rotate.h"
#include "scene/ScreenEdgeColliders.h"
#include "scene/TextureOffsetAnim.h"

using namespace platform;

namespace {

// Every step in these tests lasts this long, so a frame count converts straight to game time: 60
// steps make one second, 120 two, 150 two and a half.
constexpr float kFrame = 1.0f / 60.0f;

// Builds one world per test with a chosen seed, so the random pickers draw from a fixed starting
// point. The screen size and the physics system are in place before a test creates its first
// object. physics_ is a plain pointer to the system added to world_, so it must not be used after
// the world is gone.
class SceneWorld {
 public:
  explicit SceneWorld(uint64_t seed = 7) {
    log::setStderrEnabled(false);
    WorldDef def;
    def.seed = seed;
    world_ = std::make_unique<World>(def);
    world_->input().setScreenSize({540.0f, 960.0f});
    physics_ = &world_->addSystem<PhysicsSystem>();
  }
  World& world() { return *world_; }
  PhysicsSystem& physics() { return *physics_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->step(kFrame);
  }
  // Can be called at any point of a test, which lets one test create the camera before the
  // component that needs it and another test after it.
  Camera& camera(const glm::vec3& at) {
    Object& o = world_->createObject("Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(at);
    Camera& c = o.addComponent<Camera>();
    c.setOrthographic(true);
    c.setOrthographicSize(5.0f);
    return c;
  }

 private:
  std::unique_ptr<World> world_;
  PhysicsSystem* physics_ = nullptr;
};

// Counts the error lines of the whole capture, whoever logged them, so an unrelated error raised
// while the capture is alive changes the result too.
int errorLines(const LogCapture& log) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.level == LogLevel::Error ? 1 : 0;
  return n;
}

// Sits on the falling body and notes the tag of the trigger it enters. Each entry overwrites the
// one before, so only the latest tag is kept.
class EndToucher : public Component {
  PRECINCT_COMPONENT(EndToucher)
 public:
  std::string touchedTag;
  void onTriggerEnter2D(Collider2D& other) override { touchedTag = other.object().tag(); }
};

}  // namespace

TEST(ScreenEdgeColliders, BuildsTheBottomEdgeTriggerThatAFallingBodyTouches) {
  SceneWorld s;
  // The camera has to exist before the component is added, because the edge is looked up below
  // without a step in between. It stands off the origin in x and y, so an edge laid out around the
  // origin would miss the expected points.
  Camera& camera = s.camera({1.0f, 2.0f, -10.0f});
  Object& holder = s.world().createObject("Edges");
  holder.addComponent<ScreenEdgeColliders>();
  Object* edge = holder.findChild(ScreenEdgeColliders::kEdgeName);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->tag(), "end");
  auto* line = edge->getComponent<EdgeCollider2D>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isTrigger());
  // The expected ends come from the camera itself: the line runs level from the bottom left corner
  // to the right side, so its second point takes x from the top right corner and y from the bottom
  // left one.
  const glm::vec3 bottomLeft = camera.viewportToWorldPoint({0, 0, camera.nearClipPlane()});
  const glm::vec3 topRight = camera.viewportToWorldPoint({1, 1, camera.nearClipPlane()});
  ASSERT_EQ(line->points().size(), 2u);
  EXPECT_NEAR(line->points()[0].x, bottomLeft.x, 1e-4f);
  EXPECT_NEAR(line->points()[0].y, bottomLeft.y, 1e-4f);
  EXPECT_NEAR(line->points()[1].x, topRight.x, 1e-4f);
  EXPECT_NEAR(line->points()[1].y, bottomLeft.y, 1e-4f);

  Object& faller = s.world().createObject("Faller");
  // Shares the camera's x of 1, so it drops towards the middle of the edge rather than past one
  // end.
  faller.transform().setPosition({1.0f, 0.0f, 0.0f});
  faller.addComponent<Rigidbody2D>();
  faller.addComponent<BoxCollider2D>().setSize({0.3f, 0.3f});
  auto& toucher = faller.addComponent<EndToucher>();
  s.step(150);  // well past the 7 units to the edge under gravity
  EXPECT_EQ(toucher.touchedTag, "end");
}

TEST(ScreenEdgeColliders, WithoutACameraAtCreationBuildsOnceOneIsThere) {
  SceneWorld s;
  Object& holder = s.world().createObject("Edges");
  holder.addComponent<ScreenEdgeColliders>();
  EXPECT_EQ(holder.findChild(ScreenEdgeColliders::kEdgeName), nullptr);
  s.camera({0.0f, 0.0f, -10.0f});
  s.step(2);
  // Checks the number of children, not just that the edge is there, so a second edge built on a
  // later step would fail here.
  EXPECT_EQ(holder.children().size(), 1u);
}

// Every picker with an empty list: one error line however often it picks, and its target left alone.
TEST(RandomPickers, AnEmptyListLogsOnceAndPicksNothing) {
  SceneWorld s;
  LogCapture log;
  Object& o = s.world().createObject("Picker");
  o.setActive(false);  // wired before its first enable, as a scene builds it
  auto& renderer =
      o.addComponent<MeshRenderer>(Mesh::create(meshgen::cube(glm::vec3(1.0f))), Material::create({}));
  // Taken before the picker is added, to compare by identity at the end.
  const auto mesh = renderer.mesh();
  o.addComponent<RandomMesh>();
  auto& sprite = o.addComponent<SpriteRenderer>();
  o.addComponent<RandomSprite>().image = &sprite;
  auto& label = o.addComponent<Label>();
  label.setText("kept");
  auto& text = o.addComponent<RandomText>();
  text.text = &label;
  // The data object is present but holds no phrases, so the text picker meets an empty list rather
  // than missing data.
  text.textEffectData = std::make_shared<TextEffectData>();
  o.setActive(true);
  s.step(2);
  const int first = errorLines(log);
  EXPECT_EQ(first, 3);  // the mesh, the sprite, the text: each once
  // Each round gives the pickers both a fresh enable and a step, so a repeated message would show
  // up from either.
  for (int i = 0; i < 3; ++i) {
    o.setActive(false);
    o.setActive(true);
    s.step();
  }
  EXPECT_EQ(errorLines(log), first);
  EXPECT_EQ(renderer.mesh(), mesh);
  EXPECT_EQ(label.text(), "kept");
}

TEST(RandomPickers, OnEnablePickersDrawAgainOnEveryReEnableAndFirstActiveOnesOnce) {
  SceneWorld s;
  Object& o = s.world().createObject("Person");
  std::vector<std::string> phrases;
  for (int i = 0; i < 12; ++i) phrases.push_back("phrase " + std::to_string(i));
  auto& label = o.addComponent<Label>();
  auto& text = o.addComponent<RandomText>();
  text.text = &label;
  text.textEffectData = std::make_shared<TextEffectData>(TextEffectData{phrases});
  // Starts without a mesh, so a mesh found after the first step must have been picked.
  auto& renderer = o.addComponent<MeshRenderer>(nullptr, Material::create({}));
  auto& meshes = o.addComponent<RandomMesh>();
  // The cubes are equal in shape but separate objects, so comparing pointers tells which one was
  // picked. The list is filled after the component was added to an active object, so the pick has
  // to wait for the step below.
  for (int i = 0; i < 12; ++i) meshes.meshes.push_back(Mesh::create(meshgen::cube(glm::vec3(1.0f))));
  s.step();
  const auto firstMesh = renderer.mesh();
  ASSERT_NE(firstMesh, nullptr);
  std::set<std::string> shown{label.text()};
  for (int i = 0; i < 20; ++i) {
    o.setActive(false);
    o.setActive(true);
    s.step();
    shown.insert(label.text());
  }
  EXPECT_GT(shown.size(), 4u);  // 21 draws of 12 phrases
  // All 20 re-enables must leave the mesh alone, while the phrases above had to vary.
  EXPECT_EQ(renderer.mesh(), firstMesh);
}

TEST(ClippingPlane, ChangesTheSharedMaterialSoEveryUserIsClipped) {
  SceneWorld s;
  auto shared = Material::create({.shader = MaterialShader::ClipPlane});
  auto cube = Mesh::create(meshgen::cube(glm::vec3(1.0f)));
  auto& a = s.world().createObject("A").addComponent<MeshRenderer>(cube, shared);
  auto& b = s.world().createObject("B").addComponent<MeshRenderer>(cube, shared);
  Object& plane = s.world().createObject("Plane");
  plane.transform().setPosition({0.0f, 0.5f, 2.0f});
  plane.transform().setEulerAngles({0.0f, 0.0f, 90.0f});
  // Only the first renderer is listed. The second is checked below, and it can see the plane only
  // through the material both share.
  plane.addComponent<ClippingPlane>().renderers = {&a};
  s.step();
  const glm::vec4 normal(plane.transform().up(), 0.0f);
  EXPECT_EQ(b.sharedMaterial()->planePosition(), glm::vec4(0.0f, 0.5f, 2.0f, 0.0f));
  EXPECT_LT(glm::distance(b.sharedMaterial()->planeNormal(), normal), 1e-5f);
  EXPECT_FALSE(a.hasOwnMaterial());
}

TEST(ClippingPlane, FollowingGravityTurnsOntoTheSlopeBelow) {
  SceneWorld s;
  Object& slope = s.world().createObject("Slope");
  slope.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
  slope.addComponent<BoxCollider>().setSize({10.0f, 0.2f, 10.0f});
  Object& plane = s.world().createObject("Plane");
  // The plane starts level, 30 degrees off the slope. The two up vectors are then about 0.52
  // apart, far beyond the tolerance below, so the check cannot pass without a turn.
  plane.transform().setPosition({0.0f, 3.0f, 0.0f});
  plane.addComponent<ClippingPlane>().followGravity = true;
  s.step(2);
  EXPECT_LT(glm::distance(plane.transform().up(), slope.transform().up()), 1e-3f);
}

TEST(TextureOffsetAnim, ScrollsOnlyItsOwnMaterialInstance) {
  SceneWorld s;
  auto shared = Material::create({});
  auto quad = Mesh::create(meshgen::quad({1.0f, 1.0f}));
  auto& road = s.world().createObject("Road").addComponent<MeshRenderer>(quad, shared);
  auto& other = s.world().createObject("Other").addComponent<MeshRenderer>(quad, shared);
  auto& scroll = road.object().addComponent<TextureOffsetAnim>();
  // 0.3 a second over 60 steps, one second, gives an offset of 0.3.
  scroll.speed = {0.3f, 0.0f};
  s.step(60);
  EXPECT_NEAR(road.material().mainTextureOffset().x, 0.3f, 1e-3f);
  EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0.0f));
  EXPECT_FALSE(other.hasOwnMaterial());
}

TEST(Rotators, RotateTurnsAboutItsLocalAxisAndRandomRotationArrivesInTwoSeconds) {
  SceneWorld s;
  Object& fan = s.world().createObject("Fan");
  fan.transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // its local up now points along world -z
  auto& rotate = fan.addComponent<Rotate>();
  rotate.speed = 90.0f;
  Object& prop = s.world().createObject("Prop");
  auto& drift = prop.addComponent<RandomRotation>();
  const glm::vec3 up = fan.transform().up();
  s.step(120);                                                // 180 degrees
  EXPECT_LT(glm::distance(fan.transform().up(), up), 1e-3f);  // spinning about its own up keeps it
  // The first tilt is about x and leaves right along +x, so a half turn must flip it to -x. The
  // check on up proves the axis, this one the amount: 90 degrees a second for 2 seconds.
  EXPECT_LT(glm::distance(fan.transform().right(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1e-3f);
  const glm::quat target = drift.RandomRot;
  // A quaternion and its negative are the same rotation, hence the absolute value. The limit of
  // 1e-4 allows about 1.6 degrees between the two rotations.
  EXPECT_LT(1.0f - std::abs(glm::dot(prop.transform().rotation(), target)), 1e-4f);  // 2 s: there
}
