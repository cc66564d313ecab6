#pragma once
// What a target's panel shows: the part drawn as a UI shape in its own colour (a wire as a long bar, a
// button as a disc).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct BombPicture {
  glm::vec4 colour{1.0f};
  glm::vec2 size{100.0f};     // canvas units
  float cornerRadius = 0.0f;  // canvas units
};
