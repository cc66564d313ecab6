/*
 * Builds the whole roundabout level in code: camera, road, obstacles, canvas and effects come
 * first, then the level manager and the objects it keeps references to. Small builders each create
 * one kind of object and hand back the component the caller still has to wire;
 * buildTrafficControlScene joins them up. For each car a single LineRenderer is given to the
 * drawer, the path and the follower, so all three work on the same route. The manager's point
 * lists, car paths and hint must be filled in before its onStart runs, because that is where cars
 * and arrows get their places.
 */
#include "minigames/TrafficControl_LevelManager/TrafficControlScene.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/trigonometric.hpp>

#include "core/MyObjectPool.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarMover.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarPath.h"
#include "minigames/TrafficControl_LevelManager/TrafficControl_LevelManager.h"
#include "minigames/kit/ButtonBinding.h"
#include "minigames/kit/DrawGround.h"
#include "minigames/kit/GroundPathDrawer.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/PathFollower.h"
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
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"
#include "ui/effects/EffectFactory.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using namespace trafficscene;
using namespace scenekit;

namespace trafficscene {

// Left point 0 is at 135°, which gives (-2.05, 0, 2.05); right point 2 is at -45°, which gives
// (2.05, 0, -2.05). The index is not checked: 3 would land on the bottom barrier's spot from
// either side, at 270° or -90°.
glm::vec3 spawnPoint(bool right, int i) {
  // Left side at 135°, 180°, 225°; right side at 45°, 0°, −45°, top to bottom.
  const float degrees =
      right ? 45.0f - 45.0f * static_cast<float>(i) : 135.0f + 45.0f * static_cast<float>(i);
  const float a = glm::radians(degrees);
  return {kSpawnRadius * std::cos(a), 0.0f, kSpawnRadius * std::sin(a)};
}

}  // namespace trafficscene

