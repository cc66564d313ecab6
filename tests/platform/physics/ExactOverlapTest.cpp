// Triggers report the overlap of the true shapes (not their padded bounds), and shapes follow later
// scale changes of their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "PhysicsScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

using namespace physics_test;

namespace {

constexpr float kTolerance = 2e-3f;  // a few mm either side of the true boundary may go either way

// Distance between an axis-aligned box and a point, zero inside.
float boxDistance(glm::vec3 centre, glm::vec3 half, glm::vec3 p) {
  const glm::vec3 d = glm::max(glm::abs(p - centre) - half, glm::vec3(0.0f));
  return glm::length(d);
}

// Distance between two axis-aligned boxes, zero when they overlap.
float boxBoxDistance(glm::vec3 ca, glm::vec3 ha, glm::vec3 cb, glm::vec3 hb) {
  const glm::vec3 d = glm::max(glm::abs(ca - cb) - ha - hb, glm::vec3(0.0f));
  return glm::length(d);
}

struct Zone {
  const char* tag;
  glm::vec3 centre;
  glm::vec3 size;
};

struct Slide {
  const char* what;
  bool sphereNeedle;  // else a small box
  float needleSize;   // radius, or edge of the box
  glm::vec3 from, to;
  float gap;               // between the two zones along x
  glm::vec3 centre{0.0f};  // of the needle's collider on its object
};

}  // namespace

TEST(ExactOverlap, SmallTriggerSlidingAcrossTwoZonesTouchesExactlyWhatItOverlaps) {
  const Slide slides[] = {
      {"sphere across touching zones", true, 0.05f, {-0.4f, 0, 0}, {1.6f, 0, 0}, 0.0f},
      {"sphere back across a gap", true, 0.05f, {1.6f, 0.1f, 0}, {-0.4f, 0.1f, 0}, 0.15f},
      {"sphere along the top edge", true, 0.05f, {-0.4f, 0.5f, 0}, {1.6f, 0.53f, 0.2f}, 0.0f},
      {"sphere out through the top", true, 0.05f, {-0.2f, 0.3f, 0}, {-0.2f, 0.7f, 0}, 0.0f},
      {"box across touching zones", false, 0.1f, {-0.4f, 0, 0}, {1.6f, 0, 0}, 0.0f},
      {"box across a gap", false, 0.2f, {1.6f, 0.2f, 0.1f}, {-0.4f, 0.2f, 0.1f}, 0.3f},
      {"box along the top face", false, 0.1f, {-0.4f, 0.54f, 0}, {1.6f, 0.54f, 0}, 0.05f},
      {"box along the top edge", false, 0.1f, {-0.4f, 0.54f, 0.5f}, {1.6f, 0.56f, 0.5f}, 0.0f},
      {"off-centre sphere", true, 0.05f, {-0.6f, 0, 0}, {1.4f, 0, 0}, 0.1f, {0.2f, 0, 0}},
      {"off-centre box", false, 0.1f, {-0.6f, 0, 0}, {1.4f, 0, 0}, 0.1f, {0.2f, 0, 0}},
  };
  for (const Slide& slide : slides) {
    SCOPED_TRACE(slide.what);
    PhysicsScene s;
    const Zone zones[2] = {{"left", {-0.5f, 0, 0}, {1, 1, 1}},
                           {"right", {0.5f + slide.gap, 0, 0}, {1, 1, 1}}};
    for (const Zone& z : zones) {
      Object& o = s.world.createObject(z.tag);
      o.setTag(z.tag);
      o.transform().setPosition(z.centre);
      o.addComponent<BoxCollider>().setSize(z.size);
    }
    Object& needle = s.world.createObject("needle");
    needle.transform().setPosition(slide.from);
    needle.addComponent<Rigidbody>().setIsKinematic(true);
    if (slide.sphereNeedle) {
      auto& c = needle.addComponent<SphereCollider>();
      c.setRadius(slide.needleSize);
      c.setCenter(slide.centre);
      c.setIsTrigger(true);
    } else {
      auto& c = needle.addComponent<BoxCollider>();
      c.setSize(glm::vec3(slide.needleSize));
      c.setCenter(slide.centre);
      c.setIsTrigger(true);
    }
    needle.addComponent<ContactLog>(&s.log);

    std::set<std::string> touching;  // from the hooks: enter adds, exit removes, stay must be known
    constexpr int kSteps = 200;
    for (int i = 0; i <= kSteps; ++i) {
      const glm::vec3 origin = glm::mix(slide.from, slide.to, static_cast<float>(i) / kSteps);
      needle.transform().setPosition(origin);
      const glm::vec3 at = origin + slide.centre;
      s.log.clear();
      s.steps(1);
      for (const std::string& line : s.log) {
        if (line.rfind("needle ", 0) != 0) continue;
        const std::string zone = line.substr(line.rfind(' ') + 1);
        if (line.find("triggerEnter") != std::string::npos) touching.insert(zone);
        if (line.find("triggerExit") != std::string::npos) touching.erase(zone);
        if (line.find("triggerStay") != std::string::npos) {
          EXPECT_TRUE(touching.count(zone)) << "stay without enter at step " << i;
        }
      }
      for (const Zone& z : zones) {
        const float gap = slide.sphereNeedle ? boxDistance(z.centre, z.size * 0.5f, at) - slide.needleSize
                                             : boxBoxDistance(z.centre, z.size * 0.5f, at,
                                                              glm::vec3(slide.needleSize * 0.5f));
        if (std::abs(gap) < kTolerance) continue;  // on the boundary: either answer is right
        const std::string name = std::string(z.tag) + "(" + z.tag + ")";
        EXPECT_EQ(touching.count(name) == 1, gap < 0.0f)
            << z.tag << " at step " << i << ", needle at (" << at.x << ", " << at.y << ", " << at.z
            << "), true gap " << gap;
      }
    }
  }
}

