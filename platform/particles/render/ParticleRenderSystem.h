#pragma once
// Draws every enabled particle system through the render system: World-layer particles as billboards
// in each camera's blended pass (respecting its culling mask), Screen-layer ones through the 2D
// overlay, ordered by sortOrder. Add it after the RenderSystem and ParticleSystems:
//   world.addSystem<ParticleRenderSystem>(world, *world.system<RenderSystem>());
// Sprite ids map to the game's icon textures and a few procedural soft dots, made on first use (see
// spriteTexture).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/runtime/System.h"

namespace platform {

class Draw2D;
class Object;
class ParticleSystem;
class RenderSystem;
class Texture;
class World;
class WorldDraw;

struct ParticleRenderDef {
  int overlayOrder = 500;  // Screen-layer particles draw after overlays of lower order (the HUD)
  // Maps an emitter's own canvas space to screen pixels. Default: its RectTransform's localToScreen()
  // when the UI layer is built in, else its Transform's local-to-world matrix.
  std::function<glm::mat4(const Object& emitter)> screenMatrix;
};

class ParticleRenderSystem : public System {
 public:
  ParticleRenderSystem(World& world, RenderSystem& render, ParticleRenderDef def = {});
  const char* systemName() const override { return "particle render"; }

  // The texture drawn for a sprite id; null draws a plain coloured square.
  const Texture* spriteTexture(std::string_view id);
  void setSpriteTexture(const std::string& id, std::shared_ptr<Texture> texture);

 private:
  void drawWorld(WorldDraw& draw);
  void drawScreen(Draw2D& draw);
  glm::mat4 screenMatrix(const Object& emitter) const;

  World& world_;
  ParticleRenderDef def_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::vector<ParticleSystem*> screenOrder_;  // scratch, kept between frames
};

}  // namespace platform
