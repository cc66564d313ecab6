/*
 * Builds the whole rescue level in code: camera, sea, helicopter with winch and hook, rope, float
 * template, effects and the level object that is given references to them. The helicopter comes
 * before the rope, because the rope is measured between the winch and the hook, and the level
 * object comes last, when what it refers to exists. The float and the rope fragment are built as
 * inactive templates. Several object names, parent links and the hook's tag are relied on by the
 * components, so they are part of the design and not just labels.
 */
#include "minigames/Helicopter_LevelManager/HelicopterScene.h"

#include <memory>

#include "core/MyObjectPool.h"
#include "minigames/Helicopter_LevelManager/FloatBoat.h"
#include "minigames/Helicopter_LevelManager/FrictionJoint3D.h"
#include "minigames/Helicopter_LevelManager/HeliRopeDetection.h"
#include "minigames/Helicopter_LevelManager/HelicopterController.h"
#include "minigames/Helicopter_LevelManager/Helicopter_LevelManager.h"
#include "minigames/Helicopter_LevelManager/RopeController.h"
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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/SpringJoint.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "ui/effects/EffectFactory.h"
#include "ui/effects/TextEffect.h"

using namespace platform;
using scenekit::lit;
using scenekit::part;
using scenekit::unlit;

namespace {

// The sea is y = 0; the camera looks along +z at the lane the floats and the helicopter share (z = 0).
constexpr float kWaterLevel = 0.0f;
constexpr float kFlightStartX = -2.7f;
constexpr float kFlightEndX = 2.7f;
// The flight covers 5.4 units in 16 seconds, about 0.34 a second.
constexpr float kFlightSeconds = 16.0f;
constexpr glm::vec2 kHeightBand{1.6f, 3.3f};  // the helicopter's y; at the bottom the hook reaches a head
// Crossing the whole height band takes 1.7 / 1.1, about 1.5 seconds, in which the helicopter flies
// some 0.52 units onward, so the player has to start sinking well before a float.
constexpr float kVerticalSpeed = 1.1f;
// The gaps of 1.3 and 1.25 units give at least 3.7 seconds between floats, enough to climb to the
// top and sink again.
constexpr float kFloatXs[] = {-1.25f, 0.05f, 1.3f};
constexpr float kHookDrop = 1.05f;  // hook below the helicopter
constexpr int kRopeFragments = 80;

// Builds a person riding on the given parent and returns its animator, through which the caller
// also reaches the person object.
Animator& buildPerson(World& world, Object& parent) {
  Object& person = world.createObject("Person", &parent);
  person.transform().setLocalPosition({0.0f, 0.05f, 0.0f});
  Object& figure = world.createObject("Figure", &person);
  auto vest = lit(palette::kOrange);
  part(world, "Body", &figure, meshgen::roundedBox({0.2f, 0.26f, 0.14f}, 0.05f), vest, {0.0f, 0.15f, 0.0f});
  part(world, "Head", &figure, meshgen::sphere(0.085f), lit(palette::kSkin), {0.0f, 0.36f, 0.0f});
  part(world, "Hair", &figure, meshgen::sphere(0.088f, 12, 6), lit(palette::kBrown), {0.0f, 0.39f, -0.01f});
  for (const char* side : {"ArmLeft", "ArmRight"}) {
    // The fourth letter, L or R, tells the sides apart; the clips below also find the arms by
    // these names.
    const float x = side[3] == 'L' ? -0.12f : 0.12f;
    Object& arm = world.createObject(side, &figure);
    // The arm turns about the shoulder, and its sleeve and hand lie above that point, so an arm
    // with no rotation reaches straight up.
    arm.transform().setLocalPosition({x, 0.25f, 0.0f});
    part(world, "Sleeve", &arm, meshgen::roundedBox({0.06f, 0.2f, 0.06f}, 0.025f), vest, {0.0f, 0.09f, 0.0f});
    part(world, "Hand", &arm, meshgen::sphere(0.035f), lit(palette::kSkin), {0.0f, 0.2f, 0.0f});
  }
  // Waving for help in the water; both hands up on the hook once grabbed.
  auto wave = std::make_shared<AnimationClip>("person_wave", true);
  // Paths start at the person, which carries the animator. The first and last keys agree at -20
  // degrees, so the wave can repeat without a jump.
  wave->euler("Figure/ArmRight", {{0.0f, {0, 0, -20}}, {0.4f, {0, 0, -60}}, {0.8f, {0, 0, -20}}}, true);
  // Two equal keys keep this arm still at 25 degrees while the other one waves.
  wave->euler("Figure/ArmLeft", {{0.0f, {0, 0, 25}}, {0.8f, {0, 0, 25}}});
  auto hold = std::make_shared<AnimationClip>("person_hold", true);
  hold->euler("Figure/ArmRight", {{0.0f, {0, 0, -5}}, {0.5f, {0, 0, -5}}});
  hold->euler("Figure/ArmLeft", {{0.0f, {0, 0, 5}}, {0.5f, {0, 0, 5}}});
  auto controller = std::make_shared<AnimatorController>("person");
  // HeliRopeDetection fires the Hold trigger by name, so that name must match there. No transition
  // leads back to Wave.
  controller->addState("Wave", wave)
      .addState("Hold", hold)
      .addTriggerTransition("Wave", "Hold", "Hold", 0.1f);
  Animator& animator = person.addComponent<Animator>(controller);

  // The hook reaches for the head and shoulders.
  Object& reach = world.createObject("PersonTrigger", &person);
  reach.transform().setLocalPosition({0.0f, 0.3f, 0.0f});
  SphereCollider& trigger = reach.addComponent<SphereCollider>();
  trigger.setIsTrigger(true);
  // With the float resting at y = 0 this centre is at 0.05 + 0.3 = 0.35, and the lowest hook at
  // 1.6 - 1.05 = 0.55. The gap of 0.2 is less than the radii together, 0.2 + 0.14, so they touch;
  // at the top the hook is at 2.25, far out of reach.
  trigger.setRadius(0.2f);
  // Sits on a direct child of the person, because it takes its object's parent as the one to lift.
  HeliRopeDetection& detection = reach.addComponent<HeliRopeDetection>();
  detection.animator = &animator;
  detection.holdPos = {0.0f, -0.62f, 0.0f};  // hanging below the door, holding the hook
  // Seen from the hold joint, the pull-up raises the person by 0.57 units.
  detection.insidePos = {0.0f, -0.05f, 0.0f};
  return animator;
}

Object& buildFloatTemplate(World& world) {
  Object& boat = world.createObject("Float");
  Rigidbody& body = boat.addComponent<Rigidbody>();
  body.setMass(1.0f);  // the lift is sized for a unit mass
  // Only up and down is left free, so the float bobs in place under the flight lane and cannot tip
  // or drift out of the hook's path.
  body.setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                      RigidbodyConstraints::FreezeRotation);
  BoxCollider& box = boat.addComponent<BoxCollider>();
  box.setSize({0.5f, 0.12f, 0.5f});
  part(world, "Ring", &boat, meshgen::torus(0.22f, 0.07f, 24, 10), lit(palette::kRed), glm::vec3(0.0f));
  for (int i = 0; i < 4; ++i) {
    const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
    // The blocks sit on the ring at 45, 135, 225 and 315 degrees, each turned by the negative
    // angle so that it faces outward. Their height of 0.15 just tops the tube's 0.14, which makes
    // them show as bands round it.
    part(world, "Stripe", &boat, meshgen::cube({0.09f, 0.15f, 0.09f}), lit(palette::kWhite),
         {0.22f * std::cos(a), 0.0f, 0.22f * std::sin(a)}, {0.0f, -glm::degrees(a), 0.0f});
  }
  Animator& animator = buildPerson(world, boat);
  FloatBoat& floatBoat = boat.addComponent<FloatBoat>();
  floatBoat.rg = &body;
  floatBoat.waterLevel = kWaterLevel;
  // Lift equals the weight at the water level, fades to nothing 0.3 above it and doubles 0.3 below
  // it.
  floatBoat.floatHeight = 0.3f;
  floatBoat.bounceDamp = 0.08f;
  // Even about zero, so the stir does not shift the average resting height; 0.08 of the weight
  // matches a height change of 0.08 * 0.3 = 0.024.
  floatBoat.randomRange = {-0.08f, 0.08f};
  // The animator's object is the person, so this is what FloatBoat turns on enabling.
  floatBoat.characterTransform = &animator.object();
  // Inactive, the template takes no part in the level itself. In a copy, onCloned points the body,
  // person and animator references at the copy's own parts.
  boat.setActive(false);
  return boat;
}

