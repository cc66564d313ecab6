/*
 * Builds the level from code: ground, finish line, three cone groups, car, hint, line drawer and
 * level manager, in an order that lets each take references to those before it. Tags and layers
 * tie the parts together: the follower looks for "end" and "bad", while the drawer gets the ground
 * and car layers as masks. Releasing a drawn line enables the car's LineFollower, which drives the
 * path over the same LineRenderer the drawer was given. The follower and the drawer need each
 * other, so the follower's side is filled in once both exist.
 */
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"

#include <memory>

#include "minigames/ParkingCar_LevelManager/LineFollower.h"
#include "minigames/ParkingCar_LevelManager/ParkingCar_LevelManager.h"
#include "minigames/ParkingCar_LevelManager/ParkingEndLine.h"
#include "minigames/ParkingCar_LevelManager/PoliceCarEffects.h"
#include "minigames/kit/DrawGround.h"
#include "minigames/kit/GroundPathDrawer.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/PathFollower.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "minigames/kit/ToyCar.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using namespace parkingscene;
using namespace scenekit;

namespace {

// Play area: the road is 3.4 wide, the car starts near the bottom edge, the finish near the top.
constexpr float kCarStartZ = -2.2f;
constexpr float kFinishZ = 2.45f;
constexpr float kRoadHalfWidth = 1.7f;
constexpr float kRoadHalfLength = 3.4f;

// Meshes that many objects of the level share, made once per load.
struct SharedMeshes {
  std::shared_ptr<Mesh> dash = Mesh::create(meshgen::cube({0.05f, 0.01f, 0.35f}));
  // The side of 0.13 equals the tile step in buildFinishLine, so the checks meet without gaps.
  std::shared_ptr<Mesh> check = Mesh::create(meshgen::cube({0.13f, 0.01f, 0.13f}));
  std::shared_ptr<Mesh> coneBase = Mesh::create(meshgen::cube({0.22f, 0.03f, 0.22f}));
  std::shared_ptr<Mesh> coneBody = Mesh::create(meshgen::cone(0.09f, 0.32f));
  std::shared_ptr<Mesh> coneStripe = Mesh::create(meshgen::cylinder(0.065f, 0.04f));
};

// Heights keep the flat layers from flickering into each other: the road lies at -0.03, its
// markings at -0.02 and the finish checks at -0.015.
void buildGround(World& world, const SharedMeshes& meshes) {
  Object& ground = buildDrawGround(world, {.layer = kGroundLayer, .size = {12.0f, 14.0f}});
  part(world, "Road", &ground, meshgen::plane({kRoadHalfWidth * 2.0f, kRoadHalfLength * 2.0f}),
       lit(palette::hex(0x4A4E69)), {0.0f, -0.03f, 0.0f});
  auto white = lit(palette::kCream);
  // The strips are centred 0.06 inside the edge, at 1.64 either way, so they cover 1.61 to 1.67 of
  // a road that ends at 1.7.
  for (float x : {-kRoadHalfWidth + 0.06f, kRoadHalfWidth - 0.06f}) {
    part(world, "RoadEdge", &ground, meshgen::cube({0.06f, 0.01f, kRoadHalfLength * 2.0f}), white,
         {x, -0.02f, 0.0f});
  }
  // Ten dashes run from z = -3.1 to 3.2. Each is 0.35 long on a step of 0.7, so gaps and dashes
  // are equal, and the last one ends at 3.375, just short of the road's end at 3.4.
  for (float z = -kRoadHalfLength + 0.3f; z < kRoadHalfLength; z += 0.7f) {
    part(world, "LaneDash", &ground, meshes.dash, white, {0.0f, -0.02f, z});
  }
  // Parking bay around the finish.
  auto yellow = lit(palette::kYellow);
  // The side lines run from z = 2.25 to 3.15, where the back line closes them. The bay belongs to
  // the ground, so it stays put when the level manager shifts the finish line by 0.13; the trigger
  // then reaches 0.78 at most, still inside 0.9.
  for (float x : {-0.9f, 0.9f}) {
    part(world, "BayLine", &ground, meshgen::cube({0.05f, 0.01f, 0.9f}), yellow,
         {x, -0.02f, kFinishZ + 0.25f});
  }
  part(world, "BayBack", &ground, meshgen::cube({1.85f, 0.01f, 0.05f}), yellow,
       {0.0f, -0.02f, kFinishZ + 0.7f});
}

// The trigger, the checks and the burst all hang on this one object, so moving it moves the whole
// finish line.
Object& buildFinishLine(World& world, const SharedMeshes& meshes) {
  Object& line = world.createObject("EndLine");
  line.setTag("end");
  line.transform().setPosition({0.0f, 0.0f, kFinishZ});
  BoxCollider& trigger = line.addComponent<BoxCollider>();
  trigger.setIsTrigger(true);
  trigger.setSize({1.3f, 0.4f, 0.3f});
  // Half the height, so the trigger stands on the road and reaches up to 0.4.
  trigger.setCenter({0.0f, 0.2f, 0.0f});
  auto white = unlit(palette::kWhite);
  auto black = unlit(palette::kInk);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 10; ++i) {
      // Neighbours differ in both directions: tile 0 of row 0 is black, while tile 1 of row 0 and
      // tile 0 of row 1 are white.
      const bool dark = (i + row) % 2 == 0;
      // Ten tiles from -0.585 to 0.585 cover 1.3, the same width as the trigger, so what looks
      // like the finish is what counts.
      part(world, "Check", &line, meshes.check, dark ? black : white,
           {-0.585f + 0.13f * static_cast<float>(i), -0.015f, -0.065f + 0.13f * static_cast<float>(row)});
    }
  }
  line.addComponent<ParkingEndLine>().arriveParticles =
      &hiddenEffect(world, "ArriveParticles", &line, particlePresets::sparks());
  return line;
}

