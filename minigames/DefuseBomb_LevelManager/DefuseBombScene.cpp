/*
 * Builds the whole level in code: camera, room, level object, bomb templates, HUD and effects.
 * Each BombDef becomes an object tree whose parts are listed in its BombHolder, with a screwed-on
 * cover over the front wires. The templates stay under an inactive parent and reach the level
 * through bombTemplates. The HUD and effects store references on the same level object, so it is
 * created before them. Bomb positions are local to the bomb, whose front is at negative z, towards
 * the camera.
 */
#include "minigames/DefuseBomb_LevelManager/DefuseBombScene.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/ReactionBursts.h"

#include <memory>
#include <string>
#include <vector>

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "core/MyObjectPool.h"
#include "minigames/DefuseBomb_LevelManager/BombButton.h"
#include "minigames/DefuseBomb_LevelManager/BombHintManager.h"
#include "minigames/DefuseBomb_LevelManager/BombHolder.h"
#include "minigames/DefuseBomb_LevelManager/BombOpeningCage.h"
#include "minigames/DefuseBomb_LevelManager/BombScrew.h"
#include "minigames/DefuseBomb_LevelManager/BombWire.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBomb_LevelManager.h"
#include "minigames/kit/PressToMove.h"
#include "minigames/kit/PressToMoveGroup.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "ui/effects/EffectFactory.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using namespace defusebombscene;