void buildSea(World& world) {
  Object& sea = world.createObject("Sea");
  // The layers are kept at different heights so no two top faces coincide: the water ends at
  // -0.05, the surface slab at -0.02 and the wave strips at 0.01.
  part(world, "Water", &sea, meshgen::cube({30.0f, 3.0f, 40.0f}), lit(palette::hex(0x2E86C1)),
       {0.0f, kWaterLevel - 1.55f, 18.0f});
  part(world, "Surface", &sea, meshgen::cube({30.0f, 0.04f, 40.0f}), lit(palette::hex(0x48A9E6, 0.9f)),
       {0.0f, kWaterLevel - 0.04f, 18.0f});
  for (int i = 0; i < 14; ++i) {
    const float x = -3.0f + 0.47f * static_cast<float>(i);
    // Depth cycles through 1, 2.3, 3.6 and 4.9, all behind the lane, so the strips do not form a
    // single row.
    const float z = 1.0f + 1.3f * static_cast<float>(i % 4);
    part(world, "Wave", &sea, meshgen::cube({0.35f, 0.02f, 0.05f}), unlit(palette::hex(0xD6EEFA)),
         {x, kWaterLevel, z});
  }
  // A far coast and a few clouds.
  part(world, "Coast", &sea, meshgen::cube({30.0f, 0.5f, 1.0f}), lit(palette::shade(palette::kGreen, 0.75f)),
       {0.0f, 0.1f, 30.0f});
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 at{-1.6f + 1.7f * static_cast<float>(i), 4.4f - 0.5f * static_cast<float>(i % 2), 6.0f};
    // Three overlapping balls make a cloud, the middle one larger at 0.36 against 0.28.
    for (int puff = 0; puff < 3; ++puff)
      part(world, "Cloud", &sea, meshgen::sphere(0.28f + 0.08f * static_cast<float>(puff % 2), 14, 10),
           lit(palette::kWhite), at + glm::vec3(0.3f * static_cast<float>(puff) - 0.3f, 0.05f * puff, 0.0f));
  }
}

