/*
 * Turns a list's length into an index from the world's generator; callers must test the result
 * before indexing.
 */
#include "scene/RandomPick.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace sceneutil {

std::optional<size_t> RandomPick::index(platform::World& world, size_t count, std::string_view what) {
  // An empty list takes no number from the generator.
  if (count == 0) {
    if (!warned_) platform::log::error(std::string(what) + ": nothing to pick from; left as it is");
    warned_ = true;
    return std::nullopt;
  }
  return static_cast<size_t>(world.random().range(0, static_cast<int>(count)));
}

}  // namespace sceneutil
