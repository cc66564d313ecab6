/*
 * Draws up to kTargets different parts the first time it is enabled and tells each its target
 * index, then turns the bomb by the finger's travel from one touch event to the next. chosen_
 * keeps a later enable from drawing again.
 */
#include "minigames/DefuseBomb_LevelManager/BombHolder.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "minigames/DefuseBomb_LevelManager/IBombItem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void BombHolder::onCloned(const platform::CloneMap& map) {
  for (auto& item : bombItems) map.remap(item);
}

void BombHolder::onEnable() {
  if (!chosen_) ChooseTargets();
}

void BombHolder::ChooseTargets() {
  chosen_ = true;
  // Each draw is among the parts not yet chosen, so a bomb with fewer parts than targets ends the choice
  // instead of drawing for ever.
  std::vector<IBombItem*> left;
  for (auto& item : bombItems) {
    // Empty references and repeats are dropped, so a part listed twice cannot fill two targets.
    if (item && std::find(left.begin(), left.end(), item.get()) == left.end()) left.push_back(item.get());
  }
  if (static_cast<int>(left.size()) < kTargets)
    platform::log::warning("Bomb " + object().name() + ": " + std::to_string(left.size()) + " parts for " +
                           std::to_string(kTargets) + " targets; every part is one");
  while (targets_ < kTargets && !left.empty()) {
    const size_t pick = static_cast<size_t>(world().random().range(0, static_cast<int>(left.size())));
    IBombItem* item = left[pick];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    // Passed before the count goes up, so the parts get 0, 1 and 2 in draw order.
    item->ItemSelected(targets_);
    platform::trace::emit("bomb_target", {{"index", targets_}, {"part", item->object().name()}});
    ++targets_;
  }
}

void BombHolder::onUpdate() {
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!touch) return;
  if (touch->phase == platform::TouchPhase::Began) {
    // Without this the first move would be measured from where the last drag ended, and the bomb
    // would jump.
    lastPos = touch->position;
    return;
  }
  if (touch->phase != platform::TouchPhase::Moved) return;
  currentPos = touch->position;
  direction = currentPos - lastPos;
  platform::Transform& t = transform();
  const glm::quat yaw = glm::angleAxis(glm::radians(-direction.x), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat pitch = glm::angleAxis(glm::radians(-direction.y), glm::vec3(1.0f, 0.0f, 0.0f));
  // Multiplied on the right, so the turns are about the bomb's own axes.
  t.setLocalRotation(t.localRotation() * yaw * pitch);
  lastPos = currentPos;
}