// What later steps need from the finished helicopter: the rope runs between winch and hook, and
// the level is given the controller.
struct Helicopter {
  HelicopterController* controller;
  Object* winch;
  Object* hook;
};

Helicopter buildHelicopter(World& world) {
  Object& start = world.createObject("FlightStart");
  // The two flight markers are not children of the helicopter, so they stay put while it moves;
  // the controller reads only their x.
  start.transform().setPosition({kFlightStartX, 0.0f, 0.0f});
  Object& end = world.createObject("FlightEnd");
  end.transform().setPosition({kFlightEndX, 0.0f, 0.0f});

  Object& heli = world.createObject("Helicopter");
  // Starts at the top of the band, where it also stays as long as no finger is down.
  heli.transform().setPosition({kFlightStartX, kHeightBand.y, 0.0f});
  auto paint = lit(palette::kPolice);
  auto white = lit(palette::kWhite);
  auto dark = lit(palette::kInk);
  part(world, "Cabin", &heli, meshgen::roundedBox({0.8f, 0.42f, 0.4f}, 0.15f), paint, {0.0f, 0.0f, 0.0f});
  part(world, "Stripe", &heli, meshgen::cube({0.81f, 0.08f, 0.41f}), white, {0.0f, -0.04f, 0.0f});
  part(world, "Window", &heli, meshgen::roundedBox({0.26f, 0.2f, 0.42f}, 0.06f),
       lit(palette::shade(palette::kSky, 0.8f)), {0.28f, 0.06f, 0.0f});
  part(world, "Tail", &heli, meshgen::cube({0.7f, 0.1f, 0.1f}), paint, {-0.7f, 0.08f, 0.0f});
  part(world, "TailFin", &heli, meshgen::cube({0.12f, 0.26f, 0.06f}), paint, {-1.02f, 0.2f, 0.0f});
  part(world, "TailRotor", &heli, meshgen::cube({0.03f, 0.26f, 0.02f}), dark, {-1.02f, 0.22f, -0.05f});
  part(world, "Mast", &heli, meshgen::cube({0.05f, 0.12f, 0.05f}), dark, {0.0f, 0.26f, 0.0f});
  part(world, "Rotor", &heli, meshgen::cube({1.5f, 0.025f, 0.08f}), dark, {0.0f, 0.33f, 0.0f},
       {0.0f, 20.0f, 0.0f});
  part(world, "Skid", &heli, meshgen::cube({0.8f, 0.03f, 0.04f}), dark, {0.0f, -0.3f, 0.15f});
  part(world, "Skid", &heli, meshgen::cube({0.8f, 0.03f, 0.04f}), dark, {0.0f, -0.3f, -0.15f});
  part(world, "Beacon", &heli, meshgen::sphere(0.04f), unlit(palette::kRed), {0.1f, 0.24f, 0.0f});

  Object& holdJoint = world.createObject("HoldJoint", &heli);
  holdJoint.transform().setLocalPosition({-0.05f, -0.12f, 0.0f});
  Object& winch = world.createObject("Winch", &heli);
  // Winch and hook share the same x and z, so the resting rope hangs straight, 1.05 - 0.24 = 0.81
  // units long.
  winch.transform().setLocalPosition({-0.05f, -0.24f, 0.0f});

  // The hook: its trigger rides with the helicopter, so it needs a kinematic body to meet the people.
  Object& hook = world.createObject("Hook", &heli);
  // HeliRopeDetection knows the hook by this tag and then looks for the controller on the hook's
  // parent, so the hook has to stay a direct child of the helicopter.
  hook.setTag("Player");
  hook.transform().setLocalPosition({-0.05f, -kHookDrop, 0.0f});
  hook.addComponent<Rigidbody>().setIsKinematic(true);
  SphereCollider& trigger = hook.addComponent<SphereCollider>();
  trigger.setIsTrigger(true);
  trigger.setRadius(0.14f);
  part(world, "HookRing", &hook, meshgen::torus(0.06f, 0.018f, 16, 6), lit(palette::kGrey),
       {0.0f, -0.04f, 0.0f}, {90.0f, 0.0f, 0.0f});
  part(world, "HookWeight", &hook, meshgen::cube({0.07f, 0.07f, 0.07f}), lit(palette::kYellow),
       {0.0f, 0.04f, 0.0f});

  HelicopterController& controller = heli.addComponent<HelicopterController>();
  controller.holdJoint = &holdJoint;
  controller.movingRange = kHeightBand;
  controller.verticalSpeed = kVerticalSpeed;
  // The controller counts a fraction of the flight per second, here 1 / 16 = 0.0625.
  controller.HeliSpeed = 1.0f / kFlightSeconds;
  controller.startPoint = &start;
  controller.endpoint = &end;
  return {&controller, &winch, &hook};
}

