#pragma once
// A scene object: identity, activity, hierarchy, transform and components. Objects are created and
// destroyed through the World; destruction is deferred to the end of the frame.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace platform {

class World;

class Object : public Referenceable {
 public:
  Object(World& world, std::string name, SceneHandle scene);
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0–31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Kept through non-additive scene loads (moved to the survivors' scene); only for root objects.
  void markSurviveSceneChange();
  bool survivesSceneChange() const { return survive_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void setParent(Object* parent, bool worldPositionStays = true);
  Object* findChild(std::string_view name) const;       // direct children
  Object* findDescendant(std::string_view name) const;  // depth first, includes inactive

  SceneHandle scene() const { return scene_; }
  World& world() const { return *world_; }
  bool destroyed() const { return destroyed_; }

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) {
      if (T* t = getComponent<T>()) return t;
    }
    for (Object* child : children_) {
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) {  // appended in place: a kept list never allocates again
      for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
      }
    }
    for (Object* child : children_) child->getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class SceneManager;
  void attach(std::unique_ptr<Component> component);
  void detachFromParent();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool survive_ = false;
  bool destroyed_ = false;  // destruction requested
  bool finalized_ = false;  // hooks sent, memory about to go
  SceneHandle scene_;
  Transform transform_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
