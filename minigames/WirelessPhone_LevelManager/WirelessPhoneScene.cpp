/*
 * Builds the whole repair scene in code: camera and light, workbench, the set with its cover and
 * screws, the tray of parts, and the feedback effects. The build functions create the objects, and
 * buildWirelessPhoneScene wires them into the level component. Order matters: the level must exist
 * before the tray fills its item list, and the set before the tray, because a part needs its slot.
 * Part number i ties together a row of kParts, a mesh, a slot and a tray object. Several object
 * names are also looked up by the autoplay bot.
 */
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneScene.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/ReactionBursts.h"

#include <memory>
#include <string>

#include "core/EmojiParticles_Manager.h"
#include "core/MyObjectPool.h"
#include "minigames/WirelessPhone_LevelManager/ItemWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/OpeningWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/ScrewWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhone_LevelManager.h"
#include "minigames/kit/DragOnPlane.h"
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
using namespace wirelessphonescene;

namespace {

constexpr glm::vec3 kSetPosition{0.0f, 0.12f, 0.33f};
constexpr glm::vec3 kTrayPosition{0.0f, -0.27f, 0.25f};
// Both views keep the antenna below the top of the HUD; the near one also holds the slid cover and keeps
// the tray above the level arrows.
constexpr glm::vec3 kCameraStart{0.0f, 0.1f, -2.4f};
constexpr glm::vec3 kCameraNear{0.0f, 0.137f, -1.92f};
// The back turned to the camera, tilted a little less than the default so the open set and the tray
// fit the close view together.
constexpr glm::vec3 kBackToCamera{2.6f, 200.0f, -8.0f};
// Four parts centred on the tray stand at x = -0.24, -0.08, 0.08 and 0.24. The battery, 0.15 wide,
// reaches -0.315, inside the plate's edge at -0.33.
constexpr float kTraySpacing = 0.16f;
// The slide of 0.03 becomes 0.03 * 8 = 0.24 in the set's units.
constexpr float kCoverRailScale = 8.0f;         // the cover's short slide, seen at the size of the set
// The travel of 0.5 becomes 0.5 * 0.16 = 0.08 in the set's units.
constexpr float kScrewScale = 0.16f;            // the screws' long travel, seen at the size of the set
constexpr glm::vec3 kBack{0.0f, 180.0f, 0.0f};  // turns a part to face out of the set's back

std::shared_ptr<Material> lit(const glm::vec4& colour) { return Material::create({.color = colour}); }
std::shared_ptr<Material> unlit(const glm::vec4& colour) {
  return Material::create({.shader = MaterialShader::Unlit, .color = colour});
}

// Position and angles are local to the parent; without a parent they are world values.
Object& part(World& world, const char* name, Object* parent, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material, const glm::vec3& position,
             const glm::vec3& euler = glm::vec3(0.0f)) {
  Object& o = world.createObject(name, parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}
// Wraps raw mesh data in a Mesh of its own. The overload above takes a finished Mesh, so many
// objects can share one.
Object& part(World& world, const char* name, Object* parent, MeshData mesh,
             std::shared_ptr<Material> material, const glm::vec3& position,
             const glm::vec3& euler = glm::vec3(0.0f)) {
  return part(world, name, parent, Mesh::create(std::move(mesh)), std::move(material), position, euler);
}

Camera& buildCamera(World& world) {
  Object& cam = world.createObject("LevelCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(kCameraStart);
  Camera& camera = cam.addComponent<Camera>();
  camera.setFieldOfView(40.0f);
  camera.setBackgroundColor(palette::hex(0x3E5C76));
  Object& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({30.0f, -25.0f, 0.0f});
  sun.addComponent<Light>().setIntensity(1.0f);
  return camera;
}

void buildBench(World& world) {
  Object& bench = world.createObject("Workbench");
  // Depths on the bench go towards the camera in small steps: top at 0.5, mat face at 0.485, grid
  // lines at 0.484. Putting two of them at one depth would make them flicker.
  part(world, "BenchTop", &bench, meshgen::quad({4.0f, 5.0f}), lit(palette::hex(0x748CAB)),
       {0.0f, 0.0f, 0.5f});
  // The mat fills both camera views, so its edge never shows under the HUD.
  part(world, "Mat", &bench, meshgen::roundedBox({1.3f, 1.9f, 0.01f}, 0.04f), lit(palette::hex(0x2B3A55)),
       {0.0f, 0.05f, 0.49f});
  auto grid = lit(palette::hex(0x4A5D7E));
  // Adding 0.1 repeatedly gathers rounding error, so the limit is 0.61 rather than 0.6 to keep the
  // last line. This gives 13 vertical lines, and the loop below gives 19 horizontal ones.
  for (float x = -0.6f; x <= 0.61f; x += 0.1f)
    part(world, "MatLine", &bench, meshgen::quad({0.006f, 1.85f}), grid, {x, 0.05f, 0.484f});
  for (float y = -0.85f; y <= 0.96f; y += 0.1f)
    part(world, "MatLine", &bench, meshgen::quad({1.25f, 0.006f}), grid, {0.0f, y, 0.484f});
}

struct PartShape {
  const char* name;
  glm::vec3 slot;  // set-local, on the board
  glm::vec2 size;  // of its collider
  glm::vec3 tray;  // world
};

// A part's meshes, facing -z, centred on its object.
void dressPart(World& world, Object& o, int kind, bool silhouette) {
  // A silhouette uses one flat green for the main body. The cases return before adding details, so
  // a slot shows just the outline.
  auto mat = [&](const glm::vec4& c) {
    return silhouette ? unlit(palette::shade(palette::kGreen, 0.55f)) : lit(c);
  };
  // The case numbers follow the order of kParts; reordering one without the other would put the
  // wrong mesh on a slot and its part.
  switch (kind) {
    case 0:  // battery
      part(world, "Cell", &o, meshgen::roundedBox({0.15f, 0.1f, 0.02f}, 0.008f), mat(palette::kOrange), {});
      if (silhouette) return;
      // The band is 0.001 taller and thicker than the cell, which keeps their faces from
      // coinciding.
      part(world, "Band", &o, meshgen::cube({0.04f, 0.101f, 0.021f}), lit(palette::kInk),
           {0.035f, 0.0f, 0.0f});
      part(world, "Plus", &o, meshgen::cube({0.02f, 0.006f, 0.004f}), lit(palette::kWhite),
           {-0.04f, 0.0f, -0.011f});
      part(world, "PlusBar", &o, meshgen::cube({0.006f, 0.02f, 0.004f}), lit(palette::kWhite),
           {-0.04f, 0.0f, -0.011f});
      return;
    case 1:  // chip
      part(world, "Chip", &o, meshgen::roundedBox({0.07f, 0.07f, 0.014f}, 0.004f), mat(palette::kInk), {});
      if (silhouette) return;
      for (int i = 0; i < 4; ++i) {
        // The offsets are -0.024, -0.008, 0.008 and 0.024. Each is used on all four sides, which
        // makes 16 pins.
        const float d = -0.024f + 0.016f * static_cast<float>(i);
        for (float s : {-1.0f, 1.0f}) {
          part(world, "Pin", &o, meshgen::cube({0.006f, 0.012f, 0.004f}), lit(palette::kGold),
               {d, s * 0.039f, 0.0f});
          part(world, "Pin", &o, meshgen::cube({0.012f, 0.006f, 0.004f}), lit(palette::kGold),
               {s * 0.039f, d, 0.0f});
        }
      }
      part(world, "Dot", &o, meshgen::cylinder(0.006f, 0.002f), lit(palette::kGrey), {-0.02f, 0.02f, -0.008f},
           {90.0f, 0.0f, 0.0f});
      return;
    case 2:  // speaker
      // Cylinders stand along y, so a quarter turn about x points the flat end at the viewer. The
      // coil further down turns about z instead, to lie across its module.
      part(world, "Rim", &o, meshgen::cylinder(0.04f, 0.016f), mat(palette::kGrey), {}, {90.0f, 0.0f, 0.0f});
      if (silhouette) return;
      part(world, "Cone", &o, meshgen::cylinder(0.028f, 0.004f), lit(palette::kDark), {0.0f, 0.0f, -0.008f},
           {90.0f, 0.0f, 0.0f});
      part(world, "Cap", &o, meshgen::sphere(0.01f), lit(palette::kLightGrey), {0.0f, 0.0f, -0.01f});
      return;
    default:  // antenna module
      part(world, "Module", &o, meshgen::roundedBox({0.11f, 0.035f, 0.018f}, 0.006f), mat(palette::kRed), {});
      if (silhouette) return;
      part(world, "Coil", &o, meshgen::cylinder(0.008f, 0.05f), lit(palette::kGold), {0.0f, 0.0f, -0.011f},
           {0.0f, 0.0f, 90.0f});
      return;
  }
}

// The index of a row is the part's number everywhere in the scene. Slots are in the set's space
// and must move with the board, while tray places are world positions. The collider sizes are
// chosen apart from the meshes: the antenna module is 0.035 high but its collider is 0.05, so a
// touch slightly above or below it still counts.
const PartShape kParts[kPartCount] = {
    {"Battery",
     {0.0f, -0.1f, 0.062f},
     {0.15f, 0.1f},
     kTrayPosition + glm::vec3(-1.5f * kTraySpacing, 0.0f, 0.0f)},
    {"Chip",
     {0.06f, 0.07f, 0.062f},
     {0.085f, 0.085f},
     kTrayPosition + glm::vec3(-0.5f * kTraySpacing, 0.0f, 0.0f)},
    {"Speaker",
     {-0.06f, 0.07f, 0.062f},
     {0.08f, 0.08f},
     kTrayPosition + glm::vec3(0.5f * kTraySpacing, 0.0f, 0.0f)},
    {"AntennaModule",
     {0.0f, 0.18f, 0.062f},
     {0.11f, 0.05f},
     kTrayPosition + glm::vec3(1.5f * kTraySpacing, 0.0f, 0.0f)},
};

// Carries pointers out of buildSet for the wiring that follows; it does not own the objects.
struct SetParts {
  Object* root;
  Object* screen;
  OpeningWirelessPhone* cover;
  Object* firstScrew;
  Object* slots[kPartCount];
};

// Builds the set around its own origin with the front towards -z and the back towards +z. The root
// is left unrotated, so the depths below can be compared directly; the turn towards the camera is
// passed to the level as phoneRot.
SetParts buildSet(World& world) {
  // The braces null the pointers, which the test for the first screw relies on.
  SetParts out{};
  Object& root = world.createObject("PhoneHolder");
  root.transform().setPosition(kSetPosition);
  out.root = &root;
  const glm::vec4 shell = palette::hex(0x24324A);
  part(world, "Body", &root, meshgen::roundedBox({0.3f, 0.52f, 0.1f}, 0.035f), lit(shell), {});
  for (float x : {-0.155f, 0.155f})
    part(world, "Grip", &root, meshgen::roundedBox({0.03f, 0.44f, 0.11f}, 0.012f), lit(palette::kYellow),
         {x, -0.01f, 0.0f});
  part(world, "Antenna", &root, meshgen::cylinder(0.016f, 0.17f), lit(palette::kInk), {0.085f, 0.345f, 0.0f});
  part(world, "AntennaTip", &root, meshgen::sphere(0.022f), lit(palette::kRed), {0.085f, 0.43f, 0.0f});
  part(world, "Knob", &root, meshgen::cylinder(0.024f, 0.05f), lit(palette::kInk), {-0.07f, 0.28f, 0.0f});
  // Front: the dark screen (lit at the end), the speaker grille, the talk button.
  part(world, "ScreenFrame", &root, meshgen::roundedBox({0.22f, 0.13f, 0.01f}, 0.01f), lit(palette::kInk),
       {0.0f, 0.12f, -0.05f});
  // The frame's front is at z = -0.055, so the quad at -0.0562 lies just before it. The bars are
  // its children and are shown or hidden with it.
  Object& screen = part(world, "ScreenQuad", &root, meshgen::quad({0.19f, 0.1f}), unlit(palette::kLime),
                        {0.0f, 0.12f, -0.0562f});
  part(world, "ScreenBar", &screen, meshgen::quad({0.12f, 0.018f}),
       unlit(palette::shade(palette::kGreen, 0.6f)), {0.0f, 0.015f, -0.001f});
  part(world, "ScreenBarShort", &screen, meshgen::quad({0.07f, 0.018f}),
       unlit(palette::shade(palette::kGreen, 0.6f)), {-0.025f, -0.02f, -0.001f});
  screen.setActive(false);
  out.screen = &screen;
  auto grille = lit(palette::kInk);
  // One mesh and one material serve all 12 holes, in four columns from x = -0.075 to 0.075 and
  // three rows from y = -0.05 to -0.15.
  auto hole = Mesh::create(meshgen::cylinder(0.012f, 0.01f));
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      part(world, "Grille", &root, hole, grille,
           {-0.075f + 0.05f * static_cast<float>(c), -0.05f - 0.05f * static_cast<float>(r), -0.05f},
           {90.0f, 0.0f, 0.0f});
    }
  }
  part(world, "TalkButton", &root, meshgen::roundedBox({0.02f, 0.1f, 0.05f}, 0.008f), lit(palette::kRed),
       {-0.175f, 0.08f, 0.0f});
  part(world, "Badge", &root, meshgen::cylinder(0.02f, 0.006f), lit(palette::kGold), {0.0f, -0.21f, -0.051f},
       {90.0f, 0.0f, 0.0f});

  // Back: the circuit board with a dark silhouette for each part and the slot the part snaps to.
  part(world, "Board", &root, meshgen::roundedBox({0.25f, 0.44f, 0.006f}, 0.01f), lit(palette::kGreen),
       {0.0f, 0.0f, 0.052f});
  // The board's face is at z = 0.052 + 0.003 = 0.055, and the traces rest on it, from 0.055 to
  // 0.057.
  for (float y : {-0.02f, 0.0f, 0.13f}) {
    part(world, "Trace", &root, meshgen::cube({0.2f, 0.004f, 0.002f}), unlit(palette::kGold),
         {0.0f, y, 0.056f});
  }
  for (int i = 0; i < kPartCount; ++i) {
    Object& slot = world.createObject("PartSlot" + std::to_string(i), &root);
    slot.transform().setLocalPosition(kParts[i].slot);
    // The half turn makes the slot's -z point out of the back. Part meshes face -z, so a part with
    // a cleared local rotation shows its front.
    slot.transform().setLocalEulerAngles(kBack);
    Object& mark = world.createObject("SlotMark", &slot);
    // In the turned slot, +0.004 goes towards the board, to z = 0.058 in the set. The battery's
    // depth of 0.02 is flattened to 0.006, so its mark runs from 0.055 to 0.061 and rests on the
    // board.
    mark.transform().setLocalPosition({0.0f, 0.0f, 0.004f});
    // Widening by 1.08 leaves a rim around a fitted part: the battery's 0.15 becomes 0.162, or
    // 0.006 on either side.
    mark.transform().setLocalScale({1.08f, 1.08f, 0.3f});
    dressPart(world, mark, i, true);
    out.slots[i] = &slot;
  }

  // The cover slides on a rail scaled up, so its short slide clears the board.
  Object& rail = world.createObject("CoverRail", &root);
  rail.transform().setLocalPosition({0.0f, 0.0f, 0.085f});
  rail.transform().setLocalScale(glm::vec3(kCoverRailScale));
  Object& cover = world.createObject("BackCover", &rail);
  // Sizes and offsets under the rail are divided by its scale, so the plate comes out at 0.29 by
  // 0.48 in the set's units. The corner radius is not divided and is therefore enlarged eight
  // times.
  part(world, "CoverPlate", &cover,
       meshgen::roundedBox(glm::vec3(0.29f, 0.48f, 0.012f) / kCoverRailScale, 0.003f),
       lit(palette::shade(shell, 1.25f)), {});
  part(world, "CoverRidge", &cover,
       meshgen::roundedBox(glm::vec3(0.2f, 0.03f, 0.006f) / kCoverRailScale, 0.001f), lit(palette::kYellow),
       glm::vec3(0.0f, 0.12f, 0.008f) / kCoverRailScale);
  part(world, "CoverRidge", &cover,
       meshgen::roundedBox(glm::vec3(0.2f, 0.03f, 0.006f) / kCoverRailScale, 0.001f), lit(palette::kYellow),
       glm::vec3(0.0f, -0.12f, 0.008f) / kCoverRailScale);
  // Must come before the screws are made, because pressDef takes this group from the cover.
  cover.addComponent<PressToMoveGroup>(OpeningWirelessPhone::groupDef());
  OpeningWirelessPhone& opening = cover.addComponent<OpeningWirelessPhone>();
  out.cover = &opening;

  // Screws stand in scaled holes turned to face out of the back, so their long travel backs them out.
  int index = 0;
  // Numbering runs along the upper row and then the lower: Screw0 is at (-0.11, 0.2) and Screw3 at
  // (0.11, -0.2).
  for (float y : {0.2f, -0.2f}) {
    for (float x : {-0.11f, 0.11f}) {
      // The holes hang from the set and not from the cover, so the sliding cover does not carry
      // the screws along.
      Object& holeObject = world.createObject("ScrewHole", &root);
      // The cover's face is at z = 0.091 and a head reaches from 0.087 to 0.099, so it looks
      // partly sunk. Backing out moves its centre to 0.093 + 0.08 = 0.173.
      holeObject.transform().setLocalPosition({x, y, 0.093f});
      holeObject.transform().setLocalEulerAngles(kBack);
      holeObject.transform().setLocalScale(glm::vec3(kScrewScale));
      Object& screw = world.createObject("Screw" + std::to_string(index++), &holeObject);
      BoxCollider& box = screw.addComponent<BoxCollider>();
      // The touch area is 0.07 wide over a head 0.04 across, which allows for an imprecise tap.
      box.setSize(glm::vec3(0.07f, 0.07f, 0.04f) / kScrewScale);
      part(world, "Head", &screw, meshgen::cylinder(0.02f / kScrewScale, 0.012f / kScrewScale),
           lit(palette::kLightGrey), {}, {90.0f, 0.0f, 0.0f});
      // Two thin bars at 45 and -45 degrees form the cross in the head.
      part(world, "Slot", &screw, meshgen::cube(glm::vec3(0.028f, 0.005f, 0.004f) / kScrewScale),
           lit(palette::kDark), glm::vec3(0.0f, 0.0f, -0.007f) / kScrewScale, {0.0f, 0.0f, 45.0f});
      part(world, "Slot", &screw, meshgen::cube(glm::vec3(0.028f, 0.005f, 0.004f) / kScrewScale),
           lit(palette::kDark), glm::vec3(0.0f, 0.0f, -0.007f) / kScrewScale, {0.0f, 0.0f, -45.0f});
      screw.addComponent<PressToMove>(ScrewWirelessPhone::pressDef(opening));
      ScrewWirelessPhone& s = screw.addComponent<ScrewWirelessPhone>();
      // The link is needed in both directions: the screw reports to the cover through it, and the
      // cover compares its count with the size of the screws list.
      s.openingWirelessPhone = &opening;
      opening.screws.push_back(&s);
      if (!out.firstScrew) out.firstScrew = &screw;
    }
  }
  return out;
}

// Takes the finished set because a part's target and its drag definition both refer to a slot. The
// parts are added to the level's list in number order.
Object& buildTray(World& world, WirelessPhone_LevelManager& level, const SetParts& set) {
  Object& tray = world.createObject("ItemsHolder");
  tray.transform().setPosition(kTrayPosition);
  part(world, "TrayPlate", &tray, meshgen::roundedBox({0.66f, 0.17f, 0.02f}, 0.02f), lit(palette::kLightGrey),
       {0.0f, 0.0f, 0.04f});
  part(world, "TrayLip", &tray, meshgen::roundedBox({0.68f, 0.19f, 0.01f}, 0.025f), lit(palette::kGrey),
       {0.0f, 0.0f, 0.05f});
  for (int i = 0; i < kPartCount; ++i) {
    Object& p = world.createObject("WirelessPart" + std::to_string(i), &tray);
    // The layer must agree with the masks given to the drag and to level.itemLayer, or the part
    // could not be picked.
    p.setLayer(kPartLayer);
    // A world position, although the part is a child of the tray. This moves just the transform;
    // the place a part returns to is set through SetTrayPlace.
    p.transform().setPosition(kParts[i].tray);
    BoxCollider& box = p.addComponent<BoxCollider>();
    box.setSize({kParts[i].size.x, kParts[i].size.y, 0.03f});
    dressPart(world, p, i, false);
    ItemWirelessPhone& item = p.addComponent<ItemWirelessPhone>();
    item.targetPos = set.slots[i];
    p.addComponent<DragOnPlane>(ItemWirelessPhone::dragDef(*set.slots[i], 1u << kPartLayer));
    level.items.push_back(&p);
  }
  // Hidden once its contents are complete, and the parts are hidden with it. The bot takes the
  // tray's appearance as a sign that the parts can soon be dragged.
  tray.setActive(false);
  return tray;
}

void buildFeedback(World& world, WirelessPhone_LevelManager& level, Camera& camera) {
  Canvas& canvas = makeCanvas(world, "PhoneCanvas", {.sortOrder = -1});
  scenekit::buildReactionBursts(world, canvas.object());
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  level.swipeHintImage = &hint;
  // An existing praise effect is kept, so a second one is not created.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());

  // Pool tag 0: the spark where a part snaps in.
  Object& templates = world.createObject("PoolTemplates");
  // The inactive parent keeps the template itself from showing; the pool is given it as the source
  // for its sparks.
  templates.setActive(false);
  Object& sparkTemplate = scenekit::effectTemplate(world, templates, "FitSparks", particlePresets::sparks());
  MyObjectPool& pool = world.createObject("ObjectPool").addComponent<MyObjectPool>();
  // The tag must be the one Fitted asks for, or a fitted part would get no spark.
  pool.pools = {{ItemWirelessPhone::kSnapPoolTag, &sparkTemplate, 2}};

  ParticleSystem& confetti =
      scenekit::hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  // This comes to (0, 0.42, 0.03), above the set and nearer to the camera.
  confetti.transform().setPosition(kSetPosition + glm::vec3(0.0f, 0.3f, -0.3f));
  level.endParticles = &confetti;
}

}  // namespace

void buildWirelessPhoneScene(World& world, Scene&) {
  Camera& camera = buildCamera(world);
  buildBench(world);
  // Created ahead of the set and the tray so both can be linked to it.
  WirelessPhone_LevelManager& level =
      world.createObject("WirelessPhone_LevelManager").addComponent<WirelessPhone_LevelManager>();
  level.mainCamera = &camera;
  level.itemLayer = 1u << kPartLayer;
  const SetParts set = buildSet(world);
  level.phoneHolder = set.root;
  level.phoneRot = kBackToCamera;
  level.screenQuad = set.screen;
  level.openingWirelessPhone = set.cover;
  // With this link in place, the cover's onStart does not need to look the level up.
  set.cover->wirelessPhone_LevelManager = &level;
  level.firstScrew = set.firstScrew;
  // Equals the number of parts the tray adds to level.items.
  level.targetItems = kPartCount;
  level.itemsHolder = &buildTray(world, level, set);
  Object& start = world.createObject("CameraStartPos");
  // The marker repeats the position the camera was built at, so the start view and the marker
  // agree.
  start.transform().setPosition(kCameraStart);
  // The bot compares the camera with this object by name to tell when the approach is over.
  Object& near = world.createObject("CameraNearPos");
  near.transform().setPosition(kCameraNear);
  level.cameraStartPos = &start;
  level.cameraNearPos = &near;
  buildFeedback(world, level, camera);
}
