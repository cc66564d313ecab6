#pragma once
// The level's camera and its sun from one def: where it stands and looks, the lens, the sky colour, and
// the camera shake the level's bad moments play.
//   Camera& camera = scenekit::buildLevelCamera(world, {.position = {0, 8.6f, -4.7f}, .lookAt = {0, 0,
//   0.45f}});
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Palette.h"

namespace platform {
class Camera;
class World;
}  // namespace platform

namespace scenekit {

struct LevelCameraDef {
  glm::vec3 position{0.0f, 8.0f, -4.5f};
  glm::vec3 lookAt{0.0f};
  float fieldOfView = 45.0f;
  glm::vec4 background = platform::palette::kLime;
  bool shake = true;                       // a CameraShake on the camera
  glm::vec3 sunEuler{60.0f, 25.0f, 0.0f};  // the directional light's rotation
  float sunIntensity = 1.0f;
};

// The main camera ("LevelCamera", tagged "MainCamera") and the "Sun".
platform::Camera& buildLevelCamera(platform::World& world, const LevelCameraDef& def);

}  // namespace scenekit