namespace {

enum class Holder { Static, TriggerOnKinematic, ChildOfDynamic };
enum class Shape { Box, Sphere, Capsule, Hull };

}  // namespace

// Every unit shape is hit at x = 0.5 times its scale along x; a sphere and a capsule's round side take
// their largest scale axis, and at zero scale nothing is left to hit.
TEST(FollowScale, ShapesTakeTheirObjectsWorldScaleAtTheNextStep) {
  const Holder holders[] = {Holder::Static, Holder::TriggerOnKinematic, Holder::ChildOfDynamic};
  const Shape shapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Hull};
  const struct {
    glm::vec3 scale;
    float surfaceX;  // < 0: a miss
    float sphereX;   // where a sphere differs
  } scales[] = {{glm::vec3(2.0f), 1.0f, 1.0f},   {{3, 1, 1}, 1.5f, 1.5f},   {{1, 3, 1}, 0.5f, 1.5f},
                {glm::vec3(0.0f), -1.0f, -1.0f}, {{1, 0, 1}, -1.0f, -1.0f}, {glm::vec3(1.0f), 0.5f, 0.5f}};
  for (Holder holder : holders) {
    for (Shape shape : shapes) {
      SCOPED_TRACE(testing::Message()
                   << "holder " << static_cast<int>(holder) << " shape " << static_cast<int>(shape));
      PhysicsScene s;
      s.physics.setGravity({0, 0, 0});
      Object& parent = s.world.createObject("parent");
      if (holder == Holder::ChildOfDynamic) parent.addComponent<Rigidbody>();
      Object& thing = s.world.createObject("thing", &parent);
      if (holder == Holder::TriggerOnKinematic) thing.addComponent<Rigidbody>().setIsKinematic(true);
      Collider* c = nullptr;
      switch (shape) {
        case Shape::Box:
          c = &thing.addComponent<BoxCollider>();
          break;
        case Shape::Sphere:
          c = &thing.addComponent<SphereCollider>();
          break;
        case Shape::Capsule: {
          auto& capsule = thing.addComponent<CapsuleCollider>();
          capsule.setRadius(0.5f);
          capsule.setHeight(1.0f);
          c = &capsule;
          break;
        }
        case Shape::Hull: {
          std::vector<glm::vec3> cube;
          for (int i = 0; i < 8; ++i)
            cube.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
          auto& mesh = thing.addComponent<MeshCollider>();
          mesh.setVertices(cube);
          c = &mesh;
          break;
        }
      }
      c->setIsTrigger(holder == Holder::TriggerOnKinematic);
      s.steps(1);
      for (const auto& sc : scales) {
        SCOPED_TRACE(testing::Message() << "scale " << sc.scale.x << " " << sc.scale.y << " " << sc.scale.z);
        parent.transform().setLocalScale(sc.scale);
        s.steps(1);
        auto hit = s.physics.raycast(Ray{{10, 0, 0}, {-1, 0, 0}});
        const float want = shape == Shape::Sphere ? sc.sphereX : sc.surfaceX;
        ASSERT_EQ(hit.has_value(), want > 0.0f);
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c);
        EXPECT_NEAR(hit->point.x, want, shape == Shape::Hull ? 1e-2f : 2e-3f) << "hulls keep a 5 mm margin";
        EXPECT_TRUE(std::isfinite(c->bounds().min.x + c->bounds().max.y));
      }
    }
  }
}

// A zone that grows into a resting needle starts touching it once it truly reaches it, and ends the
// touch when it shrinks back to nothing.
TEST(FollowScale, GrowingZoneReachesANeedleAndLetsGoAtZeroScale) {
  PhysicsScene s;
  Object& gauge = s.world.createObject("gauge");
  gauge.transform().setLocalScale(glm::vec3(0.0f));
  Object& zone = s.world.createObject("zone", &gauge);
  zone.setTag("green");
  zone.transform().setLocalPosition({1, 0, 0});
  zone.addComponent<BoxCollider>();
  Object& needle = s.body("needle", Kind::Kinematic, {1.8f, 0, 0}, true, true);
  needle.getComponent<SphereCollider>()->setRadius(0.05f);
  // The zone spans scale/2 to 3 scale/2 along x; the needle reaches down to 1.75.
  const struct {
    float scale;
    const char* want;  // the needle's last hook this step, "" for none
  } steps[] = {{0.0f, ""},
               {1.1f, ""},
               {1.2f, "needle triggerEnter zone(green)"},
               {2.0f, "needle triggerStay zone(green)"},
               {0.0f, "needle triggerExit zone(green)"},
               {0.0f, ""}};
  for (const auto& st : steps) {
    SCOPED_TRACE(st.scale);
    gauge.transform().setLocalScale(glm::vec3(st.scale));
    s.log.clear();
    s.steps(1);
    std::string last;
    for (const std::string& l : s.log) {
      if (l.rfind("needle ", 0) == 0) last = l;
    }
    EXPECT_EQ(last, st.want);
  }
}