// Makes a row of three cones centred on the group's origin, so the level manager can swing the row
// from across the road to along it by turning the group alone.
Object& buildConeGroup(World& world, const SharedMeshes& meshes, const char* name,
                       const glm::vec3& position) {
  Object& group = world.createObject(name);
  group.transform().setPosition(position);
  auto orange = lit(palette::kOrange);
  auto stripe = lit(palette::kWhite);
  for (int i = -1; i <= 1; ++i) {
    Object& cone = world.createObject("Cone", &group);
    // The tag sits on each cone, not on the group, because a collision is tested against the cone
    // that was hit.
    cone.setTag("bad");
    cone.transform().setLocalPosition({0.35f * static_cast<float>(i), 0.001f, 0.0f});
    BoxCollider& box = cone.addComponent<BoxCollider>();
    box.setSize({0.2f, 0.34f, 0.2f});
    // Half the box's height, which puts its bottom at the cone's origin.
    box.setCenter({0.0f, 0.17f, 0.0f});
    cone.addComponent<Rigidbody>().setMass(0.3f);
    part(world, "ConeBase", &cone, meshes.coneBase, orange, {0.0f, 0.015f, 0.0f});
    part(world, "ConeBody", &cone, meshes.coneBody, orange, {0.0f, 0.19f, 0.0f});
    part(world, "ConeStripe", &cone, meshes.coneStripe, stripe, {0.0f, 0.2f, 0.0f});
  }
  return group;
}

// What the scene still needs after buildCar: the follower comes back without its drawer, and its
// path without a line.
struct Car {
  Object* object;
  LineFollower* follower;
};

Car buildCar(World& world) {
  const ToyCar toy = buildToyCar(world, {.name = "PoliceCar",
                                         .layer = kCarLayer,
                                         .position = {0.0f, 0.0f, kCarStartZ},
                                         .paint = palette::kPolice,
                                         .roof = palette::kWhite,
                                         .doors = palette::kWhite});
  Object& car = toy.object;
  Rigidbody& body = toy.body;
  // The follower moves the car through its transform, and it counts a cone hit only while the body
  // is kinematic.
  body.setIsKinematic(true);
  part(world, "LightBar", &car, meshgen::roundedBox({0.3f, 0.04f, 0.1f}, 0.015f), lit(palette::kInk),
       {0.0f, kToyCarRoofTop + 0.015f, -0.04f});
  // The light sprites lie flat on the bar, facing up at the camera.
  SpriteRenderer* lights[2];
  const float xs[2] = {-0.075f, 0.075f};
  for (int i = 0; i < 2; ++i) {
    Object& light = world.createObject(i == 0 ? "RedLight" : "BlueLight", &car);
    light.transform().setLocalPosition({xs[i], 0.34f, -0.04f});
    light.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    light.transform().setLocalScale({0.14f, 0.09f, 1.0f});
    lights[i] = &light.addComponent<SpriteRenderer>();
    // Above the drawn line's order of 2, so the line does not cover the lights.
    lights[i]->setSortingOrder(5);
  }
  PoliceCarEffects& effects = car.addComponent<PoliceCarEffects>();
  effects.redlight = lights[0];
  effects.blueLight = lights[1];

  Object& forcePoint = world.createObject("ForcePoint", &car);
  // Low and ahead of the car's centre, so the explosion force pushes the car back, away from what
  // it ran into.
  forcePoint.transform().setLocalPosition({0.0f, 0.05f, 0.32f});

  // It has no parent, so the burst stays at the contact point while the car is thrown back.
  ParticleSystem& sparks = hiddenEffect(world, "CollisionParticles", nullptr, particlePresets::sparks());

  PathFollower& path = car.addComponent<PathFollower>();
  LineFollower& follower = car.addComponent<LineFollower>();
  follower.path = &path;
  follower.rg = &body;
  follower.forcePoint = &forcePoint;
  follower.collisionParticles = &sparks;
  follower.explosionPower = 400.0f;  // enough for a visible knock-back of a 1 kg car in one step
  // Enabling starts the drive, so the follower waits disabled until a line has been released.
  follower.setEnabled(false);
  return {&car, &follower};
}

}  // namespace

