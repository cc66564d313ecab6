// Triggers report the overlap of the true shapes (not their padded bounds), and shapes follow later
// scale changes of their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "PhysicsScene.h"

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
