/*
 * Walks a point list one segment at a time. follow() stores the points and aimAt() caches the
 * segment's target and heading, which onUpdate() steps toward until the target is reached; then
 * the next segment is aimed at, or end() reports.
 */
#include "minigames/kit/PathFollower.h"

#include <glm/geometric.hpp>

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void PathFollower::follow(std::vector<glm::vec3> points) {
  wayPoints_ = std::move(points);
  index_ = 0;
  if (wayPoints_.size() < 2) {
    end();
    return;
  }
  moving_ = true;
  aimAt(0);
}

void PathFollower::followLine() { follow(def.line ? def.line->positions() : std::vector<glm::vec3>{}); }

void PathFollower::aimAt(size_t index) {
  currentPoint_ = wayPoints_[index];
  nextPoint_ = wayPoints_[index + 1];
  if (def.keepHeight) {
    const float height = transform().position().y;
    currentPoint_.y = height;
    nextPoint_.y = height;
  }
  // A car turns on the ground: the heading is flat, from where the object stands.
  glm::vec3 along = nextPoint_ - transform().position();
  along.y = 0.0f;
  // With no ground distance there is no direction to look in: the first segment keeps the object's
  // rotation, later ones the previous heading.
  if (glm::length(along) > 1e-6f)
    nextRotation_ = platform::lookRotation(along);
  else if (index == 0)
    nextRotation_ = transform().rotation();
}

void PathFollower::onUpdate() {
  if (!moving_) return;
  const float dt = world().time().deltaTime;
  platform::Transform& t = transform();
  t.setPosition(platform::moveTowards(t.position(), nextPoint_, def.speed * dt));
  t.setRotation(platform::rotateTowards(t.rotation(), nextRotation_, def.turnSpeed * dt));
  if (glm::distance(t.position(), nextPoint_) > def.arriveEpsilon) return;
  index_ += 1;
  // A segment needs a point after its start: with 3 points, index 1 still has one, index 2 ends
  // the path.
  if (index_ + 1 >= static_cast<int>(wayPoints_.size())) {
    end();
    return;
  }
  aimAt(static_cast<size_t>(index_));
}

void PathFollower::end() {
  // Cleared before the callback, so a follow() made inside it keeps moving.
  moving_ = false;
  if (def.onPathEnd) def.onPathEnd(*this);
}
