/*
 * Builds the rooftop chase: a rope between two roofs, the officer who walks it, the suspect
 * waiting on the far side, and the gauge and taunts that follow the walk. The scenery is placed
 * around two shared measures, the rope's height and the inner edge of the roofs, so changing
 * either moves the pieces together. The walker is the centre of the wiring: it points to the
 * level, while the gauge and the taunts point to it. That is why the level is made first, then the
 * walker, then the rest. The camera looks along +z, so a smaller z is nearer to the viewer.
 */
#include "minigames/BalancedLine_LevelManager/BalancedLineScene.h"

#include <memory>
#include <string>

#include "minigames/BalancedLine_LevelManager/BalancedLine_LevelManager.h"
#include "minigames/BalancedLine_LevelManager/SuspectTaunt.h"
#include "minigames/BalancedLine_LevelManager/TightropeWalker.h"
#include "minigames/BalancedLine_LevelManager/TiltGauge.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"
#include "scene/RandomImage.h"
#include "scene/RandomRotation.h"
#include "scene/RandomText.h"
#include "scene/Rotate.h"
#include "ui/effects/EffectFactory.h"
#include "ui/effects/TextEffect.h"
#include "ui/effects/TextEffectData.h"

using namespace platform;
using namespace balancedlinescene;
using namespace scenekit;

