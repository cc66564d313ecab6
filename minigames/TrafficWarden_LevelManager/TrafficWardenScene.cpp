/*
 * Builds the crossing level from code: the static ground and scenery, an inactive crossing
 * template, inactive car and effect templates for the pool, and the level object that ties them
 * together. The helpers take measurements from the wardenscene constants, so painted roads,
 * triggers, barrier and route share one set of coordinates. Cars and barrier find each other by
 * layer, while triggers and the two kinds of car are told apart by tag. buildTrafficWardenScene
 * runs the steps in order and hands the crossing template to the level manager, which copies it at
 * the world origin and then has the pool built.
 */
#include "minigames/TrafficWarden_LevelManager/TrafficWardenScene.h"

#include <memory>
#include <string>

#include "core/MyObjectPool.h"
#include "minigames/TrafficWarden_LevelManager/NormalCar.h"
#include "minigames/TrafficWarden_LevelManager/PressCar.h"
#include "minigames/TrafficWarden_LevelManager/TrafficWarden_LevelManager.h"
#include "minigames/TrafficWarden_LevelManager/WardenLevel.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "minigames/kit/ToyCar.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"

using namespace platform;
using namespace wardenscene;
using namespace scenekit;

namespace {

// Makes an invisible box that reports what enters it without blocking it. The centre is raised by
// half the height so the box stands on the given position: a 0.3 high box at y = 0 covers y from 0
// to 0.3.
Object& trigger(World& world, const char* name, Object* parent, const char* tag, const glm::vec3& position,
                const glm::vec3& size) {
  Object& o = world.createObject(name, parent);
  o.setTag(tag);
  o.transform().setLocalPosition(position);
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.setIsTrigger(true);
  box.setSize(size);
  box.setCenter({0.0f, size.y * 0.5f, 0.0f});
  return o;
}

// Lays one solid slab with the visible road on it. The collider is 0.2 thick and centred at y =
// -0.1, so its top is exactly y = 0, the level the cars' origins run at. The grass, the two roads
// and the paint sit at slightly different heights just below that, because surfaces at the same
// height would flicker against each other.
void buildGround(World& world) {
  Object& ground = world.createObject("Ground");
  ground.setLayer(kGroundLayer);
  BoxCollider& box = ground.addComponent<BoxCollider>();
  box.setSize({16.0f, 0.2f, 16.0f});
  box.setCenter({0.0f, -0.1f, 0.0f});
  part(world, "Grass", &ground, meshgen::plane({18.0f, 18.0f}), lit(palette::shade(palette::kLime, 0.85f)),
       {0.0f, -0.03f, 0.0f});
  auto tarmac = lit(palette::hex(0x4A4E69));
  auto white = lit(palette::kCream);
  auto kerb = lit(palette::kLightGrey);
  part(world, "QueueRoad", &ground, meshgen::plane({kQueueRoadHalf * 2.0f, 12.0f}), tarmac,
       {0.0f, -0.02f, 0.0f});
  part(world, "CrossRoad", &ground, meshgen::plane({12.0f, kCrossRoadHalf * 2.0f}), tarmac,
       {0.0f, -0.019f, 0.0f});
  // Kerbs line the queue road in four pieces, leaving the cross road open between them.
  for (float x : {-kQueueRoadHalf - 0.03f, kQueueRoadHalf + 0.03f}) {
    for (float z0 : {-6.0f, kCrossRoadHalf + 0.03f}) {
      // The near piece runs from -6 to -0.28 and the far one from 0.28 to 6, so each is 5.72 long
      // and centred at -3.14 or 3.14.
      const float z1 = z0 < 0.0f ? -kCrossRoadHalf - 0.03f : 6.0f;
      part(world, "Kerb", &ground, meshgen::cube({0.06f, 0.03f, z1 - z0}), kerb,
           {x, -0.01f, (z0 + z1) * 0.5f});
    }
  }
  for (float z : {-kCrossRoadHalf - 0.03f, kCrossRoadHalf + 0.03f}) {
    for (float side : {-1.0f, 1.0f}) {
      // On the left side x1 is smaller than x0 (-6 against -0.28), so the length needs the
      // absolute value while the midpoint works for either sign.
      const float x0 = side * (kQueueRoadHalf + 0.06f), x1 = side * 6.0f;
      part(world, "Kerb", &ground, meshgen::cube({std::abs(x1 - x0), 0.03f, 0.06f}), kerb,
           {(x0 + x1) * 0.5f, -0.01f, z});
    }
  }
  auto dash = Mesh::create(meshgen::cube({0.02f, 0.005f, 0.14f}));
  for (float z = -5.8f; z < 6.0f; z += 0.32f) {
    // No dashes within 0.5 of the centre (0.25 + 0.25), which keeps the lane paint off the
    // junction and the zebra stripes.
    if (std::abs(z) < kCrossRoadHalf + 0.25f) continue;
    part(world, "LaneDash", &ground, dash, white, {0.0f, -0.015f, z});
  }
  auto crossDash = Mesh::create(meshgen::cube({0.14f, 0.005f, 0.02f}));
  for (float x = -5.8f; x < 6.0f; x += 0.32f) {
    // The same gap for the cross road, here 0.32 to either side of the queue road's centre line.
    if (std::abs(x) < kQueueRoadHalf + 0.1f) continue;
    part(world, "LaneDash", &ground, crossDash, white, {x, -0.015f, 0.0f});
  }
  // Zebra stripes before the crossing and the stop line the queue waits at.
  auto stripe = Mesh::create(meshgen::cube({0.05f, 0.005f, 0.16f}));
  for (int i = 0; i < 4; ++i)
    part(world, "Zebra", &ground, stripe, white,
         {-0.15f + 0.1f * static_cast<float>(i), -0.014f, -kCrossRoadHalf - 0.14f});
  part(world, "StopLine", &ground, meshgen::cube({kQueueRoadHalf * 2.0f, 0.005f, 0.04f}), white,
       {0.0f, -0.014f, kBarrierZ - 0.02f});
  // The finish past the crossing: a chequered strip where a car counts.
  auto black = unlit(palette::kInk), paper = unlit(palette::kWhite);
  // Eight squares of 0.055 make 0.44, the full width of the queue road, so the first centre lies
  // at -0.22 + 0.0275 = -0.1925. A change to kQueueRoadHalf needs new numbers here.
  auto check = Mesh::create(meshgen::cube({0.055f, 0.005f, 0.055f}));
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 8; ++i)
      part(world, "Check", &ground, check, (i + row) % 2 ? black : paper,
           {-0.1925f + 0.055f * static_cast<float>(i), -0.013f,
            kTargetZ + 0.03f + 0.055f * static_cast<float>(row)});
  }
}