// The rope from the winch to the hook: 80 light fragments, both ends held. An explicit spring chain of
// 80 links stays stable only well inside the step's limit (0.4 of the pair bound), and so soft a
// chain would stretch metres under full gravity: the fragments float, and the rope swings and trails
// from the helicopter's moves instead, damped by their friction. They carry no collider: they touch
// nothing, and 80 bodies brushing the hook's trigger cost more than the rest of the level.
void buildRope(World& world, Object& winch, Object& hook) {
  // kStep is the step length the spring figures are worked out for; a longer physics step would
  // call for softer springs.
  constexpr float kMass = 0.02f, kStep = 0.02f;
  Object& fragment = world.createObject("RopeFragment");
  Rigidbody& body = fragment.addComponent<Rigidbody>();
  body.setMass(kMass);
  body.setUseGravity(false);
  SpringJoint& joint = fragment.addComponent<SpringJoint>();
  // Half the mass is the reduced mass of two equal fragments. The numbers give 0.4 * 0.01 / 0.0004
  // = 10, and since the step enters squared, halving it would allow four times the stiffness.
  joint.spring = 0.4f * (0.5f * kMass) / (kStep * kStep);
  // Comes to 0.1 * 0.01 / 0.02 = 0.05.
  joint.damper = 0.1f * (0.5f * kMass) / kStep;
  // At 50 steps a second, 0.97 to the 50th power leaves about 0.22 of a fragment's speed after one
  // second.
  fragment.addComponent<FrictionJoint3D>().Friction = 0.03f;
  fragment.setActive(false);

  // The rope rides in the helicopter's frame: its fragments move with it and only swing about that.
  Object& rope = world.createObject("Rope", winch.parent());
  rope.transform().setPosition(winch.transform().position());
  LineRenderer& line = rope.addComponent<LineRenderer>();
  line.setWidth(0.025f);
  line.setColors(palette::kCream, palette::kCream);
  RopeController& controller = rope.addComponent<RopeController>();
  controller.target = &winch;
  controller.endTarget = &hook;
  controller.fragmentTemplate = &fragment;
  controller.fragmentCount = kRopeFragments;
  // Eighty fragments have 79 gaps between them, hence the minus one: 0.81 / 79 is about 0.01 units
  // downward per fragment.
  controller.interval =
      (hook.transform().position() - winch.transform().position()) / static_cast<float>(kRopeFragments - 1);
}

}  // namespace

