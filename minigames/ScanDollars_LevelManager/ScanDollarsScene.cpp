/*
 * Builds the whole level in one call: camera, desk, six notes, glass, swipe hint and confetti, and
 * fills in the level manager's references to them. The notes come before the glass, because each
 * fake adds its defect bars to a list that the glass then takes over for its lens. Notes and glass
 * sit on separate layers, and the manager gets the matching masks to tell their touches apart. The
 * shuffle and the start of play are left to the manager's onStart.
 */
#include "minigames/ScanDollars_LevelManager/ScanDollarsScene.h"

#include <memory>
#include <vector>

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "minigames/ScanDollars_LevelManager/DefectOnDollar.h"
#include "minigames/ScanDollars_LevelManager/DollarItem.h"
#include "minigames/ScanDollars_LevelManager/MagnificationGlass.h"
#include "minigames/ScanDollars_LevelManager/ScanDollars_LevelManager.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LensReveal.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using namespace scenekit;
using namespace scandollarsscene;

namespace {

// Columns 1.4 apart leave 0.15 between notes 1.25 wide, and rows 0.85 apart leave 0.25 between
// notes 0.6 deep. That is room enough for the few degrees each note is turned; larger notes or
// turns need wider spacing, or neighbours will overlap.
constexpr float kNoteWidth = 1.25f;
constexpr float kNoteDepth = 0.6f;
constexpr float kColumnX[] = {-0.7f, 0.7f};
constexpr float kRowZ[] = {1.05f, 0.2f, -0.65f};
// The glass also keeps this height of 0.3 while dragged, since its follower leaves y alone.
constexpr glm::vec3 kGlassRest{0.0f, 0.3f, -1.55f};  // between the HUD's corner buttons
// A defect mark roams a few centimetres of the note: its holder scales the mark's small local offsets up.
constexpr float kMarkSpaceScale = 60.0f;

// The lens: a faint tint the marks show through.
std::shared_ptr<Material> lensGlass() {
  MaterialDef def;
  def.shader = MaterialShader::Unlit;
  def.color = palette::hex(0xBDE7FF, 0.15f);
  def.transparent = true;
  return Material::create(def);
}

// The centres of the farthest row lie about 8.9 units from this position, within the manager's
// kRayLength of 10. Move the camera much further back and taps stop reaching those notes unless
// the ray grows too.
Camera& buildCamera(World& world) {
  // A desk lamp from the upper left; mistakes shake the camera.
  return buildLevelCamera(world, {.position = {0.0f, 7.6f, -3.6f},
                                  .lookAt = {0.0f, 0.0f, -0.15f},
                                  .fieldOfView = 40.0f,
                                  .background = palette::shade(palette::kBrown, 0.55f),
                                  .sunEuler = {65.0f, -20.0f, 0.0f}});
}

void buildDesk(World& world) {
  Object& desk = world.createObject("Desk");
  part(world, "Top", &desk, meshgen::cube({6.0f, 0.2f, 8.0f}), lit(palette::hex(0xB9835A)),
       {0.0f, -0.1f, 0.0f});
  part(world, "Blotter", &desk, meshgen::roundedBox({3.1f, 0.02f, 3.3f}, 0.05f),
       lit(palette::shade(palette::kNavy, 1.3f)), {0.0f, 0.0f, 0.2f});
  // Between the glass and the right level arrow, clear of the HUD's buttons.
  part(world, "Stamp", &desk, meshgen::cylinder(0.16f, 0.3f), lit(palette::kRed), {0.85f, 0.15f, -1.8f});
  part(world, "Pen", &desk, meshgen::capsule(0.035f, 0.8f), lit(palette::kDark), {0.5f, 0.04f, -2.35f},
       {0.0f, 8.0f, 90.0f});
}

// Made once per scene and shared by all six notes, which differ only in place, turn and whether
// they carry a mark.
struct SharedNoteParts {
  std::shared_ptr<Mesh> paper = Mesh::create(meshgen::roundedBox({kNoteWidth, 0.02f, kNoteDepth}, 0.03f));
  std::shared_ptr<Mesh> inner = Mesh::create(meshgen::cube({kNoteWidth - 0.14f, 0.004f, kNoteDepth - 0.12f}));
  std::shared_ptr<Mesh> portrait = Mesh::create(meshgen::cylinder(0.17f, 0.006f, 32));
  std::shared_ptr<Mesh> corner = Mesh::create(meshgen::cylinder(0.055f, 0.006f, 20));
  // Tiny because the holder enlarges it 60 times: 0.0045 by 0.0011 becomes 0.27 by 0.066 on the
  // note.
  std::shared_ptr<Mesh> markBar = Mesh::create(meshgen::quad({0.0045f, 0.0011f}));
  std::shared_ptr<Material> paperGreen = lit(palette::hex(0x6FAF6A));
  std::shared_ptr<Material> innerGreen = lit(palette::hex(0xB5D9A0));
  std::shared_ptr<Material> ink = lit(palette::hex(0x3E7D4C));
  std::shared_ptr<Material> markInk = unlit(palette::shade(palette::kRed, 0.75f));
};

// Builds one note and returns its DollarItem for the manager's list. Only a fake appends to marks,
// two renderers each, so two fakes leave four in it.
DollarItem& buildNote(World& world, const SharedNoteParts& parts, int index, const glm::vec3& at, bool fake,
                      std::vector<Ref<MeshRenderer>>& marks) {
  Object& note = world.createObject("Banknote");
  note.setTag(kNoteTag);
  note.setLayer(kNoteLayer);
  note.transform().setPosition(at);
  note.transform().setEulerAngles({0.0f, (index % 2 == 0 ? -4.0f : 5.0f), 0.0f});  // dropped, not laid out
  BoxCollider& box = note.addComponent<BoxCollider>();
  box.setSize({kNoteWidth, 0.06f, kNoteDepth});
  // The layers rise in small steps so that no two top faces share a height: paper up to 0.02,
  // inner panel to 0.024, ink to 0.029, then the mark at 0.035 and the verdict at 0.06.
  part(world, "Paper", &note, parts.paper, parts.paperGreen, {0.0f, 0.01f, 0.0f});
  part(world, "Inner", &note, parts.inner, parts.innerGreen, {0.0f, 0.022f, 0.0f});
  part(world, "Portrait", &note, parts.portrait, parts.ink, {0.0f, 0.026f, 0.0f});
  for (float x : {-0.47f, 0.47f})
    for (float z : {-0.17f, 0.17f}) part(world, "Corner", &note, parts.corner, parts.ink, {x, 0.026f, z});

  if (fake) {
    Object& space = world.createObject("MarkSpace", &note);
    space.transform().setLocalPosition({0.0f, 0.035f, 0.0f});
    space.transform().setLocalScale(glm::vec3(kMarkSpaceScale));
    // The bot recognises a mark by a renderer whose direct parent has this name, so the bars must
    // stay immediate children of this object.
    Object& mark = world.createObject(kDefectMark, &space);
    mark.addComponent<DefectOnDollar>();
    for (float turn : {0.0f, 90.0f}) {
      Object& bar =
          part(world, "MarkBar", &mark, parts.markBar, parts.markInk, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, turn});
      marks.emplace_back(bar.getComponent<MeshRenderer>());
    }
  }