namespace {

// Shared by the spawn point and the confetti, so both move together.
constexpr glm::vec3 kSpawn{0.0f, -0.05f, 0.0f};
// Multiplies the cover's travel: a slide of 0.03 local becomes 20 * 0.03 = 0.6 in the bomb's
// space. Sizes and offsets on the cover are divided by it to cancel the scale.
constexpr float kCoverRailScale = 20.0f;  // the cover's short slide, seen at the size of the bomb

std::shared_ptr<Material> lit(const glm::vec4& colour) { return Material::create({.color = colour}); }
std::shared_ptr<Material> unlit(const glm::vec4& colour) {
  return Material::create({.shader = MaterialShader::Unlit, .color = colour});
}

// Adds a mesh but no collider, so what a finger can hit depends on the box given to the object
// that owns the pieces.
Object& part(World& world, const char* name, Object* parent, MeshData mesh,
             std::shared_ptr<Material> material, const glm::vec3& position,
             const glm::vec3& euler = glm::vec3(0.0f)) {
  Object& o = world.createObject(name, parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  o.addComponent<MeshRenderer>(Mesh::create(std::move(mesh)), std::move(material));
  return o;
}

// Puts o at `at` on its parent with its local -z pointing out along `normal`.
void face(Object& o, const glm::vec3& at, const glm::vec3& normal) {
  o.transform().setLocalPosition(at);
  // The forward direction passed in is the inward one: for a right-hand face with normal (1, 0,
  // 0), local +z runs towards -x and -z points out. Up is +y unless the normal is nearly vertical;
  // the two would then be parallel and leave the roll undefined, so +z is used.
  o.transform().setLocalRotation(
      lookRotation(-normal, std::abs(normal.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
}

Camera& buildCamera(World& world) {
  Object& cam = world.createObject("LevelCamera");
  cam.setTag("MainCamera");
  // Left unrotated in front of the bomb, so faces with a normal of -z are the ones seen first.
  cam.transform().setPosition({0.0f, 0.0f, -3.3f});
  Camera& camera = cam.addComponent<Camera>();
  camera.setFieldOfView(40.0f);
  camera.setBackgroundColor(palette::hex(0x22223B));
  cam.addComponent<CameraShake>();
  Object& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({35.0f, -30.0f, 0.0f});
  sun.addComponent<Light>().setIntensity(1.05f);
  return camera;
}

// The backdrop is layered in depth so its flat pieces do not fight for the same surface: wall at
// 1.2, spot at 1.19, hazard band at 1.18, nearest the camera.
void buildRoom(World& world) {
  Object& room = world.createObject("Room");
  part(world, "Wall", &room, meshgen::quad({5.0f, 8.0f}), lit(palette::hex(0x4A4E69)), {0.0f, 0.0f, 1.2f});
  // Made outside the loop, so the 13 bars share two materials; even indices, zero included, are
  // yellow.
  auto stripe = lit(palette::kYellow);
  auto dark = lit(palette::kInk);
  for (int i = -6; i <= 6; ++i) {  // hazard band behind the bomb
    part(world, "Hazard", &room, meshgen::cube({0.22f, 0.3f, 0.01f}), i % 2 == 0 ? stripe : dark,
         {0.22f * static_cast<float>(i), -0.95f, 1.18f}, {0.0f, 0.0f, 30.0f});
  }
  part(world, "Spot", &room, meshgen::cylinder(0.9f, 0.01f), lit(palette::hex(0x5C6185)), {0.0f, 0.0f, 1.19f},
       {90.0f, 0.0f, 0.0f});
}

// For a part on the front, at.z is only a placeholder that buildBomb replaces; side and back parts
// keep theirs.
struct PartDef {
  bool wire;
  glm::vec4 colour;
  glm::vec3 at;      // bomb-local
  glm::vec3 normal;  // the face it sits on
};

struct BombDef {
  const char* name;
  bool sticks;  // a bundle of sticks with a clock, else a wired case
  std::vector<PartDef> parts;
};

IBombItem& buildPart(World& world, Object& bomb, const PartDef& def, int index) {
  // Wires and buttons share one running index, so the first button after three wires is
  // BombButton3. DefuseBombBot tells the kinds apart by these prefixes and also looks up WireLeft,
  // WireMiddle and Cap by name.
  const std::string name = std::string(def.wire ? "BombWire" : "BombButton") + std::to_string(index);
  Object& o = world.createObject(name, &bomb);
  face(o, def.at, def.normal);
  BoxCollider& box = o.addComponent<BoxCollider>();
  if (def.wire) {
    // Taller than the 0.036-thick wire to make it easier to hit, yet below the 0.08 between
    // neighbouring wires, so their boxes stay 0.01 apart.
    box.setSize({0.5f, 0.07f, 0.06f});
    auto paint = lit(def.colour);
    // The three pieces meet end to end: left from -0.25 to -0.08, middle to 0.08, right to 0.25.
    // Hiding the middle therefore leaves a gap 0.16 wide.
    part(world, "WireLeft", &o, meshgen::cylinder(0.018f, 0.17f), paint, {-0.165f, 0.0f, 0.0f},
         {0.0f, 0.0f, 90.0f});
    Object& middle =
        part(world, "WireMiddle", &o, meshgen::cylinder(0.018f, 0.16f), paint, {}, {0.0f, 0.0f, 90.0f});
    part(world, "WireRight", &o, meshgen::cylinder(0.018f, 0.17f), paint, {0.165f, 0.0f, 0.0f},
         {0.0f, 0.0f, 90.0f});
    for (float x : {-0.25f, 0.25f})
      part(world, "Terminal", &o, meshgen::cube({0.04f, 0.05f, 0.04f}), lit(palette::kLightGrey),
           {x, 0.0f, 0.0f});
    BombWire& wire = o.addComponent<BombWire>();
    wire.middleWire = &middle;
    // Half the height as corner radius gives the bar fully rounded ends.
    wire.spriteToShow = {.colour = def.colour, .size = kWirePicture, .cornerRadius = kWirePicture.y * 0.5f};
    return wire;
  }
  box.setSize({0.13f, 0.13f, 0.08f});
  part(world, "ButtonBase", &o, meshgen::cylinder(0.07f, 0.02f), lit(palette::kDark), {0.0f, 0.0f, 0.0f},
       {90.0f, 0.0f, 0.0f});
  Object& cap = part(world, "Cap", &o, meshgen::cylinder(0.05f, 0.04f), lit(def.colour), {0.0f, 0.0f, -0.03f},
                     {90.0f, 0.0f, 0.0f});
  BombButton& button = o.addComponent<BombButton>();
  button.objectToMove = &cap;
  // The cap rests at -0.03 and sinks by 0.025. At 0.04 thick, its face then lies at -0.025, still
  // proud of the base's face at -0.01. DefuseBombBot takes a cap above -0.02 as pressed, so that
  // limit must stay between the two positions.
  button.downPos = {0.0f, 0.0f, -0.005f};
  button.spriteToShow = {
      .colour = def.colour, .size = kButtonPicture, .cornerRadius = kButtonPicture.x * 0.5f};
  return button;
}

// The screws and the cover over the front's wires: the cover rides on a rail scaled up so its short
// slide takes it clear of them; its collider keeps the wires behind it out of reach until then.
void buildCover(World& world, Object& bomb, glm::vec2 half, float frontZ, float centreY) {
  Object& rail = world.createObject("CoverRail", &bomb);
  // The plate is 0.02 thick, so it spans 0.05 to 0.07 in front of the bomb's face. The wires reach
  // 0.048 and their boxes 0.06, so a touch from the front meets the cover first.
  rail.transform().setLocalPosition({0.0f, centreY, frontZ - 0.06f});
  rail.transform().setLocalScale(glm::vec3(kCoverRailScale));
  Object& cover = world.createObject("BombCover", &rail);
  BoxCollider& box = cover.addComponent<BoxCollider>();
  // Dividing cancels the rail's scale: a plate of 0.58 by 0.32 is entered as 0.029 by 0.016 and
  // appears at its intended size.
  box.setSize(glm::vec3(half.x * 2.0f, half.y * 2.0f, 0.02f) / kCoverRailScale);
  part(world, "CoverPlate", &cover,
       meshgen::roundedBox(glm::vec3(half.x * 2.0f, half.y * 2.0f, 0.02f) / kCoverRailScale, 0.0015f),
       lit(palette::hex(0x8D99AE)), {});
  part(world, "Warning", &cover, meshgen::cube(glm::vec3(half.x * 1.2f, 0.06f, 0.004f) / kCoverRailScale),
       lit(palette::kYellow), glm::vec3(0.0f, 0.0f, -0.012f) / kCoverRailScale);
  // Added before the screws, because pressDef looks for this group on the cover. The count must
  // match the two-by-two loop below and the cage's screwCount.
  cover.addComponent<PressToMoveGroup>(BombOpeningCage::groupDef(4));
  BombOpeningCage& cage = cover.addComponent<BombOpeningCage>();
  int index = 0;
  for (float y : {half.y - 0.04f, -half.y + 0.04f}) {
    for (float x : {-half.x + 0.04f, half.x - 0.04f}) {
      // A child of the bomb, not of the cover, so a screw is neither scaled by the rail nor
      // carried along by the slide.
      Object& screw = world.createObject("BombScrew" + std::to_string(index++), &bomb);
      // The screw's box spans 0.07 to 0.1 in front of the face, starting where the cover's box
      // ends, so the screw is hit before the cover.
      screw.transform().setLocalPosition({x, centreY + y, frontZ - 0.085f});
      BoxCollider& s = screw.addComponent<BoxCollider>();
      s.setSize({0.07f, 0.07f, 0.03f});
      part(world, "Head", &screw, meshgen::cylinder(0.025f, 0.015f), lit(palette::kLightGrey), {},
           {90.0f, 0.0f, 0.0f});
      part(world, "Slot", &screw, meshgen::cube({0.035f, 0.007f, 0.004f}), lit(palette::kDark),
           {0.0f, 0.0f, -0.008f}, {0.0f, 0.0f, 45.0f});
      screw.addComponent<PressToMove>(BombScrew::pressDef(cover));
      // May follow the press component, since its callbacks look BombScrew up only when they run.
      screw.addComponent<BombScrew>().bombOpeningCage = &cage;
    }
  }
}

Object& buildBomb(World& world, Object& templates, const BombDef& def) {
  Object& bomb = world.createObject(def.name, &templates);
  BombHolder& holder = bomb.addComponent<BombHolder>();
  // Depth of the surface that carries the wires: the case is 0.6 deep, giving -0.3; the clock is
  // 0.14 deep around -0.13, giving -0.2. Display, wires, cover and screws are all placed from it.
  float frontZ = -0.3f;
  if (def.sticks) {
    frontZ = -0.2f;
    for (float x : {-0.3f, 0.0f, 0.3f}) {
      part(world, "Stick", &bomb, meshgen::cylinder(0.14f, 0.8f), lit(palette::kRed), {x, 0.0f, 0.05f});
      // Slightly wider than the stick, so the cream band covers the red instead of sharing its
      // surface.
      part(world, "StickCap", &bomb, meshgen::cylinder(0.142f, 0.06f), lit(palette::kCream),
           {x, 0.37f, 0.05f});
    }
    for (float y : {-0.25f, 0.25f})
      part(world, "Tape", &bomb, meshgen::cube({0.9f, 0.07f, 0.31f}), lit(palette::kInk), {0.0f, y, 0.05f});
    part(world, "Clock", &bomb, meshgen::roundedBox({0.62f, 0.5f, 0.14f}, 0.03f), lit(palette::kDark),
         {0.0f, 0.0f, -0.13f});
  } else {
    part(world, "Case", &bomb, meshgen::roundedBox({1.0f, 0.66f, 0.6f}, 0.05f), lit(palette::hex(0x3D5A80)),
         {});
    // The outer sides lie at 0.51, which is where the 0.02-thick bases of the side buttons,
    // centred at 0.52, begin.
    for (float x : {-0.46f, 0.46f})
      part(world, "Bumper", &bomb, meshgen::roundedBox({0.1f, 0.7f, 0.64f}, 0.03f), lit(palette::kInk),
           {x, 0.0f, 0.0f});
    part(world, "Handle", &bomb, meshgen::roundedBox({0.4f, 0.06f, 0.08f}, 0.025f), lit(palette::kInk),
         {0.0f, 0.36f, 0.0f});
  }
  // The red display over the wires, always in sight.
  part(world, "Display", &bomb, meshgen::roundedBox({0.36f, 0.12f, 0.02f}, 0.01f), lit(palette::kInk),
       {0.0f, 0.2f, frontZ - 0.005f});
  // Unlit, so the red does not depend on the sun as the bomb turns. It sits 0.002 in front of the
  // display's face to stay visible.
  part(world, "Digits", &bomb, meshgen::quad({0.3f, 0.08f}), unlit(palette::kRed),
       {0.0f, 0.2f, frontZ - 0.017f});
  int index = 0;
  for (const PartDef& p : def.parts) {
    PartDef placed = p;
    // Wires land at z -0.33 on the case and -0.23 on the bundle, so the tables need not know
    // either depth.
    if (p.normal.z < -0.5f) placed.at.z = frontZ - 0.03f;
    holder.bombItems.push_back(&buildPart(world, bomb, placed, index++));
  }
  // Centred on the middle wire, the cover spans y -0.26 to 0.06: over all three wires, but below
  // the display, which starts at 0.14.
  buildCover(world, bomb, {0.29f, 0.16f}, frontZ, -0.1f);
  return bomb;
}

void buildHud(World& world, DefuseBomb_LevelManager& level, Camera& camera) {
  Canvas& canvas = makeCanvas(world, "BombCanvas", {.sortOrder = -1});
  // The instructions: three picture panels under the HUD.
  RectTransform& row = makeElement(world, "CanvasInstructions", canvas.object(),
                                   {.anchorMin = {0.5f, 1.0f},
                                    .anchorMax = {0.5f, 1.0f},
                                    .anchoredPosition = {0.0f, -520.0f},
                                    .sizeDelta = {660.0f, 200.0f}});
  level.canvasInstructions = &row.object();
  // On the canvas, not on the panel row the pause hides, so a closing panel finishes behind the chest screen.
  BombHintManager& hints = canvas.object().addComponent<BombHintManager>();
  // Panels 190 wide stand 220 apart, leaving gaps of 30 and fitting the 660-wide row.
  for (int i = 0; i < kHintSlots; ++i) {
    Image& panel = makeImage(
        world, "BombHintPanel" + std::to_string(i), row.object(),
        {.anchoredPosition = {-220.0f + 220.0f * static_cast<float>(i), 0.0f}, .sizeDelta = {190.0f, 190.0f}},
        {.colour = palette::kPanel, .cornerRadius = 36.0f, .raycastTarget = false});
    // Must be a direct child of its panel, because closing a hint shrinks and hides the slot's
    // parent.
    Image& slot =
        makeImage(world, "BombHintSlot" + std::to_string(i), panel.object(), {.sizeDelta = kButtonPicture},
                  {.colour = palette::kClear, .raycastTarget = false});
    // Hidden until AddHint gives it a picture.
    slot.object().setActive(false);
    // The order sets the ids: 0 is the leftmost panel.
    hints.hintText.push_back(&slot);
  }

  scenekit::buildReactionBursts(world, canvas.object());
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  level.swipeHint = &hint;
  // An existing text effect is kept, so building the scene does not add a second one.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());
}

void buildEffects(World& world, DefuseBomb_LevelManager& level) {
  Object& templates = world.createObject("PoolTemplates");
  templates.setActive(false);
  Object& sparkTemplate = scenekit::effectTemplate(world, templates, "WireSparks", particlePresets::sparks());
  MyObjectPool& pool = world.createObject("ObjectPool").addComponent<MyObjectPool>();
  // The tag has to be the one BombWire asks for when it is cut.
  pool.pools = {{BombWire::kSparkPoolTag, &sparkTemplate, 3}};

  ParticleSystem& confetti =
      scenekit::hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  // Works out to (0, 0.45, -0.6), above the bomb's middle and in front of its face.
  confetti.transform().setPosition(kSpawn + glm::vec3(0.0f, 0.5f, -0.6f));
  level.endParticles = &confetti;
}

}  // namespace

void buildDefuseBombScene(World& world, Scene&) {
  Camera& camera = buildCamera(world);
  buildRoom(world);
  DefuseBomb_LevelManager& level =
      world.createObject("DefuseBomb_LevelManager").addComponent<DefuseBomb_LevelManager>();
  Object& spawn = world.createObject("BombSpawnPoint");
  spawn.transform().setPosition(kSpawn);
  level.bombSpawnPoint = &spawn;

  const glm::vec3 front{0.0f, 0.0f, -1.0f}, right{1.0f, 0.0f, 0.0f}, left{-1.0f, 0.0f, 0.0f},
      back{0.0f, 0.0f, 1.0f};
  // Within one bomb no two wires and no two buttons share a colour. A panel shows only shape and
  // colour, so a repeat would make two parts impossible to tell apart.
  const BombDef bombs[] = {
      {"WiredCase",
       false,
       {{true, palette::kRed, {0.0f, -0.02f, 0.0f}, front},
        {true, palette::kBlue, {0.0f, -0.1f, 0.0f}, front},
        {true, palette::kYellow, {0.0f, -0.18f, 0.0f}, front},
        {false, palette::kGreen, {0.52f, 0.12f, -0.12f}, right},
        {false, palette::kOrange, {0.52f, -0.12f, 0.12f}, right},
        {false, palette::kPurple, {-0.52f, 0.0f, 0.0f}, left}}},
      {"DynamiteBundle",
       true,
       {{true, palette::kGreen, {0.0f, -0.02f, 0.0f}, front},
        {true, palette::kSky, {0.0f, -0.1f, 0.0f}, front},
        {true, palette::kWhite, {0.0f, -0.18f, 0.0f}, front},
        {false, palette::kRed, {-0.3f, 0.0f, 0.2f}, back},
        {false, palette::kYellow, {0.0f, 0.0f, 0.2f}, back},
        {false, palette::kPurple, {0.3f, 0.0f, 0.2f}, back}}},
  };
  Object& templates = world.createObject("BombTemplates");
  // Switched off before the bombs are built under it, so a template's BombHolder is not enabled
  // and draws no targets of its own.
  templates.setActive(false);
  for (const BombDef& def : bombs) level.bombTemplates.push_back(&buildBomb(world, templates, def));

  buildHud(world, level, camera);
  buildEffects(world, level);
}
