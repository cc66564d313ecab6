/*
 * Builds the ground as one object carrying the collider, with the grass as a child mesh, so the
 * two can differ in size and height.
 */
#include "minigames/kit/DrawGround.h"

#include "minigames/kit/LevelMaterials.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/World.h"

namespace scenekit {

platform::Object& buildDrawGround(platform::World& world, const DrawGroundDef& def) {
  platform::Object& ground = world.createObject(def.name);
  ground.setLayer(def.layer);
  platform::BoxCollider& box = ground.addComponent<platform::BoxCollider>();
  box.setSize({def.size.x, 0.2f, def.size.y});
  // Shifting the 0.2 thick box down by half puts it between y = -0.2 and 0, so its top sits at the
  // object's origin.
  box.setCenter({0.0f, -0.1f, 0.0f});
  part(world, "Grass", &ground, platform::meshgen::plane(def.size + glm::vec2(def.grassMargin)),
       lit(def.grass), {0.0f, -def.grassDepth, 0.0f});
  return ground;
}

}  // namespace scenekit
