#pragma once
// Something whose colour can be set, such as a full-screen image; the UI image implements it.
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"

class ColorTarget : public platform::Component {
 public:
  virtual glm::vec4 color() const = 0;
  virtual void setColor(const glm::vec4& color) = 0;
};
