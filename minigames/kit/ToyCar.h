#pragma once
// The toy car every driving level uses: the car object (tag, layer, pose, a box collider of the car's
// size and a 1 kg body the level then makes kinematic or holds by constraints) with a rounded body in its
// paint, a glass cabin, a roof, four wheels and headlights as children. The body part is named "Body":
// its paint is the car's colour as a player (and a bot) sees it.
#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "minigames/kit/ScenePart.h"
#include "platform/render/Palette.h"

namespace platform {
class Rigidbody;
}

namespace scenekit {

struct ToyCarDef {
  const char* name = "Car";
  const char* tag = "Player";
  int layer = 0;
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};
  glm::vec4 paint = platform::palette::kRed;
  std::optional<glm::vec4> roof;   // the paint when unset
  std::optional<glm::vec4> doors;  // a band along the sides (the police car's white doors)
  float colliderHeight = 0.3f;     // the box's height, standing on its lower face
  float colliderBottom = 0.02f;    // the box's lower face above the ground
};

inline constexpr float kToyCarRoofTop = 0.3f;  // the height of the roof's top, where a light bar sits

struct ToyCar {
  platform::Object& object;
  platform::Rigidbody& body;
};

ToyCar buildToyCar(platform::World& world, const ToyCarDef& def);

}  // namespace scenekit
