#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleScene.h"

#include <memory>
#include <string>

#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleObject.h"
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzle_LevelManager.h"
#include "minigames/KeyPuzzle_LevelManager/PuzzleCharacter.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "scene/ClippingPlane.h"
#include "scene/Rotate.h"
#include "scene/ScreenEdgeColliders.h"
#include "ui/effects/EffectFactory.h"
#include "ui/effects/TextEffect.h"

using namespace platform;
using namespace keypuzzlescene;
using namespace scenekit;

namespace {

constexpr float kFloorThickness = 0.08f;
constexpr float kWallThickness = 0.12f;
constexpr float kTopFloorY = 0.66f;  // top surfaces
constexpr float kGroundFloorY = -0.9f;
constexpr float kRoofY = 1.02f;
constexpr float kDepth = 0.36f;     // walls and floors, centred on z 0
constexpr float kKeyZ = -0.02f;     // keys a little nearer the camera than the walls they pass into
constexpr float kWalkerZ = 0.06f;   // walkers behind the keys, so a tap over both presses the key
constexpr float kBackdropZ = 0.3f;  // the rooms' back walls
constexpr glm::vec2 kWalkerSize{0.2f, 0.3f};

// A solid of the maze on the wall layer: a static 2D box with its block drawn.
Object& solid(World& world, Object& parent, const char* name, glm::vec2 centre, glm::vec2 size,
              const glm::vec4& colour) {
  Object& o = world.createObject(name, &parent);
  o.setLayer(kWallLayer);
  o.transform().setLocalPosition({centre.x, centre.y, 0.0f});
  o.addComponent<BoxCollider2D>().setSize(size);
  part(world, "Block", &o, meshgen::roundedBox({size.x, size.y, kDepth}, 0.015f), lit(colour),
       glm::vec3(0.0f));
  return o;
}

void buildHouse(World& world, Object& maze) {
  const glm::vec4 brick = palette::kNavy;
  const glm::vec4 floor = palette::kBrown;
  const float wallX = kWallInnerX + 0.5f * kWallThickness;
  const float wallBottom = kGroundFloorY - kFloorThickness;
  const float wallHeight = kRoofY + 0.08f - wallBottom;
  for (float side : {-1.0f, 1.0f}) {
    solid(world, maze, side < 0 ? "WallLeft" : "WallRight", {side * wallX, wallBottom + 0.5f * wallHeight},
          {kWallThickness, wallHeight}, brick);
  }
  solid(world, maze, "Roof", {0.0f, kRoofY + 0.04f}, {2.0f * kWallInnerX + 2.0f * kWallThickness, 0.08f},
        palette::kRed);
  const float half = kFloorThickness * 0.5f;
  // Top floor: solid up to the key at its right end.
  solid(world, maze, "TopFloor", {-0.225f, kTopFloorY - half}, {1.55f, kFloorThickness}, floor);
  // Middle floor: solid right of the key at its left end.
  solid(world, maze, "MiddleFloor", {0.275f, kMiddleFloorY - half}, {1.45f, kFloorThickness}, floor);
  // Ground floor: the donut's side, the cage's far end; the shaft under the trapdoor has no floor.
  solid(world, maze, "GroundFloor", {-0.275f, kGroundFloorY - half}, {1.45f, kFloorThickness}, floor);
  solid(world, maze, "CageFloorEnd", {0.925f, kGroundFloorY - half}, {0.15f, kFloorThickness}, floor);

  // The rooms' back walls, one tint per floor, and the shaft's dark opening below the cage.
  auto quad = [&](const char* name, glm::vec2 centre, glm::vec2 size, const glm::vec4& colour, float z) {
    part(world, name, &maze, meshgen::quad(size), unlit(colour), {centre.x, centre.y, z});
  };
  const float roomWidth = 2.0f * kWallInnerX;
  quad("TopRoom", {0.0f, 0.5f * (kTopFloorY + kRoofY)}, {roomWidth, kRoofY - kTopFloorY}, palette::kCream,
       kBackdropZ);
  quad("MiddleRoom", {0.0f, 0.5f * (kMiddleFloorY + kTopFloorY - kFloorThickness)},
       {roomWidth, kTopFloorY - kFloorThickness - kMiddleFloorY}, palette::hex(0xFFE8C2), kBackdropZ);
  quad("GroundRoom", {-0.4f, 0.5f * (kGroundFloorY + kMiddleFloorY - kFloorThickness)},
       {1.2f, kMiddleFloorY - kFloorThickness - kGroundFloorY}, palette::hex(0xE3F2D9), kBackdropZ);
  quad("Cage", {0.6f, 0.5f * (kGroundFloorY + kMiddleFloorY - kFloorThickness)},
       {0.8f, kMiddleFloorY - kFloorThickness - kGroundFloorY}, palette::kLightGrey, kBackdropZ);
  // Cage bars behind the robber.
  auto bar = Mesh::create(meshgen::cube({0.018f, kMiddleFloorY - kFloorThickness - kGroundFloorY, 0.02f}));
  for (int i = 0; i < 7; ++i) {
    part(world, "CageBar", &maze, bar, lit(palette::kGrey),
         {0.3f + 0.1f * static_cast<float>(i), 0.5f * (kGroundFloorY + kMiddleFloorY - kFloorThickness),
          0.25f});
  }
  quad("Shaft", {0.65f, -1.6f}, {0.4f, 1.2f}, palette::kInk, 0.2f);
  quad("Foundation", {0.0f, -1.6f}, {2.4f, 1.2f}, palette::shade(palette::kGrey, 0.6f), 0.25f);
  // Window frames on the back walls, so the floors read as rooms.
  auto window = Mesh::create(meshgen::quad({0.28f, 0.2f}));
  part(world, "Window", &maze, window, unlit(palette::kSky), {-0.55f, 0.86f, kBackdropZ - 0.01f});
  part(world, "Window", &maze, window, unlit(palette::kSky), {0.5f, 0.3f, kBackdropZ - 0.01f});
  // Spikes at the ground floor's left end: a blue cop that lands walking left runs onto them.
  Object& spikes = world.createObject("Spikes", &maze);
  spikes.setTag(PuzzleCharacter::kEndTag);
  spikes.transform().setLocalPosition({-0.93f, kGroundFloorY + 0.04f, 0.0f});
  auto& zone = spikes.addComponent<BoxCollider2D>();
  zone.setSize({0.14f, 0.08f});
  zone.setIsTrigger(true);
  auto spike = Mesh::create(meshgen::cone(0.03f, 0.09f, 12));
  for (int i = 0; i < 3; ++i) {
    part(world, "Spike", &spikes, spike, lit(palette::kRed),
         {-0.05f + 0.05f * static_cast<float>(i), 0.0f, -0.05f});
  }
}

// Where keys slide into the house: a plane at a wall's (or the ground floor's) inner face, and the
// materials of the keys that pass into it, cut there, so a key vanishes into the wall instead of
// poking out of the house.
struct KeySlot {
  ClippingPlane& plane;
  std::shared_ptr<Material> bar;
  std::shared_ptr<Material> handle;
};

KeySlot keySlot(World& world, Object& maze, const char* name, glm::vec2 at, float turnZ) {
  Object& o = world.createObject(name, &maze);
  o.transform().setLocalPosition({at.x, at.y, kKeyZ});
  o.transform().setLocalEulerAngles({0.0f, 0.0f, turnZ});  // its up, the side cut away, points out
  auto cut = [](const glm::vec4& colour) {
    return Material::create({.shader = MaterialShader::ClipPlane, .color = colour});
  };
  return {o.addComponent<ClippingPlane>(), cut(palette::kKey), cut(palette::kOrange)};
}

// A key: a golden bar with a drawer handle on its face; a padlock over it while it is locked.
KeyPuzzleObject& buildKey(World& world, Object& maze, const char* name, glm::vec2 centre, glm::vec2 size,
                          glm::vec2 slideBy, bool locked, KeySlot& slot) {
  Object& o = world.createObject(name, &maze);
  o.setLayer(kWallLayer);
  o.transform().setLocalPosition({centre.x, centre.y, kKeyZ});
  o.addComponent<Rigidbody2D>().setBodyType(BodyType2D::Kinematic);
  o.addComponent<BoxCollider2D>().setSize(size);
  Object& bar =
      part(world, "Bar", &o, meshgen::roundedBox({size.x, size.y, 0.3f}, 0.02f), slot.bar, glm::vec3(0.0f));
  const bool horizontal = size.x > size.y;
  Object& handle =
      part(world, "Handle", &o, meshgen::torus(0.045f, 0.014f), slot.handle, {0.0f, 0.0f, -0.16f},
           horizontal ? glm::vec3(90.0f, 0.0f, 0.0f) : glm::vec3(90.0f, 90.0f, 0.0f));
  slot.plane.renderers.push_back(bar.getComponent<MeshRenderer>());
  slot.plane.renderers.push_back(handle.getComponent<MeshRenderer>());
  KeyPuzzleObject& key = o.addComponent<KeyPuzzleObject>();
  key.targetPos = glm::vec3(centre + slideBy, kKeyZ);
  key.isActive = !locked;
  if (locked) {
    Object& lock = world.createObject("Padlock", &o);
    lock.transform().setLocalPosition({0.0f, 0.0f, -0.2f});
    part(world, "Body", &lock, meshgen::roundedBox({0.09f, 0.075f, 0.04f}, 0.012f), lit(palette::kGrey),
         {0.0f, 0.0f, 0.0f});
    part(world, "Shackle", &lock, meshgen::torus(0.03f, 0.009f), lit(palette::kLightGrey),
         {0.0f, 0.045f, 0.0f}, {90.0f, 0.0f, 0.0f});
    key.lockIcon = &lock;
  }
  return key;
}

struct WalkerLook {
  glm::vec4 body;
  glm::vec4 legs;
  glm::vec4 hat;
  bool mask;
};

// The figure faces the viewer (-z) unturned; walking, it is turned to face along its body's right.
Animator& buildFigure(World& world, Object& walker, const WalkerLook& look) {
  Object& figure = world.createObject("Figure", &walker);
  figure.transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
  Object& model = world.createObject("Model", &figure);
  model.transform().setLocalPosition({0.0f, -0.5f * kWalkerSize.y, 0.0f});
  part(world, "Legs", &model, meshgen::roundedBox({0.13f, 0.1f, 0.1f}, 0.03f), lit(look.legs),
       {0.0f, 0.05f, 0.0f});
  part(world, "Body", &model, meshgen::roundedBox({0.17f, 0.11f, 0.12f}, 0.04f), lit(look.body),
       {0.0f, 0.15f, 0.0f});
  part(world, "Head", &model, meshgen::sphere(0.06f), lit(palette::kSkin), {0.0f, 0.245f, 0.0f});
  part(world, "Hat", &model, meshgen::cylinder(0.062f, 0.04f), lit(look.hat), {0.0f, 0.29f, 0.0f});
  for (float x : {-0.022f, 0.022f}) {
    part(world, "Eye", &model, meshgen::sphere(0.011f), lit(palette::kInk), {x, 0.25f, -0.055f});
  }
  if (look.mask) {
    part(world, "Mask", &model, meshgen::cube({0.125f, 0.025f, 0.125f}), lit(palette::kInk),
         {0.0f, 0.25f, 0.0f});
  } else {
    part(world, "Peak", &model, meshgen::cube({0.08f, 0.012f, 0.05f}), lit(look.hat), {0.0f, 0.275f, -0.06f});
    part(world, "Badge", &model, meshgen::sphere(0.018f), lit(palette::kGold), {0.04f, 0.17f, -0.06f});
  }
  auto walk = std::make_shared<AnimationClip>("walker_walk", true);
  walk->position("Model", {{0.0f, {0, -0.15f, 0}}, {0.2f, {0, -0.135f, 0}}, {0.4f, {0, -0.15f, 0}}}, true);
  auto fun = std::make_shared<AnimationClip>("walker_fun", true);
  fun->position("Model", {{0.0f, {0, -0.15f, 0}}, {0.25f, {0, -0.03f, 0}}, {0.5f, {0, -0.15f, 0}}}, true);
  auto controller = std::make_shared<AnimatorController>("walker");
  controller->addState("Walk", walk)
      .addState("Fun", fun)
      .addTriggerTransition("Walk", "Fun", PuzzleCharacter::kFunTrigger, 0.1f);
  return figure.addComponent<Animator>(controller);
}

PuzzleCharacter& buildWalker(World& world, const char* name, glm::vec2 at, bool turned, bool target,
                             const WalkerLook& look) {
  Object& walker = world.createObject(name);
  walker.transform().setPosition({at.x, at.y + 0.5f * kWalkerSize.y, kWalkerZ});
  walker.transform().setEulerAngles({0.0f, turned ? 180.0f : 0.0f, 0.0f});
  Rigidbody2D& body = walker.addComponent<Rigidbody2D>();
  body.setFreezeRotation(true);  // only the flip turns a walker, never a tumble
  walker.addComponent<BoxCollider2D>().setSize(kWalkerSize);
  Object& probe = world.createObject("RayPoint", &walker);
  probe.transform().setLocalPosition({0.5f * kWalkerSize.x, 0.0f, 0.0f});
  probe.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // forward along the walker's right
  PuzzleCharacter& character = walker.addComponent<PuzzleCharacter>();
  character.isTarget = target;
  character.rayPoint = &probe;
  character.wallLayer = 1u << kWallLayer;
  character.animator = &buildFigure(world, walker, look);
  return character;
}

Object& buildDonut(World& world, glm::vec2 at) {
  Object& donut = world.createObject(kDonut);
  donut.setTag(PuzzleCharacter::kTargetTag);
  donut.transform().setPosition({at.x, at.y, 0.0f});
  auto& zone = donut.addComponent<CircleCollider2D>();
  zone.setRadius(0.07f);
  zone.setIsTrigger(true);
  Object& spin = world.createObject("Turntable", &donut);
  spin.addComponent<Rotate>().speed = 70.0f;
  part(world, "Dough", &spin, meshgen::torus(0.065f, 0.032f), lit(palette::kOrange), glm::vec3(0.0f),
       {90.0f, 0.0f, 0.0f});
  part(world, "Icing", &spin, meshgen::torus(0.065f, 0.026f), lit(palette::kPink), {0.0f, 0.0f, -0.012f},
       {90.0f, 0.0f, 0.0f});
  auto sprinkle = Mesh::create(meshgen::cube({0.018f, 0.006f, 0.006f}));
  const glm::vec4 colours[] = {palette::kYellow, palette::kSky, palette::kWhite, palette::kGreen};
  for (int i = 0; i < 8; ++i) {
    const float a = 0.785f * static_cast<float>(i);
    part(world, "Sprinkle", &spin, sprinkle, lit(colours[i % 4]),
         {0.065f * std::cos(a), 0.065f * std::sin(a), -0.042f}, {0.0f, 0.0f, 40.0f * static_cast<float>(i)});
  }
  // A plate under it.
  part(world, "Plate", &donut, meshgen::cylinder(0.11f, 0.012f), lit(palette::kWhite), {0.0f, -0.095f, 0.0f});
  return donut;
}

}  // namespace

