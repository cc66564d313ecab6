/*
 * Edits the point list of a polyline, turning a negative count into zero and checking each index,
 * so a bad argument leaves the vector unharmed and needs no error path.
 */
#include "platform/render/LineRenderer.h"

namespace platform {

void LineRenderer::setPositionCount(int count) {
  if (count < 0) count = 0;
  glm::vec3 fill = points_.empty() ? glm::vec3(0.0f) : points_.back();
  points_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::setPosition(int index, const glm::vec3& p) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

}  // namespace platform
