/*
 * Owns the objects, runs the frame in a fixed order and sends component hooks from creation to
 * destruction. Attached components go through sendCreateAndEnable, at once or in a batch when the
 * outermost build closes, and then wait in pendingStart_ for runStarts. step advances the clock
 * before anything else, so the hooks, delayed calls, routines and systems of a frame see the same
 * time. Destruction has two phases: destroy marks and queues, and processDestroyQueue later sends
 * the final hooks, purges the lists and frees the memory.
 */
#include "platform/runtime/World.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"

namespace platform {

namespace {

// Lists a parent before its children, which makes finalizeDestroy send its hooks from the top
// down.
void collectSubtree(Object& root, std::vector<Object*>& out) {
  out.push_back(&root);
  for (Object* c : root.children()) collectSubtree(*c, out);
}

}  // namespace

World::World(const WorldDef& def) : def_(def), random_(def.seed), routines_(time_), scenes_(*this) {
  input_.setScreenSize(def.screenSize);
  trace::setClock(0, 0.0);  // a new run starts its trace at frame 0
}

World::~World() {
  routines_.stopAll();
  // Objects go first: their onDestroy may still talk to systems.
  for (Object* o : objects_) {
    // Roots are enough, because finalizeDestroy takes the whole subtree. A root already waiting in
    // the queue is pushed twice, and the finalized_ check skips the second entry.
    if (!o->parent_ && !o->finalized_) {
      o->destroyed_ = true;
      destroyQueue_.push_back(o);
    }
  }
  processDestroyQueue();
  // Catches routines that onDestroy hooks started after the first stopAll, while the systems still
  // exist.
  routines_.stopAll();
  systems_.clear();
}

// ---------------------------------------------------------------- objects

Object& World::createObject(std::string name, Object* parent) {
  // A parent decides the scene. Without one, the scene being built comes before the active scene.
  SceneHandle scene;
  if (parent) {
    scene = parent->scene();
  } else if (scenes_.buildingScene()) {
    scene = scenes_.buildingScene();
  } else {
    scene = scenes_.ensureActiveScene();
  }
  // Each object has its own allocation, so the raw pointers in objects_ and the returned reference
  // stay valid when owned_ grows.
  owned_.push_back(std::make_unique<Object>(*this, std::move(name), scene));
  Object& o = *owned_.back();
  objects_.push_back(&o);
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  return o;
}

Object& World::instantiate(const Object& original, Object* parent) {
  // Holding a build open keeps onCreate and onEnable back until the whole tree is copied and
  // onCloned has run. Inside an outer build the copies wait for that one to end.
  beginBuild();
  CloneMap map;
  std::vector<Component*> copies;
  // Copies one object and its subtree; the root keeps its world pose unless a parent is given.
  struct Copier {
    World& world;
    CloneMap& map;
    std::vector<Component*>& copies;
    Object& copy(const Object& src, Object* under) {
      Object& dst = world.createObject(src.name(), under);
      dst.tag_ = src.tag_;
      dst.layer_ = src.layer_;
      dst.activeSelf_ = src.activeSelf_;
      dst.transform_.setLocalPosition(src.transform_.localPosition());
      dst.transform_.setLocalRotation(src.transform_.localRotation());
      dst.transform_.setLocalScale(src.transform_.localScale());
      map.add(&src, &dst);
      for (const auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->clone();
        if (!cc) {
          log::warning(std::string("Component ") + c->typeName() + " cannot be copied; " + src.name() +
                       " is copied without it");
          continue;
        }
        Component* raw = cc.get();
        map.add(c.get(), raw);
        dst.attach(std::move(cc));
        copies.push_back(raw);
      }
      for (const Object* child : src.children_) copy(*child, &dst);
      return dst;
    }
  };
  Copier copier{*this, map, copies};
  Object& root = copier.copy(original, parent);
  // The copied local values were relative to the original's parent, which the copy lacks. An
  // original at local (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) gives a root at
  // (6, 0, 0).
  if (!parent) {
    root.transform().setPosition(original.transform().position());
    root.transform().setRotation(original.transform().rotation());
    root.transform().setLocalScale(original.transform().lossyScale());
  }
  // Runs once the map is complete, so a component can look up the copy of another one wherever it
  // sits in the tree.
  for (Component* c : copies) c->onCloned(map);
  endBuild();
  return root;
}

void World::destroy(Object& object) {
  if (object.destroyed_) return;
  // Only this object is marked; its children and components get the flag in finalizeDestroy. The
  // flag also makes a second destroy do nothing.
  object.destroyed_ = true;
  destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  componentDestroyQueue_.push_back(&component);
}

void World::destroyImmediate(Object& object) {
  // Freeing now could delete components that a running pass still has to visit, and shrink live_
  // below the count that pass took at its start.
  if (inFrame_) {
    log::warning("destroyImmediate inside a frame; destroying at the end of the frame instead");
    destroy(object);
    return;
  }
  destroy(object);
  processDestroyQueue();
}

// Returns the first match in creation order, passing over inactive and destroyed objects.
Object* World::find(std::string_view name) const {
  for (Object* o : objects_) {
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

std::vector<Object*> World::findWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (Object* o : objects_) {
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
  }
  return out;
}

Object* World::findMainCamera() const {
  Object* fallback = nullptr;
  const Scene* active = const_cast<SceneManager&>(scenes_).activeScene();
  for (Object* o : objects_) {
    if (o->destroyed_ || o->tag_ != "MainCamera" || !o->activeInHierarchy()) continue;
    // A camera in the active scene wins at once; otherwise the first tagged one from another scene
    // is used, or null if there is none.
    if (active && o->scene_ == active->handle) return o;
    if (!fallback) fallback = o;
  }
  return fallback;
}

std::vector<Object*> World::rootObjects(SceneHandle scene) const {
  std::vector<Object*> out;
  for (Object* o : objects_) {
    // Objects marked by destroy still count as roots until they are finalized.
    if (!o->parent_ && o->scene_ == scene && !o->finalized_) out.push_back(o);
  }
  return out;
}

// ---------------------------------------------------------------- lifecycle

void World::endBuild() {
  assert(buildDepth_ > 0);
  // Builds nest, and only the outermost end sends the hooks.
  if (--buildDepth_ == 0) runCreationBatch();
}

void World::runCreationBatch() {
  std::vector<Component*> batch;
  // Hooks may attach components or open builds that add to batch_, so the pass works on a list of
  // its own.
  batch.swap(batch_);
  sendCreateAndEnable(batch);
}

void World::componentAttached(Component& c) {
  if (building()) {
    // Activity is not checked here; sendCreateAndEnable tests it when the batch runs, after
    // parents and active flags are settled.
    batch_.push_back(&c);
    return;
  }
  if (!c.object().activeInHierarchy() || c.object().destroyed_) return;  // created at activation
  std::vector<Component*> one{&c};
  sendCreateAndEnable(one);
}

void World::sendCreateAndEnable(std::vector<Component*>& batch) {
  // Everything in a batch is created before anything in it is enabled.
  for (Component* c : batch) {
    // Tested for each component at its turn, since an earlier hook in the same batch may have
    // created, destroyed or deactivated it.
    if (c->created_ || c->destroyed_ || c->object_->finalized_ || !c->object_->activeInHierarchy()) continue;
    // Set before the hook, so an activation triggered from inside onCreate does not create the
    // component again.
    c->created_ = true;
    live_.push_back(c);
    c->onCreate();
  }
  for (Component* c : batch) {
    if (!c->created_ || c->destroyed_ || c->enableSent_ || !c->enabled_ || !c->object_->activeInHierarchy())
      continue;
    // enableSent_ pairs each onEnable with one onDisable, whichever of activation, the enabled
    // flag or destruction changes first.
    c->enableSent_ = true;
    c->onEnable();
    // startQueued_ keeps a component that is disabled and enabled again before its first frame
    // from being queued twice.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.push_back(c);
    }
  }
}

void World::collectActivation(Object& o, std::vector<Component*>& out) {
  // A child that is switched off itself stays inactive along with everything below it, so the walk
  // stops there.
  if (!o.activeSelf_) return;
  for (const auto& c : o.components_) {
    // During a build, components not yet created are already in batch_ and get their hooks when it
    // ends.
    if (!building() || c->created_) out.push_back(c.get());
  }
  for (Object* child : o.children_) collectActivation(*child, out);
}

void World::deactivate(Object& o) {
  if (!o.activeSelf_) return;  // this subtree was not active before either
  for (const auto& c : o.components_) {
    if (c->enableSent_) {
      c->enableSent_ = false;
      c->onDisable();
    }
    // Deactivation stops routines even on disabled components, whereas componentEnabledChanged
    // leaves routines alone.
    routines_.stopAllOf(c.get());
  }
  for (Object* child : o.children_) deactivate(*child);
}

void World::activationChanged(Object& root, bool nowActive) {
  if (nowActive) {
    // A hook can activate another object and re-enter this method, so each nesting depth has its
    // own reusable buffer. The buffers are held by pointer, which keeps the outer call's reference
    // valid when this vector grows.
    if (activationDepth_ == activationBatches_.size())
      activationBatches_.push_back(std::make_unique<std::vector<Component*>>());
    std::vector<Component*>& batch = *activationBatches_[activationDepth_];
    batch.clear();
    ++activationDepth_;
    collectActivation(root, batch);
    sendCreateAndEnable(batch);
    --activationDepth_;
    batch.clear();
  } else {
    // root.activeSelf_ may already be false (setActive(false)); walk as if it were still set.
    const bool self = root.activeSelf_;
    root.activeSelf_ = true;
    deactivate(root);
    root.activeSelf_ = self;
  }
}

void World::componentEnabledChanged(Component& c) {
  // A component not yet created needs nothing here: sendCreateAndEnable reads enabled_ when its
  // turn comes.
  if (!c.created_ || c.destroyed_ || !c.object_->activeInHierarchy()) return;
  if (c.enabled_ && !c.enableSent_) {
    c.enableSent_ = true;
    c.onEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.push_back(&c);
    }
  } else if (!c.enabled_ && c.enableSent_) {
    c.enableSent_ = false;
    c.onDisable();
  }
}