void buildKeyPuzzleScene(World& world, Scene&) {
  Camera& camera = buildLevelCamera(world, {.position = {0.0f, -0.05f, -10.0f},
                                            .lookAt = {0.0f, -0.05f, 0.0f},
                                            .background = palette::kBackground,
                                            .sunEuler = {30.0f, -25.0f, 0.0f}});
  camera.setOrthographic(true);
  camera.setOrthographicSize(2.14f);  // 2.4 units across a 9:16 screen: the house fills the width

  Object& maze = world.createObject("Maze");
  buildHouse(world, maze);
  KeySlot rightWall = keySlot(world, maze, "RightWallCut", {kWallInnerX, 0.0f}, -90.0f);
  KeySlot leftWall = keySlot(world, maze, "LeftWallCut", {-kWallInnerX, 0.0f}, 90.0f);
  KeySlot groundFloor = keySlot(world, maze, "GroundFloorCut", {0.0f, kGroundFloorY}, 180.0f);
  KeyPuzzleObject& top = buildKey(world, maze, kTopFloorKey, {0.775f, kTopFloorY - 0.5f * kFloorThickness},
                                  {0.45f, kFloorThickness}, {0.55f, 0.0f}, false, rightWall);
  KeyPuzzleObject& middle =
      buildKey(world, maze, kMiddleFloorKey, {-0.725f, kMiddleFloorY - 0.5f * kFloorThickness},
               {0.55f, kFloorThickness}, {-0.62f, 0.0f}, true, leftWall);
  top.keyAfter = &middle;
  const float gateHeight = kMiddleFloorY - kFloorThickness - kGroundFloorY;
  buildKey(world, maze, kGateKey, {0.2f, kGroundFloorY + 0.5f * gateHeight}, {0.07f, gateHeight},
           {0.0f, -gateHeight - 0.1f}, false, groundFloor);
  buildKey(world, maze, kTrapdoorKey, {0.65f, kGroundFloorY - 0.5f * kFloorThickness},
           {0.4f, kFloorThickness}, {0.52f, 0.0f}, false, rightWall);

  // Where the two start pacing differs from play to play; every start is safe until a key moves.
  Random& random = world.random();
  const float copX = -0.7f + random.value() * 1.0f;
  const float robberX = 0.4f + random.value() * 0.45f;
  PuzzleCharacter& cop = buildWalker(world, kBlueCop, {copX, kTopFloorY}, random.value() < 0.5f, true,
                                     {palette::kPolice, palette::kNavy, palette::kNavy, false});
  buildWalker(world, kRobber, {robberX, kGroundFloorY}, random.value() < 0.5f, false,
              {palette::kDark, palette::kInk, palette::kRed, true});
  buildDonut(world, {-0.15f, kGroundFloorY + 0.1f});

  // Whoever drops down the shaft leaves by the bottom of the screen.
  world.createObject("ScreenEdges").addComponent<ScreenEdgeColliders>().camera = &camera;

  KeyPuzzle_LevelManager& level =
      world.createObject("KeyPuzzle_LevelManager").addComponent<KeyPuzzle_LevelManager>();
  level.blueCop = &cop;
  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition({-0.15f, 0.2f, -0.5f});
  level.endParticles = &confetti;

  Canvas& canvas = makeCanvas(world, "KeyPuzzleCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());
}
