/*
 * Assembles a car from primitive meshes under one object that carries the collider and the body.
 * The root's origin is at ground level and +z is the front, so the part positions are local to
 * that point. Paint, roof, doors and collider height come from the def, while the model's
 * proportions are fixed here.
 */
#include "minigames/kit/ToyCar.h"

#include <memory>

#include "minigames/kit/LevelMaterials.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace scenekit {

ToyCar buildToyCar(platform::World& world, const ToyCarDef& def) {
  namespace palette = platform::palette;
  namespace meshgen = platform::meshgen;
  platform::Object& car = world.createObject(def.name);
  car.setTag(def.tag);
  car.setLayer(def.layer);
  car.transform().setPosition(def.position);
  car.transform().setEulerAngles(def.euler);
  platform::BoxCollider& box = car.addComponent<platform::BoxCollider>();
  box.setSize({0.36f, def.colliderHeight, 0.62f});
  // The centre is half a height above the lower face: by default 0.02 + 0.15 = 0.17, so the box
  // spans 0.02 to 0.32.
  box.setCenter({0.0f, def.colliderBottom + def.colliderHeight * 0.5f, 0.0f});
  platform::Rigidbody& body = car.addComponent<platform::Rigidbody>();
  body.setMass(1.0f);

  auto paint = lit(def.paint);
  auto white = lit(palette::kWhite);
  auto tyre = lit(palette::kInk);
  auto glass = lit(palette::shade(palette::kSky, 0.7f));
  part(world, "Body", &car, meshgen::roundedBox({0.36f, 0.14f, 0.62f}, 0.05f), paint, {0.0f, 0.12f, 0.0f});
  if (def.doors) {
    // Slightly wider than the body, 0.37 against 0.36, so the band shows on both sides instead of
    // being buried in the paint.
    part(world, "Doors", &car, meshgen::roundedBox({0.37f, 0.07f, 0.26f}, 0.02f), lit(*def.doors),
         {0.0f, 0.13f, -0.02f});
  }
  part(world, "Cabin", &car, meshgen::roundedBox({0.3f, 0.11f, 0.31f}, 0.04f), glass, {0.0f, 0.23f, -0.04f});
  // The top lies at 0.29 + 0.01 = 0.3, which kToyCarRoofTop repeats; change them together.
  part(world, "Roof", &car, meshgen::roundedBox({0.28f, 0.02f, 0.27f}, 0.01f),
       def.roof ? lit(*def.roof) : paint, {0.0f, 0.29f, -0.04f});
  for (float x : {-0.1f, 0.1f}) {
    part(world, "Headlight", &car, meshgen::cube({0.07f, 0.04f, 0.02f}), white, {x, 0.13f, 0.31f});
  }
  std::shared_ptr<platform::Mesh> wheel = platform::Mesh::create(meshgen::cylinder(0.065f, 0.05f));
  for (float x : {-0.17f, 0.17f}) {
    for (float z : {-0.2f, 0.2f}) {
      // The centre is one radius up, so the wheel touches the ground.
      part(world, "Wheel", &car, wheel, tyre, {x, 0.065f, z}, {0.0f, 0.0f, 90.0f});
    }
  }
  return {car, body};
}

}  // namespace scenekit