namespace {

// Shared by the road strip and its edge lines, so both follow a change of width. The barriers'
// width of 0.9 is set separately to fit just inside it.
constexpr float kArmWidth = 0.95f;
// Radius of the asphalt disc. The arm markings start from here, so none is painted across the
// ring.
constexpr float kRingOuter = 2.1f;

// An arm of the junction from the ring out past the spawn ring, at `degrees` from +x toward +z.
void buildArm(World& world, Object& ground, float degrees, const std::shared_ptr<Material>& asphalt,
              const std::shared_ptr<Material>& paint) {
  Object& arm = world.createObject("Arm", &ground);
  // A yaw turns +z towards +x, so an angle counted from +x has to be taken from 90: 0 becomes a
  // yaw of 90 and an arm along +x, while 90 becomes a yaw of 0 and an arm along +z.
  arm.transform().setLocalEulerAngles({0.0f, 90.0f - degrees, 0.0f});  // local +z along the arm
  // The strip starts 0.5 inside the ring's radius of 2.1, since a straight end laid against the
  // round rim would leave gaps. It is 3.0 long, centred at 3.1, and passes under the spawn ring at
  // 2.9.
  constexpr float kInner = 1.6f, kOuter = 4.6f;
  part(world, "ArmRoad", &arm, meshgen::plane({kArmWidth, kOuter - kInner}), asphalt,
       {0.0f, -0.03f, (kInner + kOuter) * 0.5f});
  for (float x : {-kArmWidth * 0.5f + 0.04f, kArmWidth * 0.5f - 0.04f}) {
    part(world, "ArmEdge", &arm, meshgen::cube({0.04f, 0.01f, kOuter - kRingOuter}), paint,
         {x, -0.02f, (kRingOuter + kOuter) * 0.5f});
  }
  // Dash centres fall at 2.35, 2.90, 3.45, 4.00 and 4.55; at a length of 0.26 each, the gaps are
  // 0.29.
  for (float z = kRingOuter + 0.25f; z < kOuter; z += 0.55f) {
    part(world, "ArmDash", &arm, meshgen::cube({0.04f, 0.01f, 0.26f}), paint, {0.0f, -0.02f, z});
  }
}

void buildGround(World& world) {
  // The layer matters to play as well as looks: the path drawers set up below take ground hits on
  // kRoadLayer alone.
  Object& ground = buildDrawGround(world, {.name = "Road",
                                           .layer = kRoadLayer,
                                           .size = {16.0f, 20.0f},
                                           .grass = palette::shade(palette::kLime, 0.85f),
                                           .grassDepth = 0.05f});
  auto asphalt = lit(palette::hex(0x4A4E69));
  auto paint = lit(palette::kCream);
  part(world, "Ring", &ground, meshgen::cylinder(kRingOuter, 0.02f, 64), asphalt, {0.0f, -0.04f, 0.0f});
  // Six of these angles are the spawn points' (315 is the same direction as -45). The other two,
  // 90 and 270, are the arms that the barriers close.
  for (float degrees : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
    buildArm(world, ground, degrees, asphalt, paint);
  }
  // The lane of the roundabout: a dashed circle, and a solid edge round the island.
  constexpr int kDashes = 28;
  for (int i = 0; i < kDashes; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kDashes;
    // The negative yaw lays the dash's long z side along the tangent of the circle. With 28 dashes
    // on a radius of 1.35 the centres are about 0.30 apart, so 0.18 of paint leaves gaps of about
    // 0.12.
    part(world, "RingDash", &ground, meshgen::cube({0.04f, 0.01f, 0.18f}), paint,
         {kLaneRadius * std::cos(a), -0.02f, kLaneRadius * std::sin(a)}, {0.0f, -glm::degrees(a), 0.0f});
  }
  // Wider than the planter by 0.12, so that a rim of paint stays visible all round it.
  part(world, "IslandKerb", &ground, meshgen::cylinder(kIslandRadius + 0.12f, 0.03f, 48), paint,
       {0.0f, -0.025f, 0.0f});
}

void buildObstacles(World& world) {
  // The island in the middle: a planter with a tree, heavy enough to stay put.
  Object& island = world.createObject("Island");
  island.setTag("bad");
  SphereCollider& sphere = island.addComponent<SphereCollider>();
  // The centre is raised to 0.15 so that the sphere is near its full width where the cars are:
  // their colliders span heights 0.05 to 0.31, and there the sphere still reaches about 0.6 from
  // the middle. Unlike the barriers, the island gets no Rigidbody.
  sphere.setRadius(kIslandRadius);
  sphere.setCenter({0.0f, 0.15f, 0.0f});
  part(world, "Planter", &island, meshgen::cylinder(kIslandRadius, 0.22f, 48), lit(palette::kGrey),
       {0.0f, 0.11f, 0.0f});
  part(world, "Lawn", &island, meshgen::cylinder(kIslandRadius - 0.06f, 0.02f, 48),
       lit(palette::shade(palette::kLime, 0.7f)), {0.0f, 0.225f, 0.0f});
  part(world, "Trunk", &island, meshgen::cylinder(0.06f, 0.4f), lit(palette::kBrown), {0.0f, 0.42f, 0.0f});
  part(world, "Crown", &island, meshgen::sphere(0.32f), lit(palette::hex(0x2D8A4E)), {0.0f, 0.78f, 0.0f});

  // The top and bottom arms are closed by barriers that a careless path runs into.
  auto red = lit(palette::kRed);
  auto white = lit(palette::kWhite);
  // The same radius as the spawn points, at 90° and 270° on that ring.
  for (float z : {kSpawnRadius, -kSpawnRadius}) {
    Object& barrier = world.createObject("Barrier");
    barrier.setTag("bad");
    barrier.transform().setPosition({0.0f, 0.0f, z});
    BoxCollider& b = barrier.addComponent<BoxCollider>();
    // With the centre at 0.16 the box spans heights 0.01 to 0.31, which covers the full height of
    // a car's collider.
    b.setSize({0.9f, 0.3f, 0.14f});
    b.setCenter({0.0f, 0.16f, 0.0f});
    barrier.addComponent<Rigidbody>().setMass(2.0f);  // dynamic: knocked over by a car that hits it
    for (int i = 0; i < 4; ++i) {
      // Stripe centres are -0.33, -0.11, 0.11 and 0.33, one stripe width apart, so the four meet
      // edge to edge and alternate red and white.
      part(world, "Stripe", &barrier, meshgen::cube({0.22f, 0.12f, 0.1f}), i % 2 == 0 ? red : white,
           {-0.33f + 0.22f * static_cast<float>(i), 0.22f, 0.0f});
    }
    for (float x : {-0.38f, 0.38f}) {
      part(world, "Leg", &barrier, meshgen::cube({0.05f, 0.16f, 0.12f}), white, {x, 0.08f, 0.0f});
    }
  }
}

// What buildCar hands back for wiring. The pointers are plain ones, used only while the scene is
// being built.
struct Car {
  Object* object;
  TrafficCarMover* mover;
};

Car buildCar(World& world, const char* name, const glm::vec4& colour, const glm::vec3& position) {
  const ToyCar toy = buildToyCar(world, {.name = name,
                                         .layer = kCarLayer,
                                         .position = position,
                                         .euler = {0.0f, 90.0f, 0.0f},  // facing the junction from the left
                                         .paint = colour,
                                         .colliderHeight = 0.26f,
                                         .colliderBottom = 0.05f});
  Object& car = toy.object;
  // Dynamic so that two cars report hitting each other; held still by constraints until a crash.
  Rigidbody& body = toy.body;
  body.setUseGravity(false);
  body.setConstraints(RigidbodyConstraints::FreezeAll);
  // A visible turn at each corner of the path; the car keeps its height over the road.
  PathFollower& path =
      car.addComponent<PathFollower>(PathFollowerDef{.speed = 2.0f, .turnSpeed = 270.0f, .keepHeight = true});
  TrafficCarMover& mover = car.addComponent<TrafficCarMover>();
  // The mover gets its follower and body here, but its route and the follower's line are set
  // later, once the caller has created them.
  mover.path = &path;
  mover.rg = &body;
  // Starts disabled, and nothing in this builder turns it on, so a car does not set off by itself.
  mover.setEnabled(false);
  return {&car, &mover};
}

// The arrow a car must reach: a trigger tagged "end", a pad and the arrow sprite in the car's colour.
SpriteRenderer& buildArrow(World& world, const char* name, const glm::vec3& position) {
  // The sprite gets no colour here. The caller passes it to the car's path as targetSprite, next
  // to CarColor.
  Object& target = world.createObject(name);
  target.setTag("end");
  target.transform().setPosition(position);
  target.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // pointing away from the junction, to the right
  BoxCollider& trigger = target.addComponent<BoxCollider>();
  // A trigger reports the car without blocking it. Its box spans heights 0 to 0.4, so a car's
  // collider at 0.05 to 0.31 passes through it.
  trigger.setIsTrigger(true);
  trigger.setSize({0.5f, 0.4f, 0.5f});
  trigger.setCenter({0.0f, 0.2f, 0.0f});
  part(world, "Pad", &target, meshgen::cylinder(0.34f, 0.01f, 32), unlit(palette::hex(0xFFFFFF, 0.9f)),
       {0.0f, -0.015f, 0.0f});
  Object& sprite = world.createObject("Arrow", &target);
  sprite.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  sprite.transform().setLocalEulerAngles({90.0f, -90.0f, 0.0f});  // flat, the icon's tip along +z
  sprite.transform().setLocalScale({0.55f, 0.55f, 1.0f});
  SpriteRenderer& arrow = sprite.addComponent<SpriteRenderer>();
  arrow.setSprite(iconSprite(Icon::Arrow));
  // Above the pad but below the drawn paths, which use order 2, so a path that ends on the arrow
  // stays visible.
  arrow.setSortingOrder(1);
  return arrow;
}

// The traffic officer on the grass: waves the cars on, and jumps for joy on "fun".
Animator& buildOfficer(World& world) {
  Object& officer = world.createObject("TrafficOfficer");
  officer.transform().setPosition({-1.25f, 0.0f, 3.05f});
  officer.transform().setEulerAngles({0.0f, 160.0f, 0.0f});  // facing the camera and the junction
  officer.transform().setLocalScale(glm::vec3(2.0f));        // big enough to read from the camera's height
  // The clips animate this child instead of the root, so their keys can start from zero while the
  // root keeps its place, turn and scale. The scale of 2 also doubles the jump: 0.3 in the clip is
  // 0.6 in the world.
  Object& figure = world.createObject("Figure", &officer);
  auto navy = lit(palette::kNavy);
  auto white = lit(palette::kWhite);
  part(world, "Legs", &figure, meshgen::roundedBox({0.2f, 0.22f, 0.12f}, 0.03f), navy, {0.0f, 0.11f, 0.0f});
  part(world, "Jacket", &figure, meshgen::roundedBox({0.26f, 0.24f, 0.15f}, 0.05f), lit(palette::kYellow),
       {0.0f, 0.33f, 0.0f});
  part(world, "Head", &figure, meshgen::sphere(0.09f), lit(palette::kSkin), {0.0f, 0.53f, 0.0f});
  part(world, "Cap", &figure, meshgen::cylinder(0.095f, 0.05f), navy, {0.0f, 0.61f, 0.0f});
  part(world, "Peak", &figure, meshgen::cube({0.12f, 0.015f, 0.08f}), navy, {0.0f, 0.59f, 0.09f});
  for (const char* side : {"ArmLeft", "ArmRight"}) {
    // The fourth letter tells the sides apart: "ArmLeft" has an L there and "ArmRight" an R.
    const float x = side[3] == 'L' ? -0.16f : 0.16f;
    // The object's name is part of the clip paths below, such as "Figure/ArmRight"; renaming one
    // without the other would leave the arm still.
    Object& arm = world.createObject(side, &figure);
    arm.transform().setLocalPosition({x, 0.43f, 0.0f});  // the shoulder: arms swing from here
    part(world, "Sleeve", &arm, meshgen::roundedBox({0.07f, 0.22f, 0.07f}, 0.03f), lit(palette::kYellow),
         {0.0f, -0.1f, 0.0f});
    part(world, "Glove", &arm, meshgen::sphere(0.04f), white, {0.0f, -0.22f, 0.0f});
  }
  auto idle = std::make_shared<AnimationClip>("officer_wave", true);
  // The first and last keys are equal, so the wave can repeat without a jerk.
  idle->euler("Figure/ArmRight", {{0.0f, {0, 0, 20}}, {0.6f, {0, 0, 120}}, {1.2f, {0, 0, 20}}}, true);
  // This arm and the figure hold still, yet are keyed all the same: both clips then drive the same
  // three channels, and the change to "Fun" starts from a defined pose.
  idle->euler("Figure/ArmLeft", {{0.0f, {0, 0, -10}}, {1.2f, {0, 0, -10}}});
  idle->position("Figure", {{0.0f, {0, 0, 0}}, {1.2f, {0, 0, 0}}});
  auto fun = std::make_shared<AnimationClip>("officer_fun", true);
  fun->position("Figure", {{0.0f, {0, 0, 0}}, {0.25f, {0, 0.3f, 0}}, {0.5f, {0, 0, 0}}}, true);
  fun->euler("Figure/ArmRight", {{0.0f, {0, 0, 150}}, {0.25f, {0, 0, 170}}, {0.5f, {0, 0, 150}}});
  fun->euler("Figure/ArmLeft", {{0.0f, {0, 0, -150}}, {0.25f, {0, 0, -170}}, {0.5f, {0, 0, -150}}});
  auto controller = std::make_shared<AnimatorController>("officer");
  // There is no transition back to "Idle", so once the level fires "fun" the officer goes on
  // celebrating.
  controller->addState("Idle", idle).addState("Fun", fun).addTriggerTransition("Idle", "Fun", "fun", 0.1f);
  return officer.addComponent<Animator>(controller);
}

void buildFeedback(World& world, Canvas& canvas) {
  Object& poolObject = world.createObject("ObjectPool");
  Object& templates = world.createObject("PoolTemplates");
  // Switched off before the templates are created beneath it, so they are inactive from the start
  // and only serve as sources for copies.
  templates.setActive(false);
  MyObjectPool& pool = poolObject.addComponent<MyObjectPool>();
  // The tags are the mover's own constants, so the names it asks for and the names registered here
  // cannot drift apart.
  pool.pools = {{TrafficCarMover::kCrashPoolTag,
                 &effectTemplate(world, templates, "CrashEffect", particlePresets::smokePuff()), 2},
                {TrafficCarMover::kArrivalPoolTag,
                 &effectTemplate(world, templates, "ArrivalEffect", particlePresets::sparks()), 2}};

  buildReactionBursts(world, canvas.object());
}

Button& buildButton(World& world, Canvas& canvas, const char* name, const char* text, const glm::vec4& colour,
                    float x) {
  ImageDef background;
  background.colour = colour;
  background.cornerRadius = 36.0f;
  LabelDef label;
  label.text = text;
  label.fontSize = 60.0f;
  label.bold = true;
  label.colour = palette::kWhite;
  label.shadowOffset = {0.0f, -3.0f};
  // Anchored to the bottom centre of the canvas. The two buttons sit at x -200 and 200 with a
  // width of 360, which leaves 40 between them.
  Button& button = makeButton(world, name, canvas.object(),
                              {.anchorMin = {0.5f, 0.0f},
                               .anchorMax = {0.5f, 0.0f},
                               .anchoredPosition = {x, 470.0f},
                               .sizeDelta = {360.0f, 130.0f}},
                              background, label);
  button.setInteractable(false);  // usable once every car has a path
  return button;
}

}  // namespace

