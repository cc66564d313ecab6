#pragma once
// Drives its object through a list of points at a constant speed, turning toward each next point on
// the ground (a flat heading) at a turn rate, and reports the end of the points. A point counts as
// reached within `arriveEpsilon`; the move lands exactly on a point within reach, so it is reached.
// A path of fewer than two points has no segment: it ends at once.
//   follower.def.onPathEnd = [this](PathFollower&) { ReturnToStart(); };
//   follower.followLine();  // the points of def.line, as drawn

#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/render/LineRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class PathFollower;

struct PathFollowerDef {
  platform::Ref<platform::LineRenderer> line;  // the drawn path followLine() takes its points from
  float speed = 2.0f;                          // metres a second
  float turnSpeed = 5.0f;                      // degrees a second
  float arriveEpsilon = 0.00001f;              // metres
  bool keepHeight = false;  // drive every point at the object's height instead of the point's
  std::function<void(PathFollower&)> onPathEnd;  // the last point reached, or a path without a segment
};

class PathFollower : public platform::Component {
  PRECINCT_COMPONENT(PathFollower)
 public:
  PathFollowerDef def;

  PathFollower() = default;
  explicit PathFollower(PathFollowerDef d) : def(std::move(d)) {}

  // Starts over on these points from where the object stands (the first point is where the path began).
  void follow(std::vector<glm::vec3> points);
  void followLine();
  void stop() { moving_ = false; }
  bool moving() const { return moving_; }

  const std::vector<glm::vec3>& wayPoints() const { return wayPoints_; }
  int currentPointIndex() const { return index_; }
  const glm::vec3& currentPoint() const { return currentPoint_; }
  const glm::vec3& nextPoint() const { return nextPoint_; }
  const glm::quat& nextRotation() const { return nextRotation_; }

  void onUpdate() override;

 private:
  void aimAt(size_t index);
  void end();

  std::vector<glm::vec3> wayPoints_;
  int index_ = 0;
  glm::vec3 currentPoint_{0.0f};
  glm::vec3 nextPoint_{0.0f};
  glm::quat nextRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool moving_ = false;
};
