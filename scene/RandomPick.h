#pragma once
// The pickers' one draw: a uniform index into a list, or nothing (logged once per picker) when it is empty.
#include <optional>
#include <string_view>

#include "platform/runtime/World.h"

namespace sceneutil {

class RandomPick {
 public:
  std::optional<size_t> index(platform::World& world, size_t count, std::string_view what);

 private:
  bool warned_ = false;
};

}  // namespace sceneutil