void buildHelicopterScene(World& world, Scene&) {
  scenekit::buildLevelCamera(world, {.position = {0.0f, 2.35f, -9.0f},
                                     .lookAt = {0.0f, 1.75f, 0.0f},
                                     .fieldOfView = 42.0f,
                                     .background = palette::kBackground,
                                     .sunEuler = {45.0f, 20.0f, 0.0f}});
  buildSea(world);
  Helicopter heli = buildHelicopter(world);
  buildRope(world, *heli.winch, *heli.hook);
  Object& floatTemplate = buildFloatTemplate(world);

  Object& poolObject = world.createObject("ObjectPool");
  Object& splash = scenekit::hiddenEffect(world, "GrabEffect", nullptr, particlePresets::sparks()).object();
  splash.setActive(false);
  // HeliRopeDetection asks for its splash by this same pool index. Three copies allow one for each
  // of the three floats.
  poolObject.addComponent<MyObjectPool>().pools = {
      {.indexTag = HeliRopeDetection::kGrabPool, .prefab = &splash, .size = 3}};

  Canvas& canvas = makeCanvas(world, "HelicopterCanvas", {.sortOrder = -1});
  scenekit::buildReactionBursts(world, canvas.object());
  // Made only if none exists yet, so a text effect already present is kept and not doubled.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());

  Object& levelObject = world.createObject("Helicopter_LevelManager");
  Helicopter_LevelManager& level = levelObject.addComponent<Helicopter_LevelManager>();
  level.helicopterController = heli.controller;
  level.boatTemplate = &floatTemplate;
  for (float x : kFloatXs) {
    Object& point = world.createObject("FloatPoint");
    // The markers lie at the water level, the height at which a float's lift balances its weight.
    point.transform().setPosition({x, kWaterLevel, 0.0f});
    level.boatPoints.push_back(&point);
  }
  ParticleSystem& confetti =
      scenekit::hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  // Halfway along the flight and inside the height band.
  confetti.transform().setPosition({0.0f, 2.0f, 0.0f});
  level.endParticles = &confetti;
}
