#pragma once
// Shortest 8-connected path on a ground grid (x, z) around box-shaped keep-out zones; bots use it to
// plan the line a player would draw.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace autoplay {

struct KeepOut {
  glm::vec2 centre{0.0f};
  glm::vec2 halfSize{0.0f};  // already grown by whatever must pass (half the car, a margin)
};

struct GridDef {
  glm::vec2 min{-1.0f};
  glm::vec2 max{1.0f};
  float cell = 0.1f;
};

// Points from start to goal (both included), or nothing when every way is blocked.
std::optional<std::vector<glm::vec2>> findGridPath(const GridDef& grid, glm::vec2 start, glm::vec2 goal,
                                                   const std::vector<KeepOut>& keepOut);

// Points along a polyline about `spacing` apart (no step under half of it), after its first point and
// ending on its last.
std::vector<glm::vec2> resample(const std::vector<glm::vec2>& polyline, float spacing);

}  // namespace autoplay
