#pragma once
// The ground a level's paths are drawn on: a static box collider on its own layer with its top at y = 0,
// and the grass under everything. What the level paints on it (roads, markings) goes a little below the
// top as children, so a drawn line never z-fights it.
//   Object& ground = scenekit::buildDrawGround(world, {.name = "Road", .layer = kRoadLayer, .size = {16,
//   20}});
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "minigames/kit/ScenePart.h"
#include "platform/render/Palette.h"

namespace scenekit {

struct DrawGroundDef {
  const char* name = "Ground";
  int layer = 0;
  glm::vec2 size{12.0f, 14.0f};  // the collider's x and z
  float grassMargin = 2.0f;      // the grass reaches this far past the collider on each axis
  glm::vec4 grass = platform::palette::shade(platform::palette::kLime, 0.8f);
  float grassDepth = 0.04f;  // below the collider's top
};

platform::Object& buildDrawGround(platform::World& world, const DrawGroundDef& def);

}  // namespace scenekit
