#pragma once
// Clips everything under this element to its rectangle (its screen-aligned bounds): scrolling lists,
// reveal effects. Clipped-away parts neither draw nor take touches. The element's own graphic is not clipped.
#include "platform/runtime/Component.h"

namespace platform {

class ClipRect : public Component {
  PRECINCT_COMPONENT(ClipRect)
 public:
  ClipRect() = default;
};

}  // namespace platform
