/*
 * Keeps an object's place in the hierarchy, its activity, its scene and its components. Links run
 * both ways, parent_ up and children_ down, and setParent and detachFromParent change both
 * together. The World is told when a change alters whether the object is active in the hierarchy,
 * and when a component is attached.
 */
#include "platform/runtime/Object.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace platform {

Object::Object(World& world, std::string name, SceneHandle scene)
    : world_(&world), name_(std::move(name)), scene_(scene), transform_(*this) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::warning("Layer " + std::to_string(layer) + " out of range 0-31 on " + name_);
    return;
  }
  layer_ = layer;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive ancestor the flag is stored, but nothing changes in effect, so the World is
  // not told.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (parentActive && !destroyed_) world_->activationChanged(*this, active);
}

void Object::markSurviveSceneChange() {
  if (parent_) {
    log::warning("Only root objects can survive scene changes: " + name_);
    return;
  }
  survive_ = true;
  scene_ = world_->scenes().survivorsScene();
  // Moves the whole subtree to the new scene with an explicit stack. Only the root gets survive_.
  std::vector<Object*> stack(children_.begin(), children_.end());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->scene_ = scene_;
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
}

void Object::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent. Meeting this object, which includes being its own parent, would
  // close a loop that activeInHierarchy could never leave.
  for (Object* p = parent; p; p = p->parent_) {
    if (p == this) {
      log::warning("Cannot parent " + name_ + " under its own descendant");
      return;
    }
  }
  // The world pose and activity must be read before relinking, as they depend on the old parent.
  const glm::vec3 pos = transform_.position();
  const glm::quat rot = transform_.rotation();
  const glm::vec3 scale = transform_.lossyScale();
  const bool wasActive = activeInHierarchy();

  detachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    if (scene_ != parent->scene_) {
      std::vector<Object*> stack{this};
      while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene_ = parent->scene_;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
      }
    }
  }
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    const glm::vec3 ps = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale: world scale 6 under a parent of 2 gives a local 3. A zero
    // parent axis keeps the world value to avoid dividing by zero.
    transform_.setLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                                       ps.y != 0 ? scale.y / ps.y : scale.y,
                                       ps.z != 0 ? scale.z / ps.z : scale.z));
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !destroyed_) world_->activationChanged(*this, nowActive);
}

Object* Object::findChild(std::string_view name) const {
  for (Object* c : children_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

// Tests each child before its subtree, so a deep match under the first child wins over a direct
// second child.
Object* Object::findDescendant(std::string_view name) const {
  for (Object* c : children_) {
    if (c->name_ == name) return c;
    if (Object* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

void Object::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set and the component stored before the World hears of it, so it can already be
  // reached through its object.
  c.object_ = this;
  components_.push_back(std::move(component));
  world_->componentAttached(c);
}

}  // namespace platform
