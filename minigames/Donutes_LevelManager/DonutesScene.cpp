/*
 * Builds the donut level in code: the counter, the three stations along x, the camera, the
 * overlay, the cup mascot and the component that runs the level. Each builder creates its objects,
 * fills in the references of the components it adds and hands back what later builders need. The
 * order therefore matters: the plate goes to the camera, the camera to the swipe hint, the hint to
 * the fryer and the syrup station, and the fryer's donut to the other two stations. Those two
 * start disabled, and Donutes_LevelManager enables them in turn.
 */
#include "minigames/Donutes_LevelManager/DonutesScene.h"

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "controls/Meter3DIndicator.h"
#include "minigames/Donutes_LevelManager/Donut.h"
#include "minigames/Donutes_LevelManager/DonutMaker.h"
#include "minigames/Donutes_LevelManager/DonutSweet.h"
#include "minigames/Donutes_LevelManager/DonutSyrup.h"
#include "minigames/Donutes_LevelManager/Donutes_LevelManager.h"
#include "minigames/Donutes_LevelManager/SweetHolder.h"
#include "minigames/Donutes_LevelManager/SweetItem.h"
#include "minigames/Donutes_LevelManager/SyrupItem.h"
#include "minigames/kit/CameraPan.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "minigames/kit/SwipeDetector.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "ui/effects/EffectFactory.h"
#include "ui/effects/TextEffect.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using scenekit::lit;
using namespace donutscene;

namespace {

// Depth grows away from the camera, which stands at z -0.48: the plate is nearest, then the
// stations at kStationZ (0.654), the shelves and the wall tiles at 1.1.
constexpr float kPlateZ = 0.44f;
constexpr float kShelfZ = 0.86f;
constexpr float kCameraHeight = 0.95f;
constexpr float kCameraZ = -0.48f;
constexpr glm::vec2 kGrillY{0.1f, 0.25f};  // basket's local y in the oil and above it
// The zone boxes, the coloured bands and the needle's reader are all centred 0.005 inside this
// radius, at 0.07, so a change here moves them together.
constexpr float kDialRadius = 0.075f;
constexpr glm::vec2 kNeedleSweep{30.0f, -30.0f};  // left to right as the camera sees the dial

// A kit part, scaled.
Object& part(World& world, const char* name, Object* parent, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material, const glm::vec3& position,
             const glm::vec3& euler = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f)) {
  Object& o = scenekit::part(world, name, parent, std::move(mesh), std::move(material), position, euler);
  o.transform().setLocalScale(scale);
  return o;
}

// Makes a new mesh on each call. Where many objects look alike, as the wall tiles do, create the
// mesh once and pass it to the overload above.
Object& part(World& world, const char* name, Object* parent, MeshData mesh,
             std::shared_ptr<Material> material, const glm::vec3& position,
             const glm::vec3& euler = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f)) {
  return part(world, name, parent, Mesh::create(std::move(mesh)), std::move(material), position, euler,
              scale);
}

// An empty object that serves only as a position. The world owns it; callers just take its
// address.
Object& marker(World& world, const char* name, const glm::vec3& at) {
  Object& o = world.createObject(name);
  o.transform().setPosition(at);
  return o;
}

// The eye and the point looked at share x, so the view has no sideways turn: it drops 0.85 over a
// depth of 1.1, about 38 degrees down. A pan along x then frames each station alike. The plate is
// listed as a rider of the pan, so it has to exist before the camera.
Camera& buildCamera(World& world, Object& plate) {
  Camera& camera = scenekit::buildLevelCamera(world, {.position = {kFryX, kCameraHeight, kCameraZ},
                                                      .lookAt = {kFryX, 0.1f, 0.62f},
                                                      .fieldOfView = 48.0f,
                                                      .background = palette::kBackground,
                                                      .sunEuler = {55.0f, -25.0f, 0.0f}});
  camera.setClipPlanes(0.02f, 40.0f);  // a kitchen counter seen from arm's length
  camera.object().addComponent<CameraPan>(CameraPanDef{.riders = {Ref<Object>(&plate)}});
  return camera;
}