// The trees share one trunk mesh, one crown mesh and their materials; only the position and the
// alternating leaf colour differ from tree to tree.
void buildScenery(World& world) {
  auto trunk = Mesh::create(meshgen::cylinder(0.03f, 0.18f, 8));
  auto crown = Mesh::create(meshgen::cone(0.16f, 0.38f, 10));
  auto wood = lit(palette::kBrown);
  auto leaves = lit(palette::shade(palette::kGreen, 0.8f));
  auto leavesLight = lit(palette::kGreen);
  // None of them far up the screen, where the HUD would sit on their crowns.
  const glm::vec3 trees[] = {{-0.9f, 0, -2.2f},  {-1.3f, 0, -1.2f}, {0.95f, 0, -2.5f}, {0.72f, 0, 0.6f},
                             {-0.7f, 0, -1.45f}, {0.75f, 0, -1.0f}, {-0.72f, 0, 0.6f}, {1.35f, 0, -1.4f}};
  int i = 0;
  for (const glm::vec3& p : trees) {
    Object& tree = world.createObject("Tree");
    tree.transform().setPosition(p);
    part(world, "Trunk", &tree, trunk, wood, {0.0f, 0.09f, 0.0f});
    part(world, "Crown", &tree, crown, (i++ % 2) ? leaves : leavesLight, {0.0f, 0.35f, 0.0f});
  }
  // A little house at the corner, so the crossing reads as a village street.
  Object& house = world.createObject("House");
  house.transform().setPosition({-0.72f, 0.0f, -0.75f});
  part(world, "Walls", &house, meshgen::cube({0.42f, 0.28f, 0.34f}), lit(palette::kCream),
       {0.0f, 0.14f, 0.0f});
  part(world, "Roof", &house, meshgen::cube({0.48f, 0.05f, 0.4f}), lit(palette::kRed), {0.0f, 0.305f, 0.0f});
  part(world, "Door", &house, meshgen::cube({0.08f, 0.13f, 0.01f}), lit(palette::kBrown),
       {0.1f, 0.065f, -0.175f});
}