void World::runStarts() {
  // The count is taken once, so components queued by an onStart wait for the next frame.
  const size_t n = pendingStart_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    c->startQueued_ = false;
    // Handled slots are nulled and erased after the loop, because onStart may append to the vector
    // while it is being walked by index.
    pendingStart_[i] = nullptr;
    // A component disabled before its first frame starts when it is next enabled.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->onStart();
  }
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
}

void World::forEachLive(void (Component::*hook)()) {
  const size_t n = live_.size();  // components created during the pass wait for their first-active
  // Walks by index because a hook may create components, and growing live_ would invalidate
  // iterators.
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy()) (c->*hook)();
  }
}

void World::fixedSteps() {
  accumulator_ += time_.deltaTime;
  const float dt = time_.deltaTime;
  int steps = 0;
  // A frame of 0.05 with a step of 0.02 runs twice and carries 0.01 over. The slack lets a sum
  // that rounding left just short of a step still count. At the default times a frame needs at
  // most 13 steps, so the cap of 16 matters only with other settings, such as a higher timeScale.
  while (accumulator_ >= time_.fixedDeltaTime - 1e-7 && steps < 16) {
    time_.inFixedStep = true;
    // Hooks that read deltaTime get the fixed step here; the frame's own value is put back after
    // the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    forEachLive(&Component::onFixedUpdate);
    for (auto& s : systems_) s->fixedStep(*this, time_.fixedDeltaTime);
    routines_.resumeFixedStep();
    accumulator_ -= time_.fixedDeltaTime;
    ++steps;
  }
  if (steps == 16) accumulator_ = 0.0;  // far behind: drop the backlog instead of spiralling
  time_.inFixedStep = false;
  time_.deltaTime = dt;
}

