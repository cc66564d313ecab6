/*
 * Plans a line over a flat grid. findGridPath runs an A* search over cell centres and returns a
 * polyline whose ends are the exact points asked for; resample can turn such a polyline into
 * roughly evenly spaced points. Neither keeps state between calls.
 */
#include "tools/autoplay/GridPath.h"

#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

namespace autoplay {

namespace {

// The comparison is strict, so a point exactly on a zone's edge is free: with centre 0 and half
// size 1, x = 1 passes whatever y is.
bool blocked(glm::vec2 p, const std::vector<KeepOut>& keepOut) {
  for (const KeepOut& k : keepOut) {
    if (std::abs(p.x - k.centre.x) < k.halfSize.x && std::abs(p.y - k.centre.y) < k.halfSize.y) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<glm::vec2>> findGridPath(const GridDef& grid, glm::vec2 start, glm::vec2 goal,
                                                   const std::vector<KeepOut>& keepOut) {
  // One more than the number of steps, as both borders carry nodes: 2 units at cell 0.5 give 5
  // columns.
  const int w = static_cast<int>(std::ceil((grid.max.x - grid.min.x) / grid.cell)) + 1;
  const int h = static_cast<int>(std::ceil((grid.max.y - grid.min.y) / grid.cell)) + 1;
  if (w <= 0 || h <= 0) return std::nullopt;
  auto cellOf = [&](glm::vec2 p) {
    const int x = std::clamp(static_cast<int>(std::lround((p.x - grid.min.x) / grid.cell)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(std::lround((p.y - grid.min.y) / grid.cell)), 0, h - 1);
    return y * w + x;
  };
  auto centre = [&](int i) { return grid.min + glm::vec2(i % w, i / w) * grid.cell; };
  const int from = cellOf(start), to = cellOf(goal);

  std::vector<float> cost(static_cast<size_t>(w * h), std::numeric_limits<float>::infinity());
  std::vector<int> came(static_cast<size_t>(w * h), -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  cost[static_cast<size_t>(from)] = 0.0f;
  open.push({glm::distance(centre(from), goal), from});
  while (!open.empty()) {
    const int cur = open.top().second;
    open.pop();
    if (cur == to) break;
    const int cx = cur % w, cy = cur / w;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, ny = cy + dy;
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int n = ny * w + nx;
        // The goal's cell is exempt and the search begins at the start untested, so a path may
        // begin or end inside a zone.
        if (n != to && blocked(centre(n), keepOut)) continue;
        const float c = cost[static_cast<size_t>(cur)] + ((dx != 0 && dy != 0) ? 1.4142f : 1.0f) * grid.cell;
        if (c >= cost[static_cast<size_t>(n)]) continue;
        cost[static_cast<size_t>(n)] = c;
        came[static_cast<size_t>(n)] = cur;
        // A cheaper route pushes a second entry; the old one stays queued and improves nothing
        // when popped.
        open.push({c + glm::distance(centre(n), goal), n});
      }
    }
  }
  if (from != to && came[static_cast<size_t>(to)] < 0) return std::nullopt;
  std::vector<glm::vec2> reversed{goal};
  // Links run from goal back to start, hence the reversal; with both in one cell the result is
  // just the two points.
  for (int i = came[static_cast<size_t>(to)]; i >= 0 && i != from; i = came[static_cast<size_t>(i)]) {
    reversed.push_back(centre(i));
  }
  reversed.push_back(start);
  return std::vector<glm::vec2>(reversed.rbegin(), reversed.rend());
}

std::vector<glm::vec2> resample(const std::vector<glm::vec2>& polyline, float spacing) {
  std::vector<glm::vec2> out;
  if (polyline.size() < 2 || spacing <= 0.0f) return out;
  float carried = 0.0f;  // distance walked since the last emitted point
  for (size_t i = 1; i < polyline.size(); ++i) {
    const glm::vec2 a = polyline[i - 1], b = polyline[i];
    const float len = glm::distance(a, b);
    // The gap carries over corners: with spacing 1, a 0.7 segment emits nothing and the next emits
    // its first point 0.3 in.
    float along = spacing - carried;
    while (along <= len) {
      out.push_back(a + (b - a) * (along / len));
      along += spacing;
    }
    carried = len - (along - spacing);
  }
  // A last step much shorter than the spacing would be one the line drawer drops: end there instead.
  if (!out.empty() && glm::distance(out.back(), polyline.back()) < spacing * 0.5f) out.pop_back();
  out.push_back(polyline.back());
  return out;
}

}  // namespace autoplay
