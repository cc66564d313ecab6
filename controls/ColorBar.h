#pragma once
// One zone of a gauge: the tag its collider carries and the colour it shows.
#include <string>

#include <glm/vec4.hpp>

struct ColorBar {
  std::string tag;
  glm::vec4 color{1.0f};
};