// The warden beside the stop line: "raise" lifts the stop paddle (the queue waits), "down" lowers it and
// waves the cars on.
Animator& buildWarden(World& world, Object& crossing) {
  // The figure is modelled larger and shrunk to 0.6, so the part sizes and offsets below are in
  // unscaled units.
  Object& warden = world.createObject("Warden", &crossing);
  warden.transform().setLocalPosition({kQueueRoadHalf + 0.2f, 0.0f, kBarrierZ - 0.12f});
  warden.transform().setLocalEulerAngles({0.0f, 200.0f, 0.0f});
  warden.transform().setLocalScale(glm::vec3(0.6f));
  // The clips address the arms by the paths "Figure/ArmRight" and "Figure/ArmLeft", counted from
  // the object that carries the Animator. Renaming or reparenting these nodes means changing the
  // clips as well.
  Object& figure = world.createObject("Figure", &warden);
  auto navy = lit(palette::kNavy);
  part(world, "Legs", &figure, meshgen::roundedBox({0.16f, 0.2f, 0.1f}, 0.03f), navy, {0.0f, 0.1f, 0.0f});
  part(world, "Vest", &figure, meshgen::roundedBox({0.22f, 0.22f, 0.13f}, 0.04f), lit(palette::kOrange),
       {0.0f, 0.3f, 0.0f});
  part(world, "Band", &figure, meshgen::roundedBox({0.23f, 0.03f, 0.14f}, 0.01f), lit(palette::kWhite),
       {0.0f, 0.32f, 0.0f});
  part(world, "Head", &figure, meshgen::sphere(0.08f), lit(palette::kSkin), {0.0f, 0.48f, 0.0f});
  part(world, "Cap", &figure, meshgen::cylinder(0.085f, 0.05f), navy, {0.0f, 0.55f, 0.0f});
  // The arm's origin is the shoulder, and sleeve, pole and paddle hang below it, so turning this
  // one node swings them together. At 170 degrees the paddle, 0.42 below the shoulder at rest,
  // stands about 0.41 above it.
  Object& arm = world.createObject("ArmRight", &figure);
  arm.transform().setLocalPosition({0.14f, 0.38f, 0.0f});
  part(world, "Sleeve", &arm, meshgen::roundedBox({0.06f, 0.2f, 0.06f}, 0.025f), lit(palette::kOrange),
       {0.0f, -0.09f, 0.0f});
  part(world, "Pole", &arm, meshgen::cylinder(0.012f, 0.22f, 8), lit(palette::kLightGrey),
       {0.0f, -0.28f, 0.0f});
  part(world, "Paddle", &arm, meshgen::cylinder(0.09f, 0.02f, 16), lit(palette::kRed), {0.0f, -0.42f, 0.0f},
       {90.0f, 0.0f, 0.0f});
  part(world, "PaddleRim", &arm, meshgen::cylinder(0.07f, 0.022f, 16), lit(palette::kWhite),
       {0.0f, -0.42f, 0.0f}, {90.0f, 0.0f, 0.0f});
  Object& other = world.createObject("ArmLeft", &figure);
  other.transform().setLocalPosition({-0.14f, 0.38f, 0.0f});
  part(world, "Sleeve", &other, meshgen::roundedBox({0.06f, 0.2f, 0.06f}, 0.025f), lit(palette::kOrange),
       {0.0f, -0.09f, 0.0f});

  // Two equal keys hold a still pose: right arm up with the paddle, left arm by the side.
  auto stop = std::make_shared<AnimationClip>("warden_stop", true);
  stop->euler("Figure/ArmRight", {{0.0f, {0, 0, 170}}, {1.0f, {0, 0, 170}}});
  stop->euler("Figure/ArmLeft", {{0.0f, {0, 0, -10}}, {1.0f, {0, 0, -10}}});
  auto go = std::make_shared<AnimationClip>("warden_go", true);
  go->euler("Figure/ArmRight", {{0.0f, {0, 0, 20}}, {1.0f, {0, 0, 20}}});
  // The left arm swings from 60 to -20 degrees and back in 0.6 seconds. The first and last keys
  // match, so a repeat joins without a jump.
  go->euler("Figure/ArmLeft", {{0.0f, {60, 0, -30}}, {0.3f, {-20, 0, -30}}, {0.6f, {60, 0, -30}}}, true);
  auto controller = std::make_shared<AnimatorController>("warden");
  // Each trigger leads out of one state only: "down" leaves Stop and "raise" leaves Go. The
  // trigger names must match those fired on the level's animator.
  controller->addState("Stop", stop)
      .addState("Go", go)
      .addTriggerTransition("Stop", "Go", "down", 0.1f)
      .addTriggerTransition("Go", "Stop", "raise", 0.1f);
  return warden.addComponent<Animator>(controller);
}