void buildKitchen(World& world) {
  Object& counter = world.createObject("Counter");
  // The counter catches every sprinkle that misses the donut.
  BoxCollider& top = counter.addComponent<BoxCollider>();
  // The box is 0.1 thick and centred at -0.05, which puts its upper face at y 0, level with the
  // visible top below (-0.02 plus half of 0.04). Move one without the other and sprinkles would
  // float or sink.
  top.setSize({6.0f, 0.1f, 1.6f});
  top.setCenter({-4.5f, -0.05f, 0.6f});
  part(world, "CounterTop", &counter, meshgen::cube({6.0f, 0.04f, 1.6f}), lit(palette::hex(0xE8CFA6)),
       {-4.5f, -0.02f, 0.6f});
  part(world, "CounterEdge", &counter, meshgen::cube({6.0f, 0.3f, 0.04f}),
       lit(palette::shade(palette::kSky, 0.8f)), {-4.5f, -0.17f, -0.2f});
  // Tiles on the wall behind.
  auto tileA = lit(palette::kWhite), tileB = lit(palette::kLightGrey);
  // One mesh and two materials serve all 312 tiles. A tile of 0.118 on a pitch of 0.12 leaves a
  // joint of 0.002.
  auto tile = Mesh::create(meshgen::cube({0.118f, 0.118f, 0.01f}));
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 52; ++col) {
      // Odd sums of row and column take tileA and even ones tileB, which gives the chequered
      // pattern. Column 0 is centred at x -7.5 and column 51 at -1.38, enough to back the counter
      // from -7.5 to -1.5.
      part(world, "Tile", &counter, tile, (row + col) % 2 ? tileA : tileB,
           {-7.5f + 0.12f * static_cast<float>(col), 0.06f + 0.12f * static_cast<float>(row), 1.1f});
    }
  }
  // Shelves for the bowls and the jars.
  for (float x : {kSyrupX, kSweetsX}) {
    // The board's upper face is at y 0.02. A jar's candy cylinder, 0.1 tall and centred at y 0.07,
    // stands exactly on it.
    part(world, "Shelf", &counter, meshgen::roundedBox({0.6f, 0.02f, 0.16f}, 0.005f), lit(palette::kBrown),
         {x, 0.01f, kShelfZ});
  }
}

struct Dial {
  Meter3DIndicator* needle;
};

