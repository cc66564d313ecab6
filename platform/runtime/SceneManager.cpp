/*
 * Turns load and unload requests into changes to the list of loaded scenes. A queued request waits
 * in ops_ until update() finds its readyFrame reached; update() then builds or destroys the scene
 * and finishes the op, at most one per call. loadSceneNow() skips the queue, but both routes go
 * through build(), which runs the registered builder and settles which scene is active. The
 * survivors' scene is held apart from scenes_, so unloading everything leaves it in place.
 */
#include "platform/runtime/SceneManager.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace platform {

SceneManager::SceneManager(World& world) : world_(world) {}

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
  builders_[buildIndex] = {std::move(name), std::move(builder)};
}


std::string SceneManager::sceneName(int buildIndex) const {
  auto it = builders_.find(buildIndex);
  return it == builders_.end() ? std::string() : it->second.first;
}

AsyncOp SceneManager::loadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (!hasScene(buildIndex)) {
    log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return AsyncOp::completed(true);
  }
  Op op{Op::Load, buildIndex, mode, AsyncOp(), world_.time().frameCount + operationFrames_};
  ops_.push_back(op);
  return op.op;
}

AsyncOp SceneManager::unloadSceneAsync(int buildIndex) {
  const bool loaded = getByBuildIndex(buildIndex) != nullptr;
  // A load still in the queue counts too, so a scene can be loaded and unloaded in one go:
  // requests run in order, and the load comes first.
  const bool queued = std::any_of(ops_.begin(), ops_.end(), [&](const Op& o) {
    return o.kind == Op::Load && o.buildIndex == buildIndex;
  });
  if (!loaded && !queued) {
    log::error("Scene with build index " + std::to_string(buildIndex) + " is not loaded");
    return AsyncOp::completed(true);
  }
  Op op{Op::Unload, buildIndex, LoadSceneMode::Additive, AsyncOp(),
        world_.time().frameCount + operationFrames_};
  ops_.push_back(op);
  return op.op;
}

Scene* SceneManager::loadSceneNow(int buildIndex, LoadSceneMode mode) {
  if (!hasScene(buildIndex)) {
    log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return nullptr;
  }
  // Comes after the index check, so an unknown index leaves the loaded scenes alone.
  if (mode == LoadSceneMode::Single) unloadAll();
  return build(buildIndex);
}

// Handles count up from 1 and share one counter with the survivors' scene, so 0 stays free for "no
// scene".
Scene* SceneManager::makeScene(int buildIndex, std::string name) {
  auto scene = std::make_unique<Scene>();
  scene->handle = SceneHandle{nextHandle_++};
  scene->buildIndex = buildIndex;
  scene->name = std::move(name);
  scene->loaded = true;
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  return s;
}

Scene* SceneManager::build(int buildIndex) {
  auto& [name, builder] = builders_.at(buildIndex);
  Scene* scene = makeScene(buildIndex, name);
  const SceneHandle handle = scene->handle;
  // Put back after the builder returns, so a builder that loads another scene goes on filling its
  // own.
  const SceneHandle outer = building_;
  building_ = handle;
  world_.beginBuild();
  if (builder) builder(world_, *scene);
  building_ = outer;
  world_.endBuild();  // creation and enable calls for the whole scene, together
  trace::emit("load", {{"buildIndex", buildIndex}, {"name", name}});
  // A run-time scene made before anything was loaded steps aside once it is empty (its objects were
  // moved to the survivors), so the first real scene becomes the active one.
  if (Scene* current = get(active_); current && current->buildIndex == -1 &&
                                     current != survivorScene_.get() && world_.rootObjects(active_).empty()) {
    const SceneHandle old = active_;
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p->handle == old; }),
        scenes_.end());
    active_ = {};
  }
  // Only fills a gap: a scene that is already active stays so when another is added.
  if (!active_ || !get(active_)) {
    active_ = handle;
    emitActive();
  }
  // Looked up again by handle, which gives null if the scene was unloaded during its own build.
  return get(handle);
}

Scene* SceneManager::activeScene() { return get(active_); }

// Refuses unknown handles and the survivors' scene. Choosing the scene that is already active
// succeeds without a trace event.
bool SceneManager::setActiveScene(SceneHandle handle) {
  Scene* s = get(handle);
  if (!s || s == survivorScene_.get()) return false;
  if (active_ != handle) {
    active_ = handle;
    emitActive();
  }
  return true;
}

Scene* SceneManager::get(SceneHandle handle) {
  if (!handle) return nullptr;
  if (survivorScene_ && survivorScene_->handle == handle) return survivorScene_.get();
  for (auto& s : scenes_) {
    if (s->handle == handle) return s.get();
  }
  return nullptr;
}

// If an index is loaded twice, the earliest loaded copy is found, so each unload removes one copy.
Scene* SceneManager::getByBuildIndex(int buildIndex) {
  for (auto& s : scenes_) {
    if (s->buildIndex == buildIndex) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

SceneHandle SceneManager::survivorsScene() {
  if (!survivorScene_) {
    survivorScene_ = std::make_unique<Scene>();
    survivorScene_->handle = SceneHandle{nextHandle_++};
    survivorScene_->name = "Survivors";
    survivorScene_->loaded = true;
  }
  return survivorScene_->handle;
}

SceneHandle SceneManager::ensureActiveScene() {
  if (Scene* s = activeScene()) return s->handle;
  // The index -1 marks a run-time scene, which build() looks for when it replaces an empty one.
  Scene* s = makeScene(-1, "Untitled");
  active_ = s->handle;
  return active_;
}

void SceneManager::destroyScene(SceneHandle handle) {
  Scene* s = get(handle);
  if (!s) return;
  // Copied out because the erase below frees the Scene, and the trace still needs both.
  const int buildIndex = s->buildIndex;
  const std::string name = s->name;
  world_.destroySceneObjects(handle);
  scenes_.erase(
      std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p->handle == handle; }),
      scenes_.end());
  trace::emit("unload", {{"buildIndex", buildIndex}, {"name", name}});
  if (active_ == handle) {
    // The oldest scene left takes over.
    active_ = scenes_.empty() ? SceneHandle{} : scenes_.front()->handle;
    if (active_) emitActive();
  }
}

void SceneManager::emitActive() {
  if (Scene* s = activeScene()) trace::emit("active", {{"buildIndex", s->buildIndex}, {"name", s->name}});
}

bool SceneManager::update() {
  // Only the front is checked, so a later request never overtakes an earlier one.
  if (ops_.empty() || world_.time().frameCount < ops_.front().readyFrame) return false;
  Op op = ops_.front();
  ops_.pop_front();
  if (op.kind == Op::Load) {
    if (op.mode == LoadSceneMode::Single) {
      while (!scenes_.empty()) destroyScene(scenes_.back()->handle);
    }
    build(op.buildIndex);
  } else {
    // The scene may have gone since the request; the op is finished all the same.
    if (Scene* s = getByBuildIndex(op.buildIndex)) destroyScene(s->handle);
  }
  op.op.finish();
  // The next operation starts counting now, so each one takes its own frames.
  if (!ops_.empty()) {
    // Two loads requested in frame 10, with operationFrames_ at 1, are both ready at 11. The first
    // completes in 11, and this moves the second to 12.
    ops_.front().readyFrame = std::max(ops_.front().readyFrame, world_.time().frameCount + 1);
  }
  return true;
}

// Newest first, so while the oldest scene is active no other becomes active on the way down.
void SceneManager::unloadAll() {
  while (!scenes_.empty()) destroyScene(scenes_.back()->handle);
}

}  // namespace platform
