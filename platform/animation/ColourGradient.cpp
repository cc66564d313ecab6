/*
 * Keeps colour keys sorted by position as they are added, so that evaluate can find the two
 * neighbours of a position by binary search and blend them.
 */
#include "platform/animation/ColourGradient.h"

#include <algorithm>

#include <glm/common.hpp>

namespace platform {

ColourGradient::ColourGradient(std::initializer_list<ColourKey> keys) {
  for (const ColourKey& k : keys) addKey(k.position, k.colour);
}

void ColourGradient::addKey(float position, const glm::vec4& colour) {
  // upper_bound places a key after those at the same position, so equal keys stay in the order
  // added.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), position,
                             [](float p, const ColourKey& k) { return p < k.position; });
  keys_.insert(it, ColourKey{position, colour});
}

glm::vec4 ColourGradient::evaluate(float position) const {
  if (keys_.empty()) return glm::vec4(1.0f);
  // Written as a negation so that a NaN position also ends here and never reaches the search.
  if (!(position > keys_.front().position)) return keys_.front().colour;
  if (position >= keys_.back().position) return keys_.back().colour;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), position,
                             [](float p, const ColourKey& k) { return p < k.position; });
  // The end checks guarantee a key on both sides. With keys at 0.2 and 0.6, position 0.3 blends a
  // quarter of the way.
  const ColourKey& b = *it;
  const ColourKey& a = *(it - 1);
  const float span = b.position - a.position;
  return span > 0.0f ? glm::mix(a.colour, b.colour, (position - a.position) / span) : b.colour;
}

}  // namespace platform