// An upright gauge behind the fryer: yellow (raw) where the needle starts, green, then red (burned).
Dial buildMeter(World& world, Object& parent, const glm::vec3& at) {
  Object& root = world.createObject("FryMeter", &parent);
  root.transform().setLocalPosition(at);
  root.transform().setLocalEulerAngles({25.0f, 0.0f, 0.0f});  // its face toward the camera
  part(world, "Face", &root, meshgen::cylinder(kDialRadius + 0.03f, 0.01f), lit(palette::kNavy),
       {0, 0, 0.008f}, {90, 0, 0});
  auto red = lit(palette::kRed), yellow = lit(palette::kYellow), green = lit(palette::kGreen);
  auto tile = Mesh::create(meshgen::roundedBox({0.028f, 0.045f, 0.006f}, 0.004f));
  // Zone angles run 30, 22.5, 15 (yellow), 7.5, 0, -7.5 (green), -15, -22.5, -30 (red). The first
  // and last match kNeedleSweep, so the needle starts on the centre of zone 0 and ends on that of
  // zone 8; change the count or the step only together with the sweep.
  for (int i = 0; i < 9; ++i) {
    // Raw on the left where the needle starts, burned on the right (positive angles turn it left).
    const float angle = 30.0f - 7.5f * static_cast<float>(i);
    const char* tag = i < 3 ? "yellow" : (i < 6 ? "green" : "red");
    Object& zone = world.createObject(std::string("Zone") + std::to_string(i), &root);
    zone.setTag(tag);
    zone.setLayer(kMeterLayer);
    // The zone object sits at the dial's centre and only turns; its band and box are pushed out
    // along its own y, which lays them on the arc.
    zone.transform().setLocalEulerAngles({0, 0, angle});
    // One coloured band per zone, drawn from its middle box; every box reads.
    if (i % 3 == 1) {
      // At radius 0.07 three steps of 7.5 degrees span about 0.0275, so one tile 0.028 wide covers
      // its zone and both neighbours of the same colour.
      part(world, "ZoneBand", &zone, tile, tag[0] == 'y' ? yellow : (tag[0] == 'g' ? green : red),
           {0, kDialRadius - 0.005f, 0});
    }
    BoxCollider& box = zone.addComponent<BoxCollider>();
    // Wider than the step between zones, which is about 0.009 at this radius, so neighbouring
    // boxes overlap and the reader finds no gap between them.
    box.setSize({0.014f, 0.045f, 0.02f});
    box.setCenter({0, kDialRadius - 0.005f, 0});
  }
  Object& needle = world.createObject("Needle", &root);
  needle.setLayer(kMeterLayer);
  needle.transform().setLocalPosition({0, 0, -0.006f});
  needle.transform().setLocalEulerAngles({0, 0, kNeedleSweep.x});
  // The shaft is 0.065 long and raised by half of that, so its lower end lies on the needle's
  // origin and a turn about z swings it round the hub.
  part(world, "Shaft", &needle, meshgen::roundedBox({0.01f, kDialRadius - 0.01f, 0.006f}, 0.002f),
       lit(palette::kInk), {0, (kDialRadius - 0.01f) * 0.5f, 0});
  Object& tip = world.createObject("NeedleTip", &needle);
  tip.transform().setLocalPosition({0, kDialRadius - 0.005f, 0});
  needle.addComponent<Rigidbody>().setIsKinematic(true);  // static zones pair only with a body
  SphereCollider& reader = needle.addComponent<SphereCollider>();
  reader.setIsTrigger(true);
  reader.setRadius(0.004f);
  // The needle is drawn 0.006 in front of the zones. This offset takes the reader back by the same
  // amount, to the middle of their boxes.
  reader.setCenter({0, kDialRadius - 0.005f, 0.006f});
  part(world, "Hub", &root, meshgen::cylinder(0.014f, 0.01f), lit(palette::kWhite), {0, 0, -0.01f},
       {90, 0, 0});
  return {&needle.addComponent<Meter3DIndicator>()};
}

// What the fryer needs from a finished donut: the component to pass on to the other stations, and
// the dough's renderer, which DonutMaker gets for the frying colours.
struct DonutParts {
  Donut* donut;
  MeshRenderer* dough;
};

DonutParts buildDonut(World& world, Object& basket) {
  Object& donutObject = world.createObject("Donut", &basket);
  donutObject.setTag("Player");
  donutObject.transform().setLocalPosition({0, 0.004f, 0});
  BoxCollider& body = donutObject.addComponent<BoxCollider>();
  body.setSize({0.13f, 0.05f, 0.13f});
  body.setCenter({0, 0.03f, 0});
  Object& dough = part(world, "Dough", &donutObject, meshgen::torus(0.043f, 0.024f, 32, 14),
                       lit(palette::hex(0xF3D9A4)), {0, 0.03f, 0});
  // The icing ring is slightly wider than the dough but flattened: it spans y 0.018 to 0.056, the
  // dough 0.006 to 0.054. It thus covers the top and leaves the underside bare.
  Object& icing = part(world, "Icing", &donutObject, meshgen::torus(0.043f, 0.025f, 32, 14),
                       lit(palette::kPink), {0, 0.037f, 0}, {0, 0, 0}, {1.02f, 0.75f, 1.02f});
  icing.setActive(false);
  Donut& donut = donutObject.addComponent<Donut>();
  donut.syrupRender = icing.getComponent<MeshRenderer>();
  return {&donut, dough.getComponent<MeshRenderer>()};
}

