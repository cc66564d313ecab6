#pragma once
// What world-space effects (particles, trails) draw through: blended camera-facing quads, sorted back
// to front with sprites, lines and 3D text. Handed to world-pass callbacks once per camera.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Camera;
class Texture;

struct BillboardDef {
  glm::vec3 position{0.0f};
  glm::vec2 size{1.0f};
  float rotation = 0.0f;  // degrees about the view axis
  glm::vec4 color{1.0f};
  const Texture* texture = nullptr;  // null: plain colour
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  bool faceCamera = true;
  glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};  // when not facing the camera: quad in this xy plane
  int sortingOrder = 0;
};

class WorldDraw {
 public:
  virtual ~WorldDraw() = default;
  virtual const Camera& camera() const = 0;
  virtual void billboard(const BillboardDef& def) = 0;
};

}  // namespace platform
