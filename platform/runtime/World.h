#pragma once
// The engine instance. Owns every object and system; World::step runs one frame in the order
// documented in README.md. One World per run (tests make their own).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the full header is heavy; only the scene dump needs it

#include "platform/runtime/Input.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/ScheduledCalls.h"
#include "platform/runtime/System.h"
#include "platform/runtime/Time.h"

namespace platform {

struct WorldDef {
  uint64_t seed = 1;
  bool headless = true;
  glm::vec2 screenSize{1080.0f, 1920.0f};
};

// Maps originals to copies while World::instantiate copies a hierarchy.
class CloneMap {
 public:
  template <class T>
  void remap(Ref<T>& ref) const {
    if (T* target = ref.get()) ref = Ref<T>(static_cast<T*>(find(target)));
  }
  template <class T>
  void remap(T*& ptr) const {
    if (ptr) ptr = static_cast<T*>(find(ptr));
  }
  void add(const void* original, void* copy) { map_[original] = copy; }
  // The copy of original, or original itself when it lies outside the copied hierarchy.
  void* find(const void* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? const_cast<void*>(original) : it->second;
  }

 private:
  std::unordered_map<const void*, void*> map_;
};

class World {
 public:
  explicit World(const WorldDef& def = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects. Without a parent an object goes to the scene being built, else the active scene.
  Object& createObject(std::string name, Object* parent = nullptr);
  // Copies original with all descendants and components; the copy is active as the original is.
  Object& instantiate(const Object& original, Object* parent = nullptr);
  void destroy(Object& object);           // end of frame
  void destroy(Component& component);     // end of frame
  void destroyImmediate(Object& object);  // now; only outside frames (shutdown, tests)

  Object* find(std::string_view name) const;                     // first active object with that name
  std::vector<Object*> findWithTag(std::string_view tag) const;  // active ones
  Object* findMainCamera() const;  // active object tagged "MainCamera", the active scene's first
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (Object* o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  const std::vector<Object*>& objects() const { return objects_; }  // every live object, creation order
  std::vector<Object*> rootObjects(SceneHandle scene) const;

  // One frame of unscaledDt seconds (clamped to time().maximumDeltaTime).
  void step(float unscaledDt);
  bool inFrame() const { return inFrame_; }
  void render();  // systems' render pass

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  ScheduledCalls& scheduledCalls() { return calls_; }
  bool headless() const { return def_.headless; }

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systemIndex_[std::type_index(typeid(T))] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  void releaseUnusedResources();  // the systems purge what nothing references
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Inspector dump of every loaded scene's objects.
  nlohmann::ordered_json dumpScenes() const;

  // Engine internals used by Object, Component and SceneManager.
  void componentAttached(Component& c);
  void activationChanged(Object& root, bool nowActive);
  void componentEnabledChanged(Component& c);
  void destroySceneObjects(SceneHandle scene);
  void runCreationBatch();  // creation and enable calls for everything built since the last batch
  bool building() const { return buildDepth_ > 0; }
  void beginBuild() { ++buildDepth_; }
  void endBuild();

 private:
  void collectActivation(Object& o, std::vector<Component*>& out);
  void deactivate(Object& o);
  void finalizeDestroy(Object& o);
  void processDestroyQueue();
  void runStarts();
  void fixedSteps();
  void forEachLive(void (Component::*hook)());
  void sendCreateAndEnable(std::vector<Component*>& batch);

  WorldDef def_;
  Time time_;
  Input input_;
  Random random_;
  RoutineScheduler routines_;
  ScheduledCalls calls_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemIndex_;

  std::vector<std::unique_ptr<Object>> owned_;  // storage
  std::vector<Object*> objects_;                // live, creation order
  std::vector<Component*> live_;                // created components, creation order
  std::vector<Component*> pendingStart_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<Component*> batch_;  // built but not yet created
  // One batch per nesting level of activations (an onEnable may activate more), kept between them so
  // re-activating a pooled object allocates nothing.
  std::vector<std::unique_ptr<std::vector<Component*>>> activationBatches_;
  size_t activationDepth_ = 0;
  std::vector<Component*> scratch_;
  double accumulator_ = 0.0;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  bool quit_ = false;
};

}  // namespace platform