void buildTrafficControlScene(World& world, Scene&) {
  Camera& camera = buildLevelCamera(world, {.position = {0.0f, 12.2f, -4.6f},
                                            .lookAt = {0.0f, 0.0f, -0.6f},
                                            .fieldOfView = 56.0f,
                                            .background = palette::shade(palette::kLime, 0.8f)});
  buildGround(world);
  buildObstacles(world);

  // The negative order keeps this canvas beneath those of order 0 and above.
  Canvas& canvas = makeCanvas(world, "TrafficCanvas", {.sortOrder = -1});
  buildFeedback(world, canvas);

  TrafficControl_LevelManager& level =
      world.createObject("TrafficControl_LevelManager").addComponent<TrafficControl_LevelManager>();
  // Filling both lists from i = 0 upwards makes a list index equal to the spawnPoint index, so the
  // index the level draws at random also tells how far down the side the point lies.
  for (int i = 0; i < 3; ++i) {
    for (bool right : {false, true}) {
      Object& point = world.createObject(right ? "RightPoint" : "LeftPoint");
      point.transform().setPosition(spawnPoint(right, i));
      (right ? level.rightPoints : level.leftPoints).push_back({&point, false});
    }
  }

  const struct {
    const char* car;
    const char* arrow;
    const char* line;
    glm::vec4 colour;
  } kCars[] = {{"RedCar", "RedArrow", "RedPath", palette::kRed},
               {"BlueCar", "BlueArrow", "BluePath", palette::kBlue}};
  // Moves each parked pair along by 1 in z: the red car and arrow wait at z 4, the blue ones at z
  // 5, so the two cars do not overlap.
  int slot = 0;
  for (const auto& carDef : kCars) {
    // Parked off the junction until the level places it on a spawn point.
    Car car = buildCar(world, carDef.car, carDef.colour, {-6.0f, 0.0f, 4.0f + static_cast<float>(slot)});
    SpriteRenderer& arrow = buildArrow(world, carDef.arrow, {6.0f, 0.0f, 4.0f + static_cast<float>(slot)});
    LineRenderer& line = world.createObject(carDef.line).addComponent<LineRenderer>();
    line.setWidth(0.09f);
    line.setSortingOrder(2);
    TrafficCarPath& path = car.object->addComponent<TrafficCarPath>();
    // The release callback holds this Ref instead of a plain reference and tests it on each call,
    // so a release that comes after the path is gone does nothing.
    Ref<TrafficCarPath> route(&path);
    // Touched again without a reset, a car's new path begins where its last one ended.
    path.drawer = &car.object->addComponent<GroundPathDrawer>(
        GroundPathDrawerDef{.line = &line,
                            .camera = &camera,
                            .groundLayers = 1u << kRoadLayer,
                            .anchorLayers = 1u << kCarLayer,
                            .anchor = car.object,
                            .continueFromLastPoint = true,
                            .pointVibrationMs = TrafficCarPath::kPointVibrationMs,
                            .onReleased = [route](GroundPathDrawer&) {
                              if (TrafficCarPath* p = route.get()) p->DrawingReleased();
                            }});
    path.trafficCarMover = car.mover;
    path.lineRenderer = &line;
    path.CarColor = carDef.colour;
    path.targetSprite = &arrow;
    path.carPoint = car.object;
    car.mover->trafficCarPath = &path;
    // The follower was created in buildCar, before this line existed, so its definition is
    // completed here.
    car.mover->path->def.line = &line;
    // The order counts: the red car goes in first, and the level parks the swipe hint over entry
    // 0.
    level.trafficCarPaths.push_back(&path);
    ++slot;
  }
  // Taken from the list so that the number of arrivals needed to win always equals the number of
  // cars built here.
  level.carsCount = static_cast<int>(level.trafficCarPaths.size());

  Button& start = buildButton(world, canvas, kStartButton, "Start", palette::kGreen, -200.0f);
  Button& reset = buildButton(world, canvas, kResetButton, "Reset", palette::kOrange, 200.0f);
  bindButton(start, level, &TrafficControl_LevelManager::OnStartButtonPressed);
  bindButton(reset, level, &TrafficControl_LevelManager::OnResetButtonPressed);
  // The level keeps both buttons because it switches them on and off as paths are drawn, reset or
  // sent off.
  level.startButton = &start;
  level.resetButton = &reset;

  // Its place is not set here; the level moves it over the first car after dealing out the spawn
  // points.
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  level.swipeHint = &hint;
  // Praise words over the level, unless the HUD already brings its own.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());

  // Stays hidden over the middle of the island until LevelCompleted plays it.
  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition({0.0f, 0.5f, 0.0f});
  level.endParticles = &confetti;
  level.characterAnimator = &buildOfficer(world);
}
