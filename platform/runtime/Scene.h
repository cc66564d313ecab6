#pragma once
// A loaded scene: its build index, name and handle. Objects record the handle of the scene they belong to.
#include <cstdint>
#include <string>

namespace platform {

struct SceneHandle {
  uint32_t id = 0;  // 0 = no scene
  explicit operator bool() const { return id != 0; }
  bool operator==(const SceneHandle&) const = default;
};

struct Scene {
  SceneHandle handle;
  int buildIndex = -1;  // -1: the survivors' scene or a scene made at run time
  std::string name;
  bool loaded = false;
};

}  // namespace platform