// Returns the maker and passes the donut out through donutOut, since the syrup and sweets stations
// cannot be built without it.
DonutMaker& buildFryer(World& world, SwipeHintImage& hint, Donut*& donutOut) {
  Object& station = world.createObject("FryStation");
  station.transform().setPosition({kFryX, 0, kStationZ});
  part(world, "Pot", &station, meshgen::cylinder(0.16f, 0.13f, 32), lit(palette::kDark), {0, 0.065f, 0});
  part(world, "PotRim", &station, meshgen::torus(0.16f, 0.012f, 32, 8), lit(palette::kGrey), {0, 0.13f, 0});
  part(world, "Oil", &station, meshgen::cylinder(0.148f, 0.004f, 32),
       lit(palette::shade(palette::kOrange, 0.9f)), {0, 0.131f, 0});
  for (float x : {-0.19f, 0.19f}) {
    part(world, "PotHandle", &station, meshgen::roundedBox({0.06f, 0.02f, 0.04f}, 0.008f), lit(palette::kInk),
         {x, 0.11f, 0});
  }
  Object& basket = world.createObject("Basket", &station);
  // The basket starts raised. Lowered to 0.1, it brings the centre of the dough to 0.1 + 0.004 +
  // 0.03 = 0.134, right at the oil's surface (0.133), so the donut fries half sunk.
  basket.transform().setLocalPosition({0, kGrillY.y, 0});
  part(world, "BasketFloor", &basket, meshgen::cylinder(0.1f, 0.004f, 24), lit(palette::kLightGrey),
       {0, 0, 0});
  part(world, "BasketRing", &basket, meshgen::torus(0.1f, 0.006f, 24, 6), lit(palette::kGrey), {0, 0.03f, 0});
  part(world, "BasketHandle", &basket, meshgen::roundedBox({0.02f, 0.02f, 0.2f}, 0.006f), lit(palette::kInk),
       {0, 0.04f, 0.2f}, {-20, 0, 0});
  DonutParts donut = buildDonut(world, basket);
  donutOut = donut.donut;
  Dial dial = buildMeter(world, station, {-0.235f, 0.25f, 0.06f});

  DonutMaker& maker = station.addComponent<DonutMaker>();
  maker.swipe = &station.addComponent<SwipeDetector>();
  maker.swipeHintImage = &hint;
  maker.meter3DIndicator = dial.needle;
  maker.donutRender = donut.dough;
  // Keep this equal to the dough material in buildDonut, or the donut changes shade as soon as the
  // maker applies its starting colour.
  maker.fromColor = palette::hex(0xF3D9A4);
  maker.toColor = palette::hex(0x6B3A1E);
  maker.grill = &basket;
  maker.grillYRange = kGrillY;
  maker.rotZRange = kNeedleSweep;
  return maker;
}

DonutSyrup& buildSyrupStation(World& world, SwipeHintImage& hint, Donut& donut) {
  Object& station = world.createObject("SyrupStation");
  station.transform().setPosition({kSyrupX, 0, kStationZ});
  const glm::vec4 colours[3] = {palette::kPink, palette::shade(palette::kBrown, 0.7f), palette::kSky};
  const char* names[3] = {"StrawberryBowl", "ChocolateBowl", "BlueberryBowl"};
  Object& shelf = world.createObject("SyrupShelf");
  for (int i = 0; i < 3; ++i) {
    Object& bowl = world.createObject(names[i], &shelf);
    bowl.setLayer(kBowlLayer);
    // The origin is where the donut dips: the syrup's surface sits a little above it.
    bowl.transform().setPosition({kSyrupX - 0.17f + 0.17f * static_cast<float>(i), 0.03f, kShelfZ});
    part(world, "BowlBody", &bowl, meshgen::cylinder(0.07f, 0.06f, 28), lit(palette::kWhite), {0, 0.0f, 0});
    part(world, "BowlRim", &bowl, meshgen::torus(0.07f, 0.008f, 28, 6), lit(palette::kLightGrey),
         {0, 0.03f, 0});
    part(world, "Syrup", &bowl, meshgen::cylinder(0.062f, 0.004f, 28), lit(colours[i]), {0, 0.031f, 0});
    BoxCollider& box = bowl.addComponent<BoxCollider>();
    box.setSize({0.15f, 0.08f, 0.15f});
    // The item carries the colour its syrup is drawn in, so the bowl that is tapped and the colour
    // it stands for cannot differ.
    bowl.addComponent<SyrupItem>().syrupColor = colours[i];
  }
  ParticleSettings splash = particlePresets::smokePuff();
  splash.startSize = {0.02f, 0.045f};
  splash.startSpeed = {0.15f, 0.35f};
  splash.startLifetime = {0.3f, 0.55f};
  ParticleSystem& fx = scenekit::hiddenEffect(world, "SyrupSplash", nullptr, splash);

  DonutSyrup& syrup = station.addComponent<DonutSyrup>();
  syrup.swipeHintImage = &hint;
  syrup.syrupParticles = &fx;
  // Same height as a bowl on the shelf, but 0.206 nearer the camera, at the station's depth. The
  // donut's upper position lies 0.17 above it.
  syrup.syrupActivePos = &marker(world, "SyrupActivePos", {kSyrupX, 0.03f, kStationZ});
  syrup.donutTopPos = &marker(world, "DonutTopPos", {kSyrupX, 0.2f, kStationZ});
  // A bit mask, not a layer number: layer 10 becomes 1024, which leaves out the jars and the
  // meter.
  syrup.syrupLayer = 1u << kBowlLayer;
  syrup.donut = &donut;
  // Stays off until FryDone has brought the camera here; otherwise this station would run
  // alongside the fryer.
  syrup.setEnabled(false);
  return syrup;
}

DonutSweet& buildSweetsStation(World& world, Donut& donut) {
  Object& station = world.createObject("SweetsStation");
  station.transform().setPosition({kSweetsX, 0, kStationZ});
  // Sprinkle shapes, waiting inactive; copies drop from the jar.
  const glm::vec4 sprinkleColours[4] = {palette::kRed, palette::kYellow, palette::kBlue, palette::kWhite};
  // All the jars get the same four templates, so the jars differ only in name, colour and place.
  std::vector<Ref<Object>> templates;
  for (int i = 0; i < 4; ++i) {
    Object& sprinkle = world.createObject("Sprinkle");
    sprinkle.transform().setPosition({0, -3, 0});
    part(world, "Bit", &sprinkle, meshgen::roundedBox({0.014f, 0.005f, 0.005f}, 0.002f),
         lit(sprinkleColours[i]), {0, 0, 0}, {0, 45.0f * static_cast<float>(i), 0});
    BoxCollider& box = sprinkle.addComponent<BoxCollider>();
    box.setSize({0.012f, 0.006f, 0.006f});
    sprinkle.addComponent<Rigidbody>().setMass(0.005f);
    sprinkle.addComponent<SweetItem>();
    // Switched off once its parts are in place: an active template would be a loose body falling
    // below the counter.
    sprinkle.setActive(false);
    templates.emplace_back(&sprinkle);
  }
  const glm::vec4 jarColours[3] = {palette::kPink, palette::kYellow, palette::kPurple};
  const char* names[3] = {"PinkJar", "YellowJar", "PurpleJar"};
  Object& shelf = world.createObject("SweetsShelf");
  for (int i = 0; i < 3; ++i) {
    Object& jar = world.createObject(names[i], &shelf);
    jar.setLayer(kJarLayer);
    jar.transform().setPosition({kSweetsX - 0.16f + 0.16f * static_cast<float>(i), 0.07f, kShelfZ});
    part(world, "Candy", &jar, meshgen::cylinder(0.045f, 0.1f, 24), lit(jarColours[i]), {0, 0, 0});
    part(world, "Label", &jar, meshgen::cylinder(0.0465f, 0.035f, 24), lit(palette::kWhite), {0, -0.005f, 0});
    part(world, "Lid", &jar, meshgen::cylinder(0.048f, 0.02f, 24), lit(palette::kLightGrey), {0, 0.058f, 0});
    BoxCollider& box = jar.addComponent<BoxCollider>();
    box.setSize({0.1f, 0.14f, 0.1f});
    // Upside down over the donut this box hangs below the jar's mouth; a trigger, so it pushes nothing.
    Object& area = world.createObject("SpawnArea", &jar);
    // The box spans local y 0.0825 to 0.0975, beyond the jar's own collider, which ends at 0.07,
    // so sprinkles start clear of the jar. With the jar turned over at height 0.26 it hangs at
    // 0.17, well above a donut standing on the counter.
    area.transform().setLocalPosition({0, 0.09f, 0});
    BoxCollider& spawn = area.addComponent<BoxCollider>();
    spawn.setSize({0.11f, 0.015f, 0.11f});
    spawn.setIsTrigger(true);
    SweetHolder& holder = jar.addComponent<SweetHolder>();
    holder.spawnArea = &spawn;
    holder.sweetTemplates = templates;
  }
  DonutSweet& sweet = station.addComponent<DonutSweet>();
  sweet.sweetActivePos = &marker(world, "SweetActivePos", {kSweetsX, 0.26f, kStationZ});
  sweet.donutPutPos = &marker(world, "DonutPutPos", {kSweetsX, 0.0f, kStationZ});
  sweet.syrupLayer = 1u << kJarLayer;
  sweet.donut = &donut;
  sweet.setEnabled(false);
  return sweet;
}

Animator& buildCup(World& world) {
  // The cup's local x is the camera's: it walks along with the stations, beside the plate.
  Object& rig = world.createObject("CupRig");
  // The offset of 0.2 lives in the rig, so a station's x can be written straight into the cup's
  // local x: at kFryX the cup stands at world x -5.86. MoveCupToPosition relies on this.
  rig.transform().setPosition({0.2f, 0.0f, kPlateZ + 0.02f});
  Object& cup = world.createObject("CupMascot", &rig);
  cup.transform().setLocalPosition({kFryX, 0, 0});
  // The clips move Body while the level moves and turns the cup itself, so neither overwrites the
  // other. The clips find this child by its name; rename both together.
  Object& body = world.createObject("Body", &cup);
  auto white = lit(palette::kWhite), ink = lit(palette::kInk), red = lit(palette::kRed);
  part(world, "Mug", &body, meshgen::cylinder(0.045f, 0.09f, 24), lit(palette::kYellow), {0, 0.055f, 0});
  part(world, "Coffee", &body, meshgen::cylinder(0.039f, 0.004f, 24),
       lit(palette::shade(palette::kBrown, 0.5f)), {0, 0.1f, 0});
  part(world, "Handle", &body, meshgen::torus(0.022f, 0.007f, 16, 6), lit(palette::kYellow),
       {0.048f, 0.06f, 0}, {90, 0, 0});
  // The face is on the -z side, toward the camera. The level's quarter turn for the walk counts on
  // that.
  for (float x : {-0.016f, 0.016f}) {
    part(world, "Eye", &body, meshgen::sphere(0.009f), white, {x, 0.07f, -0.042f});
    part(world, "Pupil", &body, meshgen::sphere(0.005f), ink, {x, 0.07f, -0.049f});
    part(world, "Foot", &body, meshgen::roundedBox({0.018f, 0.01f, 0.026f}, 0.004f), red,
         {x, 0.005f, -0.004f});
  }
  part(world, "Smile", &body, meshgen::roundedBox({0.018f, 0.004f, 0.003f}, 0.0015f), ink,
       {0, 0.05f, -0.045f});
  auto idle = std::make_shared<AnimationClip>("cup_idle", true);
  idle->position("Body", {{0.0f, {0, 0, 0}}, {0.6f, {0, 0.004f, 0}}, {1.2f, {0, 0, 0}}}, true);
  auto walk = std::make_shared<AnimationClip>("cup_walk", true);
  // The first and last keys are equal, so the loop repeats without a jump. At 0.24 seconds a
  // cycle, about four fit into the level's one-second walk.
  walk->position("Body", {{0.0f, {0, 0, 0}}, {0.12f, {0, 0.012f, 0}}, {0.24f, {0, 0, 0}}}, true);
  walk->euler("Body", {{0.0f, {0, 0, -6}}, {0.12f, {0, 0, 6}}, {0.24f, {0, 0, -6}}}, true);
  auto fun = std::make_shared<AnimationClip>("cup_fun", false);
  fun->position("Body", {{0.0f, {0, 0, 0}}, {0.2f, {0, 0.05f, 0}}, {0.4f, {0, 0, 0}}}, true);
  fun->euler("Body", {{0.0f, {0, 0, 0}}, {0.4f, {0, 360, 0}}});
  auto controller = std::make_shared<AnimatorController>("cup");
  controller->addState("Idle", idle).addState("Walk", walk).addState("Fun", fun);
  // Walk can be left only through the fun trigger, so whoever fires walk must fire fun afterwards
  // or the cup keeps stepping on the spot. Fun needs no trigger to end; its exit transition leads
  // back to Idle.
  controller->addTriggerTransition("Idle", "Walk", "walk", 0.1f)
      .addTriggerTransition("Walk", "Fun", "fun", 0.1f);
  controller->addTriggerTransition("Idle", "Fun", "fun", 0.1f).addExitTransition("Fun", "Idle", 1.0f, 0.1f);
  return cup.addComponent<Animator>(controller);
}