namespace {

constexpr float kRopeY = 0.0f;
constexpr float kRoofInnerX = 0.95f;

void buildCity(World& world) {
  Object& city = world.createObject("City");
  // The tower heights come from the world's own generator, so a change in the number of towers
  // shifts whatever is drawn from it later.
  Random& random = world.random();
  // Far towers in the haze, then the two roofs the rope hangs between.
  const glm::vec4 far = palette::hex(0x7FA7C9);
  for (int i = 0; i < 9; ++i) {
    const float height = 1.0f + random.value() * 1.6f;
    // Nine towers run from x = -1.8 to 1.8. They are 0.38 wide at steps of 0.45, which leaves a
    // gap of 0.07 between neighbours.
    const float x = -1.8f + 0.45f * static_cast<float>(i);
    // Lifting the centre by half the height keeps all the feet at y = -2.6: a tower 1.8 tall is
    // centred at -1.7.
    part(world, "Tower", &city, meshgen::cube({0.38f, height, 0.3f}), lit(far),
         {x, -2.6f + 0.5f * height, 3.0f});
  }
  for (float side : {-1.0f, 1.0f}) {
    // A roof is 0.9 wide, so adding half of that puts its inner wall exactly at 0.95, where the
    // rope ends, and its outer wall at 1.85.
    const float centre = side * (kRoofInnerX + 0.45f);
    part(world, side < 0 ? "LeftBuilding" : "RightBuilding", &city, meshgen::cube({0.9f, 3.2f, 0.8f}),
         lit(side < 0 ? palette::hex(0xB56576) : palette::hex(0x6D597A)), {centre, kRopeY - 1.65f, 0.4f});
    // The building stops at -0.05 and the parapet covers -0.08 to 0, so the parapet hides the
    // joint and its top is the height at which people stand.
    part(world, "Parapet", &city, meshgen::roundedBox({0.96f, 0.08f, 0.86f}, 0.02f), lit(palette::kLightGrey),
         {centre, kRopeY - 0.04f, 0.4f});
    for (int row = 0; row < 4; ++row) {
      // The building's front wall is at z = 0, so the windows sit 0.01 before it to stay visible.
      // Subtracting side * 0.18 moves them towards the gap on both buildings.
      part(world, "Window", &city, meshgen::quad({0.16f, 0.22f}), unlit(palette::kYellow),
           {centre - side * 0.18f, kRopeY - 0.45f - 0.5f * static_cast<float>(row), -0.01f});
    }
    part(world, "Pole", &city, meshgen::cylinder(0.025f, 0.14f, 10), lit(palette::kDark),
         {side * kRoofInnerX, kRopeY + 0.04f, 0.0f});
  }
  // A roof fan that turns: the city is alive.
  Object& fan = world.createObject("RoofFan", &city);
  fan.transform().setPosition({-1.35f, kRopeY + 0.1f, 0.3f});
  fan.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  fan.addComponent<Rotate>().speed = 180.0f;
  part(world, "Blades", &fan, meshgen::cube({0.3f, 0.04f, 0.02f}), lit(palette::kGrey), glm::vec3(0.0f));
  // The rope, and flags at the checkpoints.
  part(world, "Rope", &city, meshgen::cylinder(0.012f, 2.0f * kRoofInnerX, 8), lit(palette::kBrown),
       {0.0f, kRopeY + 0.03f, 0.0f}, {0.0f, 0.0f, 90.0f});
  for (float share : {0.25f, 0.5f, 0.75f}) {
    // Shares are measured along the rope: 0.25 gives -0.475, 0.5 the middle and 0.75 gives 0.475.
    // The flags are scenery without a component, so moving them changes nothing in the walk.
    const float x = -kRoofInnerX + 2.0f * kRoofInnerX * share;
    part(world, "Checkpoint", &city, meshgen::cone(0.04f, 0.1f, 3), lit(palette::kGold),
         {x, kRopeY + 0.09f, -0.02f}, {0.0f, 0.0f, -90.0f});
  }
}

Object& buildOfficer(World& world, TightropeWalker& walker) {
  // The body's origin is at the soles, so turning it tips the whole officer about his feet on the
  // rope. All parts hang under it and lean together. The scripted player finds it by this name
  // under the walker and reads the tilt from its turn, so both the name and the parent matter.
  Object& body = world.createObject(kBody, &walker.object());
  const auto police = lit(palette::kPolice);
  part(world, "Legs", &body, meshgen::roundedBox({0.14f, 0.2f, 0.1f}, 0.03f), lit(palette::kNavy),
       {0.0f, 0.1f, 0.0f});
  part(world, "Jacket", &body, meshgen::roundedBox({0.2f, 0.22f, 0.13f}, 0.05f), police, {0.0f, 0.3f, 0.0f});
  part(world, "Head", &body, meshgen::sphere(0.075f), lit(palette::kSkin), {0.0f, 0.48f, 0.0f});
  part(world, "Cap", &body, meshgen::cylinder(0.078f, 0.045f), lit(palette::kNavy), {0.0f, 0.55f, 0.0f});
  // The jacket's front is at z = -0.065, so at -0.07 the badge stands out of the cloth on the
  // camera's side.
  part(world, "Badge", &body, meshgen::sphere(0.02f), lit(palette::kGold), {0.05f, 0.34f, -0.07f});
  for (float x : {-0.025f, 0.025f})
    part(world, "Eye", &body, meshgen::sphere(0.012f), lit(palette::kInk), {x, 0.49f, -0.07f});
  // Arms out holding the balance pole.
  part(world, "Arms", &body, meshgen::roundedBox({0.46f, 0.05f, 0.05f}, 0.02f), police,
       {0.0f, 0.36f, -0.02f});
  part(world, "BalancePole", &body, meshgen::cylinder(0.012f, 1.0f, 8), lit(palette::kRed),
       {0.0f, 0.36f, -0.07f}, {0.0f, 0.0f, 90.0f});
  return body;
}

void buildSuspect(World& world) {
  Object& suspect = world.createObject("Suspect");
  // He stands at x = 1.3, on top of the right-hand parapet, and gets no component: the figure
  // itself stays still, and his taunts live on an object of their own.
  suspect.transform().setPosition({kRoofInnerX + 0.35f, kRopeY, 0.2f});
  part(world, "Legs", &suspect, meshgen::roundedBox({0.14f, 0.2f, 0.1f}, 0.03f), lit(palette::kInk),
       {0.0f, 0.1f, 0.0f});
  part(world, "Jumper", &suspect, meshgen::roundedBox({0.2f, 0.22f, 0.13f}, 0.05f), lit(palette::kDark),
       {0.0f, 0.3f, 0.0f});
  // Slightly wider and deeper than the jumper, so the stripe shows around it instead of sinking
  // into it. The mask below does the same with the head, 0.155 against a diameter of 0.15.
  part(world, "Stripe", &suspect, meshgen::cube({0.21f, 0.03f, 0.135f}), lit(palette::kWhite),
       {0.0f, 0.3f, 0.0f});
  part(world, "Head", &suspect, meshgen::sphere(0.075f), lit(palette::kSkin), {0.0f, 0.48f, 0.0f});
  part(world, "Mask", &suspect, meshgen::cube({0.155f, 0.03f, 0.155f}), lit(palette::kInk),
       {0.0f, 0.49f, 0.0f});
  part(world, "Beanie", &suspect, meshgen::sphere(0.07f, 16, 8), lit(palette::kRed), {0.0f, 0.54f, 0.0f});
}

// A police drone hovering over the gap, filming the chase: it drifts and tips on the air, rotors spinning.
void buildDrone(World& world) {
  Object& hover = world.createObject("Drone");
  hover.transform().setPosition({-0.72f, 1.0f, 0.3f});
  // The random turning goes on the outer object, and the fixed lean and scale on the child. Kept
  // apart, the two add up, and neither has to know the other's angles.
  hover.addComponent<RandomRotation>().rotRange = 14.0f;
  // Its frame leans towards the camera, so the rotors read from below the roofs.
  Object& drone = world.createObject("Frame", &hover);
  // Everything under the frame is given in unscaled units: the 0.36 arm comes out 0.612 long.
  drone.transform().setLocalScale(glm::vec3(1.7f));
  drone.transform().setLocalEulerAngles({-28.0f, 0.0f, 0.0f});
  part(world, "Hull", &drone, meshgen::roundedBox({0.15f, 0.05f, 0.15f}, 0.02f), lit(palette::kNavy),
       glm::vec3(0.0f));
  part(world, "Lens", &drone, meshgen::sphere(0.026f), lit(palette::kInk), {0.0f, -0.03f, -0.06f});
  part(world, "RedLamp", &drone, meshgen::sphere(0.02f), unlit(palette::kRed), {-0.035f, 0.03f, -0.03f});
  part(world, "BlueLamp", &drone, meshgen::sphere(0.02f), unlit(palette::kBlue), {0.035f, 0.03f, -0.03f});
  // Each shape used more than once is made as one mesh and shared: the arm by two parts, the blade
  // and the hub by four.
  auto arm = Mesh::create(meshgen::cube({0.36f, 0.014f, 0.024f}));
  part(world, "Arm", &drone, arm, lit(palette::kDark), glm::vec3(0.0f), {0.0f, 45.0f, 0.0f});
  part(world, "Arm", &drone, arm, lit(palette::kDark), glm::vec3(0.0f), {0.0f, -45.0f, 0.0f});
  auto blade = Mesh::create(meshgen::cube({0.12f, 0.006f, 0.018f}));
  auto hub = Mesh::create(meshgen::cylinder(0.02f, 0.02f, 10));
  // Half an arm is 0.18, and at 45 degrees that is 0.18 * 0.707 = 0.127 along x and along z. A
  // change to the arm's length needs a new value here.
  const float c = 0.127f;  // the arms' ends
  for (glm::vec2 at : {glm::vec2(c, c), glm::vec2(-c, c), glm::vec2(c, -c), glm::vec2(-c, -c)}) {
    part(world, "Hub", &drone, hub, lit(palette::kDark), {at.x, 0.01f, at.y});
    // The rotor is separate from the hub, so only the blade spins. The blade sits at the rotor's
    // origin and so turns about its own middle, just on top of the hub, which ends at 0.02.
    Object& rotor = world.createObject("Rotor", &drone);
    rotor.transform().setLocalPosition({at.x, 0.022f, at.y});
    rotor.addComponent<Rotate>().speed = 900.0f;
    part(world, "Blade", &rotor, blade, lit(palette::kLightGrey), glm::vec3(0.0f));
  }
}

// The suspect's taunts, in a bubble above the far roof.
void buildTaunt(World& world, Canvas& canvas, TightropeWalker& walker) {
  // The bubble's images do not catch touches, so a finger on them still counts as being on the
  // scene and not on the UI.
  Image& bubble = makeImage(world, kTauntBubble, canvas.object(),
                            {.anchoredPosition = {270.0f, 250.0f}, .sizeDelta = {500.0f, 96.0f}},
                            {.colour = palette::kWhite, .cornerRadius = 40.0f, .raycastTarget = false});
  bubble.object().setActive(false);
  // A square turned by 45 degrees: its corner reaches about 24 from its centre, so the tip ends
  // near -74 while the bubble's edge is at -48. The upper part merges with the bubble, as both are
  // white.
  makeImage(world, "Tail", bubble.object(),
            {.anchoredPosition = {190.0f, -50.0f}, .sizeDelta = {34.0f, 34.0f}},
            {.colour = palette::kWhite, .cornerRadius = 6.0f, .raycastTarget = false})
      .object()
      .transform()
      .setLocalEulerAngles({0.0f, 0.0f, 45.0f});
  // His face and his words, drawn afresh each time the bubble shows.
  Image& face = makeImage(world, "TauntFace", bubble.object(),
                          {.anchoredPosition = {-205.0f, 0.0f}, .sizeDelta = {70.0f, 70.0f}},
                          {.sprite = uiIcon(Icon::FaceHappy), .raycastTarget = false});
  RandomImage& faces = face.object().addComponent<RandomImage>();
  faces.image = &face;
  faces.images = {uiIcon(Icon::FaceHappy), uiIcon(Icon::FaceLove), uiIcon(Icon::FaceSurprised)};
  Label& line = makeLabel(world, "TauntText", bubble.object(),
                          {.anchoredPosition = {38.0f, 0.0f}, .sizeDelta = {400.0f, 90.0f}},
                          {.fontSize = 38.0f, .colour = palette::kInk, .bold = true, .wrap = false});
  RandomText& pick = bubble.object().addComponent<RandomText>();
  pick.text = &line;
  // Placed on an object of its own, not on the bubble, because the bubble starts out inactive and
  // is handed over to be shown.
  SuspectTaunt& taunt = world.createObject("SuspectTaunt").addComponent<SuspectTaunt>();
  taunt.walker = &walker;
  taunt.bubble = &bubble.object();
  taunt.phrase = &pick;
  // The picker gets no phrases here. The two lists go to the taunt, one for the start and one for
  // wobbles, and the picker is only the way to the label.
  taunt.startPhrases = std::make_shared<TextEffectData>(TextEffectData{
      {"Come and get me!", "You'll never catch me!", "Don't look down!", "Mind the gap, officer!"}});
  taunt.wobblePhrases = std::make_shared<TextEffectData>(
      TextEffectData{{"Ha! Try again!", "Too slow, officer!", "Wobbly legs?", "Nearly fell, eh?"}});
}

void buildGauge(World& world, TightropeWalker& walker) {
  Object& gauge = world.createObject("TiltGauge");
  gauge.transform().setPosition({0.0f, 1.25f, -0.5f});
  const glm::vec4 zones[] = {palette::kRed, palette::kYellow, palette::kGreen, palette::kYellow,
                             palette::kRed};
  // Five zones of 0.24 lie edge to edge from -0.6 to 0.6: green up to 0.12 from the middle, yellow
  // up to 0.36, red beyond. The frame behind is 1.28 wide and shows 0.04 at each end.
  for (int i = 0; i < 5; ++i) {
    part(world, "Zone", &gauge, meshgen::roundedBox({0.24f, 0.09f, 0.02f}, 0.01f), lit(zones[i]),
         {-0.48f + 0.24f * static_cast<float>(i), 0.0f, 0.0f});
  }
  part(world, "Frame", &gauge, meshgen::roundedBox({1.28f, 0.14f, 0.02f}, 0.03f), lit(palette::kNavy),
       {0.0f, 0.0f, 0.015f});
  // The needle starts at the gauge's origin, in the middle of the green zone. The pointer and the
  // line are its children, so moving this one object moves both.
  Object& needle = world.createObject("Needle", &gauge);
  part(world, "Pointer", &needle, meshgen::cone(0.05f, 0.12f, 3), lit(palette::kInk), {0.0f, -0.1f, -0.03f});
  part(world, "Line", &needle, meshgen::cube({0.02f, 0.16f, 0.01f}), lit(palette::kInk),
       {0.0f, 0.0f, -0.03f});
  TiltGauge& g = gauge.addComponent<TiltGauge>();
  g.walker = &walker;
  g.needle = &needle;
}

}  // namespace