// The crossing: spawned at run time from this inactive template.
Object& buildCrossingTemplate(World& world) {
  // Switched off before the level component and its children are added, so the template itself
  // stays idle. The level manager activates the copy it makes, not this object.
  Object& crossing = world.createObject("CrossingTemplate");
  crossing.setActive(false);
  WardenLevel& level = crossing.addComponent<WardenLevel>();
  level.animator = &buildWarden(world, crossing);

  // The barrier: a row of bollards that sinks into the road while the player holds, and its stop collider.
  Object& control = world.createObject(kBarrierControl, &crossing);
  // The starting height is read from the level component, so the bollards begin at one end of the
  // range it holds instead of at a number repeated here.
  control.transform().setLocalPosition({0.0f, level.buttonPressRange.y, kBarrierZ + 0.08f});
  auto red = lit(palette::kRed), white = lit(palette::kWhite);
  auto bollard = Mesh::create(meshgen::cylinder(0.035f, 0.1f, 12));
  auto band = Mesh::create(meshgen::cylinder(0.037f, 0.025f, 12));
  // Four bollards at x = -0.165, -0.055, 0.055 and 0.165. The bands are 0.002 wider in radius,
  // otherwise they would vanish inside the posts.
  for (int i = 0; i < 4; ++i) {
    const float x = -0.165f + 0.11f * static_cast<float>(i);
    part(world, "Bollard", &control, bollard, red, {x, 0.0f, 0.0f});
    part(world, "BollardBand", &control, band, white, {x, 0.02f, 0.0f});
  }
  // A sibling of the bollards, not a child, so sinking them does not move this box; the level gets
  // its own reference to the collider. Its layer is one of the two the queue cars' probes look
  // for.
  Object& stop = world.createObject("StopCollider", &crossing);
  stop.setLayer(kStopLayer);
  // The box is 0.1 deep, so a centre 0.05 past kBarrierZ puts its near face exactly on kBarrierZ,
  // the face the queue's stopping distance is measured to.
  stop.transform().setLocalPosition({0.0f, 0.0f, kBarrierZ + 0.05f});
  BoxCollider& stopBox = stop.addComponent<BoxCollider>();
  stopBox.setSize({kQueueRoadHalf * 2.0f, 0.4f, 0.1f});
  stopBox.setCenter({0.0f, 0.2f, 0.0f});
  level.buttonPress = &control;
  level.buttonCollider = &stopBox;

  Object& normalSpawn = world.createObject("CrossSpawnPoint", &crossing);
  normalSpawn.transform().setLocalPosition({kCrossSpawnX, 0.0f, 0.0f});
  level.normalSpawnPoint = &normalSpawn;
  level.normalCarRotation = {0.0f, 90.0f, 0.0f};  // along +x
  Object& pressSpawn = world.createObject("QueueSpawnPoint", &crossing);
  pressSpawn.transform().setLocalPosition({0.0f, 0.0f, kSpawnZ});
  level.pressSpawnPoint = &pressSpawn;
  // The spawn point is entry 0 of the route. A queue car starts there with currentTargetWay at 1,
  // so the first point it drives to is the next one added.
  level.wayPoints = {&pressSpawn};
  // Both points lie 0.6 beyond a trigger, at z = 1.35 and 3.8, so a car has driven through the
  // trigger at 0.75 or 3.2 before it reaches the point.
  const float route[] = {kTargetZ + 0.6f, kQueueEndZ + 0.6f};
  for (float z : route) {
    Object& point = world.createObject("WayPoint", &crossing);
    point.transform().setLocalPosition({0.0f, 0.0f, z});
    level.wayPoints.push_back(&point);
  }

  // The target covers only the queue road and lies well past the cross road, so cross traffic
  // driving along z = 0 does not touch it. Both road ends carry the same "end" tag.
  trigger(world, "Target", &crossing, "target", {0.0f, 0.0f, kTargetZ}, {kQueueRoadHalf * 2.0f, 0.3f, 0.1f});
  trigger(world, "QueueEnd", &crossing, "end", {0.0f, 0.0f, kQueueEndZ}, {1.0f, 0.4f, 0.2f});
  trigger(world, "CrossEnd", &crossing, "end", {kCrossEndX, 0.0f, 0.0f}, {0.2f, 0.4f, 1.2f});
  return crossing;
}

