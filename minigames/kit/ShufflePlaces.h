#pragma once
// Deals a row of things onto each other's places: each in turn swaps its world position with one drawn
// at random (one draw each, so a seed always deals the same; an empty slot or itself is skipped), and
// `swapped(i, j)` hears each swap made, for what travels with the place.
//   shufflePlaces(world().random(), suspects);
//   shufflePlaces(world().random(), queue, [&](size_t i, size_t j) { std::swap(queue[i], queue[j]); });
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Random.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

struct NoSwapNotice {
  void operator()(std::size_t, std::size_t) const {}
};

template <class T, class Swapped = NoSwapNotice>
void shufflePlaces(platform::Random& random, std::vector<platform::Ref<T>>& row, Swapped&& swapped = {}) {
  const int n = static_cast<int>(row.size());
  for (int i = 0; i < n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const std::size_t b = static_cast<std::size_t>(random.range(0, n));
    T* first = row[a].get();
    T* second = row[b].get();
    if (!first || !second || first == second) continue;
    const glm::vec3 p = first->transform().position();
    first->transform().setPosition(second->transform().position());
    second->transform().setPosition(p);
    swapped(a, b);
  }
}