void World::step(float unscaledDt) {
  inFrame_ = true;
  if (!(unscaledDt >= 0.0f)) unscaledDt = 0.0f;  // also catches NaN
  // Clamped before scaling, so with a timeScale of 2 and the default limit a stall still advances
  // scaled time by 0.5.
  unscaledDt = std::min(unscaledDt, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = unscaledDt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDt;
  ++time_.frameCount;
  trace::setClock(time_.frameCount, time_.time);

  input_.beginFrame();
  for (auto& s : systems_) s->beginFrame(*this);
  // Starts run before the fixed steps and updates, so onStart comes ahead of a component's first
  // pass; forEachLive skips those not started.
  runStarts();
  fixedSteps();
  forEachLive(&Component::onUpdate);
  calls_.run(time_.time);
  routines_.resumeFrame();
  forEachLive(&Component::onLateUpdate);
  for (auto& s : systems_) s->lateUpdate(*this);
  // Routines resumed here run before the queue is drained, so what they destroy still goes in this
  // frame.
  if (scenes_.update()) routines_.resumeAsyncDone();
  // Anything a system destroys in endFrame misses this drain and stays queued for a later one.
  processDestroyQueue();
  for (auto& s : systems_) s->endFrame(*this);
  inFrame_ = false;
}

void World::render() {
  for (auto& s : systems_) s->render(*this);
}

void World::releaseUnusedResources() {
  for (auto& s : systems_) s->releaseUnusedResources(*this);
}

// ---------------------------------------------------------------- destruction

void World::destroySceneObjects(SceneHandle scene) {
  for (Object* o : objects_) {
    // destroy only queues, so objects_ does not change during this loop. Children follow their
    // root.
    if (!o->parent_ && o->scene_ == scene && !o->finalized_) destroy(*o);
  }
  processDestroyQueue();
}

void World::finalizeDestroy(Object& root) {
  std::vector<Object*> subtree;
  collectSubtree(root, subtree);
  // The whole subtree is disabled before the first onDestroy, so no component in it is still
  // enabled when its neighbours are torn down.
  for (Object* o : subtree) {
    for (const auto& c : o->components_) {
      if (c->enableSent_) {
        c->enableSent_ = false;
        c->onDisable();
      }
    }
  }
  for (Object* o : subtree) {
    for (const auto& c : o->components_) {
      routines_.stopAllOf(c.get());
      calls_.cancelAll(c.get());
      // Set before the hook, so a destroy call on the same component from its own onDestroy is
      // ignored.
      c->destroyed_ = true;
      if (c->created_) c->onDestroy();
    }
    // Systems hear of each object after its components' onDestroy, while it is still linked to its
    // parent.
    for (auto& s : systems_) s->objectDestroyed(*this, *o);
  }
  // Only the root is detached; links inside the subtree disappear together with it.
  root.detachFromParent();
  for (Object* o : subtree) {
    o->destroyed_ = true;
    o->finalized_ = true;
    o->expireRefs();
    for (const auto& c : o->components_) c->expireRefs();
  }
}

void World::processDestroyQueue() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  bool removedObjects = false;
  std::unordered_set<const Component*> deadComponents;
  // onDestroy may destroy more; keep going until both queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Hooks push into the live queues, so each round works on a swapped-out list and the outer
    // loop picks up the additions.
    std::vector<Object*> objects;
    objects.swap(destroyQueue_);
    for (Object* o : objects) {
      // Happens when a child was queued on its own as well as its parent, whose subtree already
      // covered it.
      if (o->finalized_) continue;
      finalizeDestroy(*o);
      removedObjects = true;
    }
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components) {
      // Components of a finalized object had their hooks sent by finalizeDestroy.
      if (c->object_->finalized_ || deadComponents.count(c)) continue;
      if (c->enableSent_) {
        c->enableSent_ = false;
        c->onDisable();
      }
      routines_.stopAllOf(c);
      calls_.cancelAll(c);
      if (c->created_) c->onDestroy();
      c->expireRefs();
      deadComponents.insert(c);
    }
  }

  // Nothing has been freed up to here. The lists below are purged before the owners let go,
  // because this test reads through the component and its object.
  auto isDead = [&](const Component* c) { return c->object_->finalized_ || deadComponents.count(c) != 0; };
  live_.erase(std::remove_if(live_.begin(), live_.end(), isDead), live_.end());
  // Null slots are those runStarts has already handled; they are kept so its indices still hold.
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [&](const Component* c) { return c && isDead(c); }),
                      pendingStart_.end());
  batch_.erase(std::remove_if(batch_.begin(), batch_.end(), isDead), batch_.end());
  for (const Component* dc : deadComponents) {
    auto& list = dc->object_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == dc; }),
               list.end());
  }
  if (removedObjects) {
    // objects_ goes before owned_, since its test reads the objects that erasing from owned_
    // deletes.
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](const Object* o) { return o->finalized_; }),
        objects_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& o) { return o->finalized_; }),
                 owned_.end());
  }
}