void buildParkingCarScene(World& world, Scene&) {
  Camera& camera = buildLevelCamera(
      world, {.position = {0.0f, 8.6f, -4.7f}, .lookAt = {0.0f, 0.0f, 0.45f}, .fieldOfView = 40.0f});
  const SharedMeshes meshes;
  buildGround(world, meshes);
  Object& endLine = buildFinishLine(world, meshes);
  // The groups alternate sides to force a weaving line. A row is 0.9 wide with its boxes, so this
  // one blocks x from -1.05 to -0.15 and leaves the right side open.
  Object& conesA = buildConeGroup(world, meshes, "ConesLow", {-0.6f, 0.0f, -1.05f});
  Object& conesB = buildConeGroup(world, meshes, "ConesMiddle", {0.6f, 0.0f, 0.2f});
  Object& conesC = buildConeGroup(world, meshes, "ConesHigh", {-0.6f, 0.0f, 1.35f});
  Car car = buildCar(world);

  // A separate object and not a child of the car, so it keeps marking the start while the car
  // drives away.
  Object& start = world.createObject("StartPoint");
  start.transform().setPosition(car.object->transform().position());

  Object& lineObject = world.createObject("DrawnLine");
  LineRenderer& line = lineObject.addComponent<LineRenderer>();
  line.setWidth(0.07f);
  line.setColors(palette::hex(0xFFFFFF, 0.95f), palette::hex(0xFFD23F, 0.95f));
  line.setSortingOrder(2);

  // The negative order puts this canvas behind those of order 0 and up.
  Canvas& canvas = makeCanvas(world, "ParkingLevelCanvas", {.sortOrder = -1});
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;

  // Reaction faces over the level: a happy pop on the win, a dizzy one on a crash.
  buildReactionBursts(world, canvas.object());

  // The line begins on the car and is drawn on the road; lifting the finger sends the car along it.
  Ref<LineFollower> follower(car.follower);
  // The layer fields are bit masks, so layer 8 becomes 256 and layer 9 becomes 512. The callback
  // keeps a Ref and looks the follower up at each release, doing without it if the lookup gives
  // null.
  GroundPathDrawer& drawer =
      world.createObject("LineDrawer")
          .addComponent<GroundPathDrawer>(GroundPathDrawerDef{.line = &line,
                                                              .camera = &camera,
                                                              .groundLayers = 1u << kGroundLayer,
                                                              .anchorLayers = 1u << kCarLayer,
                                                              .anchor = car.object,
                                                              .start = &start,
                                                              .onReleased = [follower](GroundPathDrawer& d) {
                                                                // Enabling again after a finished return
                                                                // restarts the follower; it is disabled by
                                                                // then.
                                                                if (LineFollower* f = follower.get())
                                                                  f->setEnabled(true);
                                                                // No second line while the car is driving; the
                                                                // follower calls AllowToReDraw when a return ends.
                                                                d.draw = false;
                                                              }});
  drawer.draw = false;  // until the level starts
  car.follower->lineDrawer = &drawer;
  // Must be the renderer the drawer was given, or the car would not follow the line the player
  // sees.
  car.follower->path->def.line = &line;

  Object& levelObject = world.createObject("ParkingCar_LevelManager");
  ParkingCar_LevelManager& level = levelObject.addComponent<ParkingCar_LevelManager>();
  level.endLine = &endLine;
  // The order decides which random draw turns which group.
  level.conesHolders = {&conesA, &conesB, &conesC};
  level.lineDrawer = &drawer;
  level.swipeHint = &hint;
  // Parented to the finish line, so the confetti goes along with its random shift.
  level.endParticles = &hiddenEffect(world, "EndParticles", &endLine, particlePresets::confetti());
}