void buildBalancedLineScene(World& world, Scene&) {
  buildLevelCamera(world, {.position = {0.0f, 0.35f, -7.0f},
                           .lookAt = {0.0f, 0.3f, 0.0f},
                           .fieldOfView = 40.0f,
                           .background = palette::kBackground,
                           .sunEuler = {35.0f, -25.0f, 0.0f}});
  buildCity(world);
  buildSuspect(world);
  buildDrone(world);

  BalancedLine_LevelManager& level =
      world.createObject("BalancedLine_LevelManager").addComponent<BalancedLine_LevelManager>();
  // The scripted player looks the walker up by this name.
  Object& walkerObject = world.createObject(kWalker);
  walkerObject.transform().setPosition({-kRoofInnerX, kRopeY + 0.03f, -0.05f});
  TightropeWalker& walker = walkerObject.addComponent<TightropeWalker>();
  walker.startX = -kRoofInnerX + 0.05f;
  // The walk ends at 1.05, past the rope's end at 0.95 and so on the far roof, but 0.25 short of
  // the suspect at 1.3.
  walker.endX = kRoofInnerX + 0.1f;
  walker.level = &level;
  // The body is built under the walker's object, so the walker has to exist before this call.
  walker.body = &buildOfficer(world, walker);
  buildGauge(world, walker);

  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  // The confetti bursts at the far end of the rope, where the walk finishes, and nearer to the
  // camera than the figures.
  confetti.transform().setPosition({kRoofInnerX, 0.8f, -0.6f});
  level.endParticles = &confetti;
  Canvas& canvas = makeCanvas(world, "BalancedLineCanvas", {.sortOrder = -1});
  buildTaunt(world, canvas, walker);
  buildReactionBursts(world, canvas.object());
  // An existing praise text is kept, since the effect is reached through one shared instance.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());
}