  Object& markObject = world.createObject("Verdict", &note);
  markObject.transform().setLocalPosition({0.0f, 0.06f, 0.0f});
  markObject.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // lying on the note, facing up
  // Brings the icon to 0.42 across whatever its own size: a sprite 0.84 wide would get a scale of
  // 0.5. The width is taken from the tick, and the cross is shown at the same scale.
  markObject.transform().setLocalScale(glm::vec3(0.42f / iconSprite(Icon::Check).worldSize().x));
  SpriteRenderer& verdict = markObject.addComponent<SpriteRenderer>(iconSprite(Icon::Check));
  verdict.setSortingOrder(10);
  markObject.setActive(false);

  ParticleSystem& fx = hiddenEffect(world, "DetectParticles", &note, particlePresets::sparks());

  DollarItem& item = note.addComponent<DollarItem>();
  item.isDefective = fake;
  item.progressImage = &verdict;
  item.detectParticles = &fx;
  item.goodSprite = iconSprite(Icon::Check);
  item.badSprite = iconSprite(Icon::Cross);
  return item;
}

// A round lens in a navy ring on a handle, lying on the desk; its lens shows what is hidden on the notes.
Object& buildGlass(World& world, Camera& camera, std::vector<Ref<MeshRenderer>> marks) {
  Object& glass = world.createObject(kGlass);
  glass.setLayer(kToolLayer);
  glass.transform().setPosition(kGlassRest);
  glass.transform().setEulerAngles({0.0f, 35.0f, 0.0f});
  BoxCollider& box = glass.addComponent<BoxCollider>();
  box.setSize({0.9f, 0.3f, 0.9f});
  part(world, "Ring", &glass, meshgen::torus(0.34f, 0.045f, 40, 10), lit(palette::kNavy), {0.0f, 0.0f, 0.0f});
  part(world, "Lens", &glass, meshgen::cylinder(0.33f, 0.01f, 40), lensGlass(), {0.0f, 0.0f, 0.0f});
  part(world, "Handle", &glass, meshgen::roundedBox({0.12f, 0.1f, 0.55f}, 0.04f), lit(palette::kBrown),
       {0.0f, 0.0f, -0.62f});
  // Turned 90 degrees about x so that the cylinder lies along the handle and covers the joint with
  // the ring.
  part(world, "Collar", &glass, meshgen::cylinder(0.07f, 0.12f), lit(palette::kGold), {0.0f, 0.0f, -0.36f},
       {90.0f, 0.0f, 0.0f});
  Object& centre = world.createObject("LensCentre", &glass);
  LensReveal& reveal = glass.addComponent<LensReveal>();
  reveal.lensCentre = &centre;
  // Equal to the radius of the lens mesh, so marks show right up to the rim; change the two
  // together.
  reveal.lensRadius = 0.33f;
  reveal.marks = std::move(marks);
  reveal.camera = &camera;
  MagnificationGlass& tool = glass.addComponent<MagnificationGlass>();
  tool.zClamp = {-1.3f, 1.5f};  // the finger roams the whole blotter
  // Connect copies zClamp into the follower's definition, so the limits have to be set before this
  // call.
  tool.Connect(1u << kToolLayer);
  return glass;
}

}  // namespace

