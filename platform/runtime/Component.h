#pragma once
// Base of every component. The engine calls the hooks in the order documented in README.md; a
// component never calls its own hooks. Declare a component with PRECINCT_COMPONENT(ClassName).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace platform {

class Object;
class Transform;
class World;
class CloneMap;

// Contact and pointer payloads are defined by the physics and UI layers.
struct Collision;
class Collider;
struct Collision2D;
class Collider2D;

// A pointer (finger or mouse) event delivered to the object under it.
struct PointerEvent {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
  glm::vec2 delta{0.0f};          // since the previous event of this press
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec3 worldPoint{0.0f};     // hit point on a 3D collider, when there is one
};

class Component : public Referenceable {
 public:
  Component() = default;
  Component(const Component& other) : Referenceable(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual const char* typeName() const = 0;
  // A copy for World::instantiate; null when the type cannot be copied.
  virtual std::unique_ptr<Component> clone() const = 0;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }
  bool started() const { return started_; }
  // onEnable has reached it (and no onDisable since): false for one switched on but not yet told.
  bool enableDelivered() const { return enableSent_; }

  // Timed routines owned by this component (they end with its object's deactivation or destruction).
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Scheduled calls by name, on scaled time.
  void invoke(const std::string& name, float delay, std::function<void()> fn);
  void invokeRepeating(const std::string& name, float delay, float interval, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  // Lifecycle hooks.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // After World::instantiate copied this component: remap references into the copied hierarchy.
  virtual void onCloned(const CloneMap&) {}

  // Contacts reach every component of both objects, disabled ones included.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}

  // Pointer events on this object's collider or UI element.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;   // destruction requested; gone at the end of the frame
  bool enableSent_ = false;  // onEnable delivered and not yet matched by onDisable
  bool startQueued_ = false;
};

template <class T>
std::unique_ptr<Component> cloneComponent(const T& self) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(self);
  } else {
    return nullptr;
  }
}

}  // namespace platform

#define PRECINCT_COMPONENT(T)                                     \
 public:                                                          \
  const char* typeName() const override { return #T; }            \
  std::unique_ptr<::platform::Component> clone() const override { \
    return ::platform::cloneComponent<T>(*this);                  \
  }                                                               \
                                                                  \
 private:
