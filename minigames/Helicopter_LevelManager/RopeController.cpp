/*
 * Builds a chain of sprung fragments once, then steers its ends and redraws it as a curve. onStart
 * creates the fragments and sizes the buffers that onLateUpdate fills by index. onUpdate moves the
 * held fragments and leaves the free ones to physics. If onStart gives up, the fragment list stays
 * empty and both update methods return at once.
 */
#include "minigames/Helicopter_LevelManager/RopeController.h"

#include <algorithm>

#include "minigames/Helicopter_LevelManager/CatmullRomSpline.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace {

platform::Rigidbody* bodyOf(const platform::Ref<platform::Object>& o) {
  return o ? o->getComponent<platform::Rigidbody>() : nullptr;
}

}  // namespace

void RopeController::onStart() {
  const platform::Object* original = fragmentTemplate.get();
  if (!original || fragmentCount <= 0) {
    platform::log::warning("Rope: no fragment template or no fragments; nothing hangs");
    return;
  }
  activeFragmentCount = static_cast<float>(fragmentCount);
  const glm::vec3 root = transform().position();
  fragments.clear();
  for (int i = 0; i < fragmentCount; ++i) {
    platform::Object& piece = world().instantiate(*original);
    // Fragments start spaced along `interval`: with 0.25 on z, fragment 3 starts 0.75 from the
    // root.
    piece.transform().setPosition(root + static_cast<float>(i) * interval);
    piece.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    piece.setParent(&object(), true);
    // Tied before it wakes, so the joint's rest length is measured to the fragment before it.
    if (i > 0) {
      if (platform::SpringJoint* joint = piece.getComponent<platform::SpringJoint>())
        joint->setConnectedBody(bodyOf(fragments.back()));
    }
    piece.setActive(true);
    fragments.push_back(&piece);
  }
  // Kinematic, so the springs and gravity cannot drag it off the anchor that onUpdate sets.
  if (platform::Rigidbody* first = bodyOf(fragments.front())) first->setIsKinematic(true);
  if (platform::Rigidbody* last = bodyOf(fragments.back()); last && endTarget) last->setIsKinematic(true);
  line_ = object().getComponent<platform::LineRenderer>();
  // Each gap between neighbours gets splineFactor steps, plus one closing point: 80 fragments at
  // factor 4 give 4 * 79 + 1 = 317 points.
  const int points = splineFactor * (fragmentCount - 1) + 1;
  if (platform::LineRenderer* line = line_.get()) line->setPositionCount(points);
  points_.assign(static_cast<size_t>(points), glm::vec3(0.0f));
  xPositions.assign(static_cast<size_t>(fragmentCount), 0.0f);
  yPositions = zPositions = xPositions;
}

void RopeController::onUpdate() {
  if (fragments.empty()) return;
  const glm::vec3 anchor = target ? target->transform().position() : transform().position();
  fragments.front()->transform().setPosition(anchor);
  // A lone fragment is both first and last; the size check keeps it at the anchor.
  if (endTarget && fragments.size() > 1)
    fragments.back()->transform().setPosition(endTarget->transform().position());
  if (!isupdate) return;
  platform::Input& input = world().input();
  const float axis =
      (input.getKey(platform::Key::Up) ? 1.0f : 0.0f) - (input.getKey(platform::Key::Down) ? 1.0f : 0.0f);
  // Frame time makes the rate independent of frame rate: full axis over 0.02 s changes the count
  // by 0.4, which is why it is a float.
  activeFragmentCount = std::clamp(activeFragmentCount + axis * kPayOutPerSecond * world().time().deltaTime,
                                   0.0f, static_cast<float>(fragmentCount));
  for (int j = 0; j < fragmentCount; ++j) {
    platform::Object* piece = fragments[static_cast<size_t>(j)].get();
    platform::Rigidbody* body = bodyOf(fragments[static_cast<size_t>(j)]);
    if (!piece || !body) continue;
    // Fragments are taken in from the anchor's end: with 80 in all and 77.5 paid out, 2.5 are in,
    // so 0, 1 and 2 are held and 3 hangs free. Fragment 0 is held even at full length.
    const bool in = takenIn(j, fragmentCount, activeFragmentCount);
    // Taken-in fragments wait at the anchor, not at the world's origin, so paying out starts there.
    if (in) piece->transform().setPosition(anchor);
    if (body->isKinematic() != in) body->setIsKinematic(in);
  }
}

void RopeController::onLateUpdate() {
  if (fragments.empty()) return;
  for (size_t i = 0; i < fragments.size(); ++i) {
    const glm::vec3 p = fragments[i] ? fragments[i]->transform().position() : glm::vec3(0.0f);
    xPositions[i] = p.x, yPositions[i] = p.y, zPositions[i] = p.z;
  }
  const CatmullRomSpline splineX(xPositions), splineY(yPositions), splineZ(zPositions);
  const float factor = static_cast<float>(splineFactor);
  for (size_t k = 0; k < points_.size(); ++k) {
    // Measured in fragments: at factor 4, point 6 lies at 1.5, midway between fragments 1 and 2,
    // and point 316 at 79, the last fragment.
    const float at = static_cast<float>(k) / factor;
    points_[k] = {splineX.GetValue(at), splineY.GetValue(at), splineZ.GetValue(at)};
  }
  if (platform::LineRenderer* line = line_.get()) line->setPositions(points_);
}