void buildScanDollarsScene(World& world, Scene&) {
  Camera& camera = buildCamera(world);
  buildDesk(world);

  ScanDollars_LevelManager& level =
      world.createObject("ScanDollars_LevelManager").addComponent<ScanDollars_LevelManager>();
  const SharedNoteParts parts;
  std::vector<Ref<MeshRenderer>> marks;
  int index = 0;
  for (float z : kRowZ) {
    for (float x : kColumnX) {
      // The first two notes laid down are the fakes; the shuffle spreads them over the desk.
      level.baskets.emplace_back(&buildNote(world, parts, index, {x, 0.0f, z}, index < 2, marks));
      ++index;
    }
  }
  // Has to agree with the index < 2 above; if they differ, the manager logs a warning and goes by
  // the notes themselves.
  level.faultDollarsCount = 2;
  // The list of marks is moved away here, so this must come after the loop and the list must not
  // be read again.
  level.magnifierGlass = &buildGlass(world, camera, std::move(marks));
  level.mainCam = &camera;
  // These are masks with one bit per layer: layer 8 gives 256 and layer 9 gives 512. The bare
  // number 8 would select layer 3 instead.
  level.targetLayer = 1u << kNoteLayer;
  level.toolLayer = 1u << kToolLayer;

  Canvas& canvas = makeCanvas(world, "MoneyCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  level.swipeHint = &hint;

  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition({0.0f, 0.5f, 0.3f});
  level.endParticles = &confetti;
}