// ---------------------------------------------------------------- inspection

nlohmann::ordered_json World::dumpScenes() const {
  // Lists the loaded scenes and then the survivors' scene, if there is one. Objects come flat in
  // creation order with the parent given by name, null for a root, and with their world position.
  nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
  auto& sm = const_cast<SceneManager&>(scenes_);
  std::vector<Scene*> list = sm.loadedScenes();
  if (Scene* survivors = sm.survivorsIfAny()) list.push_back(survivors);
  for (const Scene* s : list) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const Object* o : objects_) {
      if (o->scene_ != s->handle || o->finalized_) continue;
      nlohmann::ordered_json j;
      j["name"] = o->name_;
      j["parent"] = o->parent_ ? nlohmann::ordered_json(o->parent_->name_) : nlohmann::ordered_json(nullptr);
      j["tag"] = o->tag_;
      j["layer"] = o->layer_;
      j["activeSelf"] = o->activeSelf_;
      j["activeInHierarchy"] = o->activeInHierarchy();
      const glm::vec3 p = o->transform_.position();
      j["position"] = {p.x, p.y, p.z};
      nlohmann::ordered_json comps = nlohmann::ordered_json::array();
      for (const auto& c : o->components_) {
        nlohmann::ordered_json cj;
        cj["type"] = c->typeName();
        cj["enabled"] = c->enabled();
        comps.push_back(cj);
      }
      j["components"] = comps;
      objects.push_back(j);
    }
    nlohmann::ordered_json sj;
    sj["name"] = s->name;
    sj["buildIndex"] = s->buildIndex;
    sj["active"] = sm.activeScene() == s;
    sj["objects"] = objects;
    scenes.push_back(sj);
  }
  return scenes;
}

}  // namespace platform