void buildOverlay(World& world, Camera& camera, SwipeHintImage*& hintOut) {
  Canvas& canvas = makeCanvas(world, "DonutLevelCanvas", {.sortOrder = -1});
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 200.0f);
  hint.mainCamera = &camera;
  hintOut = &hint;
  scenekit::buildReactionBursts(world, canvas.object());
  // The praise text is reached through a shared instance, so an existing one is kept instead of
  // adding a second.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());
}

}  // namespace

void buildDonutesScene(World& world, Scene&) {
  Object& plate = world.createObject("Plate");
  plate.transform().setPosition({kFryX, 0.0f, kPlateZ});
  part(world, "PlateDish", &plate, meshgen::cylinder(0.11f, 0.012f, 32), lit(palette::kWhite),
       {0, 0.006f, 0});
  part(world, "PlateRim", &plate, meshgen::torus(0.105f, 0.008f, 32, 6), lit(palette::kLightGrey),
       {0, 0.012f, 0});
  Camera& camera = buildCamera(world, plate);
  buildKitchen(world);
  // This pointer and the donut below are filled in by the builders and dereferenced right after,
  // so the overlay must come before the fryer, and the fryer before the other stations.
  SwipeHintImage* hint = nullptr;
  buildOverlay(world, camera, hint);
  Donut* donut = nullptr;
  buildFryer(world, *hint, donut);
  DonutSyrup& syrup = buildSyrupStation(world, *hint, *donut);
  DonutSweet& sweet = buildSweetsStation(world, *donut);
  Animator& cup = buildCup(world);

  Object& levelObject = world.createObject("Donutes_LevelManager");
  Donutes_LevelManager& level = levelObject.addComponent<Donutes_LevelManager>();
  level.donut = donut;
  level.plate = &plate;
  level.donutSyrup = &syrup;
  level.donutSweet = &sweet;
  level.mainCamera = &camera;
  // The same constants that place the stations, so each pan ends with its station in the middle of
  // the view, and the cup walks between the same values.
  level.fryCam = kFryX;
  level.syrupCam = kSyrupX;
  level.sweetsCam = kSweetsX;
  level.cupAnimator = &cup;
  ParticleSettings confetti = particlePresets::confetti();
  confetti.startSize = {0.01f, 0.02f};
  confetti.startSpeed = {0.8f, 1.4f};
  // A child of the plate, so the confetti bursts over the finished donut wherever the plate stands
  // by then.
  ParticleSystem& fx = scenekit::hiddenEffect(world, "EndParticles", &plate, confetti);
  fx.transform().setLocalPosition({0, 0.05f, 0});
  level.endParticles = &fx;
}
