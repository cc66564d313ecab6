#pragma once
// Scene builders registered by build index (0 = the main scene), and the loaded scenes. Loads and
// unloads are queued and complete over frames, one operation at a time, in request order.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/AsyncOp.h"
#include "platform/runtime/Scene.h"

namespace platform {

class World;

using SceneBuilder = std::function<void(World&, Scene&)>;

enum class LoadSceneMode { Additive, Single };  // Single unloads every scene but the survivors'

class SceneManager {
 public:
  explicit SceneManager(World& world);

  // The build's scene table. N = sceneCountInBuild() counts the main scene too.
  void registerScene(int buildIndex, std::string name, SceneBuilder builder);
  // Takes an entry out of the table (a test build with fewer scenes); a loaded copy stays loaded.
  void unregisterScene(int buildIndex) { builders_.erase(buildIndex); }
  int sceneCountInBuild() const { return static_cast<int>(builders_.size()); }
  bool hasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
  std::string sceneName(int buildIndex) const;

  // Asynchronous: an invalid index fails at once (the op is done and failed) with a log line.
  AsyncOp loadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
  AsyncOp unloadSceneAsync(int buildIndex);
  // Builds a scene now (start-up and tests).
  Scene* loadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);

  // How many frames a load or unload takes after its request (at least 1).
  void setOperationFrames(int frames) { operationFrames_ = frames < 1 ? 1 : frames; }

  Scene* activeScene();
  bool setActiveScene(SceneHandle handle);
  Scene* get(SceneHandle handle);
  Scene* getByBuildIndex(int buildIndex);  // the loaded scene with that index
  std::vector<Scene*> loadedScenes();
  int loadedSceneCount() const { return static_cast<int>(scenes_.size()); }
  bool busy() const { return !ops_.empty(); }

  // The scene a builder is filling right now (objects created while building go there).
  SceneHandle buildingScene() const { return building_; }
  SceneHandle survivorsScene();
  Scene* survivorsIfAny() { return survivorScene_.get(); }
  // The active scene, made (an empty run-time scene) when nothing is loaded.
  SceneHandle ensureActiveScene();

  // Once per frame (end of frame); returns true when an operation completed.
  bool update();
  void unloadAll();  // world shutdown

 private:
  struct Op {
    enum Kind { Load, Unload } kind;
    int buildIndex;
    LoadSceneMode mode;
    AsyncOp op;
    long long readyFrame;
  };
  Scene* build(int buildIndex);
  Scene* makeScene(int buildIndex, std::string name);
  void destroyScene(SceneHandle handle);
  void emitActive();

  World& world_;
  std::map<int, std::pair<std::string, SceneBuilder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in load order
  std::unique_ptr<Scene> survivorScene_;
  std::deque<Op> ops_;
  SceneHandle active_;
  SceneHandle building_;
  uint32_t nextHandle_ = 1;
  int operationFrames_ = 1;
};

}  // namespace platform