// The kit's toy car at the crossing's size: short enough to stand clear of the car ahead at the probes'
// stopping distance.
Object& buildCar(World& world, Object& holder, const char* name, const char* tag, int layer,
                 const glm::vec4& paint, const glm::vec4& roof) {
  // The scale is set after the car is placed under its holder, since it is meant relative to that
  // parent. It brings the 0.62 long toy car to about 0.36.
  const ToyCar car =
      buildToyCar(world, {.name = name, .tag = tag, .layer = layer, .paint = paint, .roof = roof});
  car.object.setParent(&holder);
  car.object.transform().setLocalScale(glm::vec3(kCarScale));
  return car.object;
}

// Makes a car that PressCar drives. The body is kinematic, so the script and not forces decides
// its motion while it follows the route. The kit's car has to bring a Rigidbody, which is used
// here without a check.
Object& buildQueueCar(World& world, Object& holder, const char* name, const glm::vec4& paint,
                      const glm::vec4& roof) {
  Object& car = buildCar(world, holder, name, "Player", kQueueLayer, paint, roof);
  Rigidbody& body = *car.getComponent<Rigidbody>();
  body.setIsKinematic(true);
  PressCar& driver = car.addComponent<PressCar>();
  driver.rg = &body;
  // Bits 12 and 13: the probe sees the barrier and other queue cars. Cross cars on layer 14 are
  // left out, so a queue car does not brake for them and a badly timed release can end in a crash.
  driver.stoppableLayers = (1u << kStopLayer) | (1u << kQueueLayer);
  return car;
}

// Makes a car of the cross traffic, with a body that takes part in collisions. Without gravity,
// and with its height and rotation frozen, it keeps level and on its heading even when it is hit.
Object& buildCrossCar(World& world, Object& holder) {
  Object& car = buildCar(world, holder, "CrossCar", "car", kCrossLayer, palette::kYellow, palette::kOrange);
  Rigidbody& body = *car.getComponent<Rigidbody>();
  body.setMass(0.6f);
  body.setUseGravity(false);
  body.setConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  NormalCar& driver = car.addComponent<NormalCar>();
  driver.rg = &body;
  driver.speed = kCrossSpeed;
  return car;
}

// Registers what the level spawns again and again. The templates sit under an inactive holder, so
// they neither show nor drive themselves. The two queue colours use kFirstControlledPool and the
// id right after it, and these ids must stay in step with the ones WardenLevel asks for.
void buildPool(World& world) {
  Object& templates = world.createObject("PoolTemplates");
  templates.setActive(false);
  Object& crash = effectTemplate(world, templates, "CrashEffect", particlePresets::smokePuff());
  Object& poolObject = world.createObject("ObjectPool");
  MyObjectPool& pool = poolObject.addComponent<MyObjectPool>();
  pool.makeBoolsAuto = false;  // built once the crossing is spawned
  pool.pools = {
      {WardenLevel::kCrossTrafficPool, &buildCrossCar(world, templates), 6},
      {WardenLevel::kFirstControlledPool,
       &buildQueueCar(world, templates, "QueueCarBlue", palette::kBlue, palette::kWhite), 6},
      {WardenLevel::kFirstControlledPool + 1,
       &buildQueueCar(world, templates, "QueueCarRed", palette::kRed, palette::kCream), 6},
      {WardenLevel::kCrashPool, &crash, 3},
  };
}

// The reaction bursts get a canvas of their own, with a negative sort order so that canvases at 0
// or above draw over it.
void buildReactions(World& world) {
  Canvas& canvas = makeCanvas(world, "WardenLevelCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
}

}  // namespace

// Assembles the level. The crossing template has to exist before the level object, which keeps a
// reference to it; the crossing itself appears only when the level starts.
void buildTrafficWardenScene(World& world, Scene&) {
  buildLevelCamera(world, {.position = {0.0f, 4.3f, -3.7f},
                           .lookAt = {0.0f, 0.0f, -0.45f},
                           .fieldOfView = 40.0f,
                           .background = palette::shade(palette::kLime, 0.8f),
                           .sunEuler = {58.0f, 30.0f, 0.0f}});
  buildGround(world);
  buildScenery(world);
  Object& crossing = buildCrossingTemplate(world);
  buildPool(world);
  buildReactions(world);

  // Placed in world space at the finish strip. This matches the crossing's own target trigger only
  // because the manager puts the crossing at the origin without rotation.
  ParticleSystem& endParticles = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  endParticles.transform().setPosition({0.0f, 0.3f, kTargetZ});

  Object& levelObject = world.createObject("TrafficWarden_LevelManager");
  TrafficWarden_LevelManager& level = levelObject.addComponent<TrafficWarden_LevelManager>();
  level.levelTemplates = {&crossing};
  level.endParticles = &endParticles;
}
