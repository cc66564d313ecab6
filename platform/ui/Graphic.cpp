/*
 * Combines a graphic's own colour with its tint on all four channels, then fades only alpha by the
 * group opacity.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform {

glm::vec4 Graphic::drawColour(float groupAlpha) const {
  glm::vec4 c = colour_ * tint_;
  c.a *= groupAlpha;
  return c;
}

RectTransform* Graphic::rectTransform() const { return object().getComponent<RectTransform>(); }

}  // namespace platform
