/*
 * Builds the stamp level from generated meshes: camera, desk, one document template, the stamp,
 * the reaction effects and the level component. buildStampApprovalScene calls the helpers first,
 * because the level component is then handed pointers to what they made. Three empty objects mark
 * where documents start, are read and end up. The document is built once, with its fields, hidden
 * marks and PaperItem wired together, and is then switched off. Many heights are tiny offsets from
 * a few shared constants, so changing one of these can make flat layers touch.
 */
#include "minigames/StampApproval_LevelManager/StampApprovalScene.h"

#include <memory>

#include "core/CameraShake.h"
#include "minigames/StampApproval_LevelManager/PaperItem.h"
#include "minigames/StampApproval_LevelManager/Stamp.h"
#include "minigames/StampApproval_LevelManager/StampApproval_LevelManager.h"
#include "minigames/StampApproval_LevelManager/StampQuestions.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/TextMesh3D.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"

using namespace platform;
using scenekit::lit;
using scenekit::part;
using scenekit::unlit;

namespace {

// The desk top is y = 0; the document in the middle is read at the centre of the screen.
constexpr glm::vec2 kPaperSize{0.96f, 1.22f};
// Everything printed on a document lies within 0.0009 of its middle, so documents stacked 0.002 apart
// never cut into each other.
constexpr float kPaperThickness = 0.0004f;
// These lifts are measured from the document's middle. The sheet ends at 0.0002, print covers
// 0.00025 to 0.00035 and the inner panel 0.0004 to 0.0005, with text and mark above, so no two
// faces share a height and flicker.
constexpr float kPrint = 0.0003f;  // header, rules, field frames; the back's print below
constexpr float kInner = 0.00045f;
constexpr float kTextLift = 0.0006f;
constexpr float kMarkLift = 0.0007f;
constexpr float kInkThickness = 0.0001f;
constexpr float kTrayTop = 0.002f;
// Resting height is 0.0032. A document lying face down reaches at most 0.0009 below its middle, to
// 0.0023, which still clears the tray top at 0.002.
constexpr glm::vec3 kStackPos{-0.64f, kTrayTop + 0.0012f, 1.22f};
constexpr glm::vec3 kPilePos{0.64f, kTrayTop + 0.0012f, 1.22f};
constexpr glm::vec3 kMiddlePos{0.0f, 0.03f, -0.12f};
constexpr glm::vec3 kStampRest{0.5f, 0.03f, -1.12f};
// Centred at x = 0.23 and 0.4 wide, a field runs from 0.03 to 0.43. That leaves 0.06 between the
// two fields and 0.05 to the document's edge at 0.48.
constexpr glm::vec2 kFieldSize{0.4f, 0.24f};
constexpr float kFieldZ = -0.38f;  // the two fields along the document's foot
constexpr float kFieldX = 0.23f;

// Text lying flat on a surface, reading from the player's side of the desk.
TextMesh3D& flatText(World& world, const char* name, Object& parent, const char* text, float size,
                     const glm::vec4& colour, const glm::vec3& position) {
  Object& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(position);
  // A quarter turn about x lays the upright text down on the surface.
  o.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  TextMesh3D& label = o.addComponent<TextMesh3D>(text);
  label.setCharacterSize(size);
  label.setColor(colour);
  label.setAlignment(TextAlign::Center);
  label.setAnchor(TextBaseline::Middle);
  label.setBold(true);
  label.setSortingOrder(3);
  return label;
}

// The camera stands at z = -2.2 and looks towards z = 0.28, so smaller z is nearer the player: the
// trays at 1.22 appear at the top of the view and the ink pad at the bottom.
Camera& buildCamera(World& world) {
  // The trays' far edge below the HUD's buttons, the mug and the ink pad above the level arrows.
  Camera& camera = scenekit::buildLevelCamera(world, {.position = {0.0f, 6.0f, -2.2f},
                                                      .lookAt = {0.0f, 0.0f, 0.28f},
                                                      .fieldOfView = 44.0f,
                                                      .background = palette::kNavy,
                                                      .sunEuler = {65.0f, -30.0f, 0.0f}});
  // A stamp's knock, not an earthquake.
  if (CameraShake* shake = camera.object().getComponent<CameraShake>()) shake->shakeMagnitude = 0.02f;
  return camera;
}

void buildDesk(World& world) {
  Object& desk = world.createObject("Desk");
  part(world, "DeskTop", &desk, meshgen::cube({4.4f, 0.1f, 6.3f}), lit(palette::shade(palette::kBrown, 0.7f)),
       {0.0f, -0.05f, 0.75f});  // fills the whole view
  part(world, "DeskMat", &desk, meshgen::roundedBox({1.3f, 0.006f, 1.5f}, 0.003f),
       lit(palette::shade(palette::kGreen, 0.7f)), {0.0f, 0.003f, -0.1f});
  // Trays for the stack and the pile.
  auto tray = lit(palette::shade(palette::kBrown, 0.45f));
  for (const glm::vec3& at : {kStackPos, kPilePos}) {
    // Half the tray's height of 0.02 is taken off, which puts its top exactly at kTrayTop. The
    // extra 0.12 in size shows as a rim of 0.06 around the document.
    part(world, "Tray", &desk,
         meshgen::roundedBox({kPaperSize.x + 0.12f, 0.02f, kPaperSize.y + 0.12f}, 0.01f), tray,
         {at.x, kTrayTop - 0.01f, at.z});
  }
  TextMesh3D& in =
      flatText(world, "InLabel", desk, "IN", 0.09f, palette::kCream, {kStackPos.x, 0.01f, 0.42f});
  in.setBold(true);
  flatText(world, "OutLabel", desk, "DONE", 0.09f, palette::kCream, {kPilePos.x, 0.01f, 0.42f});
  // A mug and a pencil: it is somebody's desk.
  Object& mug = world.createObject("Mug", &desk);
  mug.transform().setLocalPosition({-0.62f, 0.0f, -1.1f});
  part(world, "MugBody", &mug, meshgen::cylinder(0.13f, 0.24f), lit(palette::kRed), {0.0f, 0.12f, 0.0f});
  // The mug body is solid and ends at 0.24, so the coffee disc is centred just above that to be
  // seen.
  part(world, "MugCoffee", &mug, meshgen::cylinder(0.11f, 0.01f), lit(palette::shade(palette::kBrown, 0.5f)),
       {0.0f, 0.242f, 0.0f});
  part(world, "MugHandle", &mug, meshgen::torus(0.07f, 0.02f), lit(palette::kRed), {-0.14f, 0.12f, 0.0f},
       {90.0f, 0.0f, 0.0f});
  Object& pencil = world.createObject("Pencil", &desk);
  pencil.transform().setLocalPosition({-0.12f, 0.02f, -1.05f});
  pencil.transform().setLocalEulerAngles({0.0f, 70.0f, 90.0f});
  part(world, "PencilBody", &pencil, meshgen::cylinder(0.018f, 0.5f), lit(palette::kYellow),
       {0.0f, 0.0f, 0.0f});
  // The pencil is built along y: half the body (0.25) plus half the cone (0.03) gives 0.28. The
  // parent's rotation lays both parts down together.
  part(world, "PencilTip", &pencil, meshgen::cone(0.018f, 0.06f), lit(palette::kSkin), {0.0f, 0.28f, 0.0f});
}

// One stamp field: the coloured box the player taps, with its word and the hidden mark.
struct Field {
  // Both pointers are borrowed from the field's objects; buildPaperTemplate passes them on to
  // PaperItem.
  Collider* collider;
  MeshRenderer* mark;
};

Field buildField(World& world, Object& paper, const char* name, bool green, float x) {
  const glm::vec4 colour = green ? palette::kGreen : palette::kRed;
  Object& field = world.createObject(name, &paper);
  // The tag tells which field this is, not whether pressing it is correct; that depends on the
  // document's targetState. StampApprovalBot finds the fields by these tags.
  field.setTag(green ? "good" : "bad");
  // This has to be the same layer that goes into the level's targetLayer mask, or presses on the
  // field would not be picked.
  field.setLayer(stampscene::kFieldLayer);
  field.transform().setLocalPosition({x, 0.0f, kFieldZ});
  BoxCollider& box = field.addComponent<BoxCollider>();
  box.setSize({kFieldSize.x, 0.03f, kFieldSize.y});
  box.setIsTrigger(true);
  // The field starts dead and can be pressed once PaperItem::ActivateButtons enables it.
  box.setEnabled(false);
  part(world, "Frame", &field, meshgen::cube({kFieldSize.x, kInkThickness, kFieldSize.y}), lit(colour),
       {0.0f, kPrint, 0.0f});
  // Being 0.03 smaller each way, the white panel leaves a coloured border 0.015 wide.
  part(world, "Inner", &field, meshgen::cube({kFieldSize.x - 0.03f, kInkThickness, kFieldSize.y - 0.03f}),
       lit(palette::kWhite), {0.0f, kInner, 0.0f});
  flatText(world, "Word", field, green ? "RIGHT" : "WRONG", 0.085f, colour, {0.0f, kTextLift, 0.0f});
  // The inked ring the stamp leaves.
  Object& mark = part(world, green ? "StampGreen" : "StampRed", &field, meshgen::torus(0.13f, 0.02f, 32, 8),
                      unlit(palette::shade(colour, 0.85f)), {0.0f, kMarkLift, 0.0f});
  // Flattening y to 0.01 shrinks the tube's 0.02 to 0.0002, so the mark tops out at 0.0009.
  // Squeezing z to 0.75 brings the outer radius from 0.15 to 0.1125, inside the field's half depth
  // of 0.12.
  mark.transform().setLocalScale({1.0f, 0.01f, 0.75f});
  MeshRenderer& renderer = *mark.getComponent<MeshRenderer>();
  // The mark stays hidden until PaperItem::CheckAnswer shows the one that was pressed.
  renderer.setEnabled(false);
  return {&box, &renderer};
}

// The document every copy is made from; it waits inactive beside the desk.
Object& buildPaperTemplate(World& world) {
  Object& paper = world.createObject("PaperTemplate");
  paper.transform().setPosition({0.0f, -5.0f, 0.0f});
  part(world, "Sheet", &paper, meshgen::cube({kPaperSize.x, kPaperThickness, kPaperSize.y}),
       lit(palette::kCream), {0.0f, 0.0f, 0.0f});
  part(world, "Header", &paper, meshgen::cube({kPaperSize.x - 0.1f, kInkThickness, 0.12f}),
       lit(palette::kPolice), {0.0f, kPrint, kPaperSize.y * 0.5f - 0.11f});
  flatText(world, "HeaderText", paper, "STATEMENT", 0.07f, palette::kWhite,
           {0.0f, kTextLift, kPaperSize.y * 0.5f - 0.11f});
  // The back shows when the document lies face down on the stack.
  part(world, "Back", &paper, meshgen::cube({kPaperSize.x - 0.1f, kInkThickness, kPaperSize.y - 0.1f}),
       lit(palette::shade(palette::kLightGrey, 0.8f)), {0.0f, -kPrint, 0.0f});
  part(world, "BackBand", &paper, meshgen::cube({kPaperSize.x - 0.1f, kInkThickness, 0.16f}),
       lit(palette::kPolice), {0.0f, -kInner, 0.0f});
  TextMesh3D& back =
      flatText(world, "BackText", paper, "CASE FILE", 0.08f, palette::kWhite, {0.0f, -kTextLift, 0.0f});
  // Replaces the angles set by flatText so that the text faces down and can be read when the
  // document is turned over.
  back.transform().setLocalEulerAngles({-90.0f, 0.0f, 180.0f});
  // The text starts empty and is filled by PaperItem::SetUpQuestion. StampApprovalBot looks this
  // child up by name, so a rename has to be made in both places.
  TextMesh3D& statement =
      flatText(world, "QuestionText", paper, "", 0.1f, palette::kText, {0.0f, kTextLift, 0.14f});
  statement.setBold(false);
  // Both rules lie between the statement at z = 0.14 and the fields, whose upper edge is at -0.26.
  for (float z : {-0.12f, -0.19f}) {
    part(world, "Rule", &paper, meshgen::cube({kPaperSize.x - 0.2f, kInkThickness, 0.006f}),
         lit(palette::kLightGrey), {0.0f, kPrint, z});
  }
  const Field green = buildField(world, paper, "GreenField", true, -kFieldX);
  const Field red = buildField(world, paper, "RedField", false, kFieldX);

  PaperItem& item = paper.addComponent<PaperItem>();
  // These references name the template's own parts; PaperItem::onCloned redirects them in each
  // copy. A new reference to a child needs a line there too.
  item.questionText = &statement;
  item.greenCollider = green.collider;
  item.redCollider = red.collider;
  item.stampGreen = green.mark;
  item.stampRed = red.mark;
  item.badMat = unlit(palette::kGrey);
  paper.setActive(false);
  return paper;
}

Stamp& buildStamp(World& world) {
  Object& pad = world.createObject("InkPad");
  pad.transform().setPosition({kStampRest.x, 0.0f, kStampRest.z});
  part(world, "PadCase", &pad, meshgen::roundedBox({0.34f, 0.03f, 0.28f}, 0.01f), lit(palette::kDark),
       {0.0f, 0.015f, 0.0f});
  part(world, "PadInk", &pad, meshgen::roundedBox({0.28f, 0.004f, 0.22f}, 0.002f),
       lit(palette::shade(palette::kPurple, 0.8f)), {0.0f, 0.031f, 0.0f});

  Object& stampObject = world.createObject("Stamp");
  // The position must be set before the stamp starts, because Stamp::onStart takes it as the place
  // to return to.
  stampObject.transform().setPosition(kStampRest);
  // The pivot is the rubber's face, so the stamp lands flat on whatever point it is sent to.
  part(world, "Rubber", &stampObject, meshgen::cylinder(0.1f, 0.02f), lit(palette::kInk),
       {0.0f, 0.01f, 0.0f});
  part(world, "Block", &stampObject, meshgen::roundedBox({0.22f, 0.05f, 0.22f}, 0.015f), lit(palette::kBrown),
       {0.0f, 0.045f, 0.0f});
  part(world, "Neck", &stampObject, meshgen::cylinder(0.035f, 0.14f),
       lit(palette::shade(palette::kBrown, 0.8f)), {0.0f, 0.14f, 0.0f});
  part(world, "Knob", &stampObject, meshgen::sphere(0.075f), lit(palette::kRed), {0.0f, 0.24f, 0.0f});
  Stamp& stamp = stampObject.addComponent<Stamp>();
  stamp.startScale = glm::vec3(1.0f);
  // The stamp grows to 1.3 times its size on the way to the field and shrinks back to startScale
  // on the return.
  stamp.stampScale = glm::vec3(1.3f);
  // A small puff of ink dust where the rubber lands.
  ParticleSettings puff = particlePresets::smokePuff();
  puff.startSize = {0.08f, 0.16f};
  puff.startSpeed = {0.2f, 0.5f};
  puff.startLifetime = {0.35f, 0.6f};
  // No parent is given, so the puff stays where the stamp landed while the stamp flies back;
  // MoveStamp places it before each play.
  ParticleSystem& hit = scenekit::hiddenEffect(world, "StampHitParticles", nullptr, puff);
  stamp.hitParticles = &hit;
  return stamp;
}

void buildReactions(World& world) {
  // The negative order draws this canvas behind those with order 0 or higher.
  Canvas& canvas = makeCanvas(world, "StampLevelCanvas", {.sortOrder = -1});
  scenekit::buildReactionBursts(world, canvas.object());
}

ParticleSystem& effect(World& world, const char* name, ParticleSettings settings, const glm::vec3& at) {
  ParticleSystem& fx = scenekit::hiddenEffect(world, name, nullptr, std::move(settings));
  fx.transform().setPosition(at);
  return fx;
}

}  // namespace

void buildStampApprovalScene(World& world, Scene&) {
  Camera& camera = buildCamera(world);
  buildDesk(world);
  Object& papers = world.createObject("Papers");
  Object& startPos = world.createObject("PapersStartPos", &papers);
  startPos.transform().setPosition(kStackPos);
  // StampApprovalBot finds this object by name and takes the document lying at its position as the
  // one to answer.
  Object& middlePos = world.createObject("PapersMiddlePos", &papers);
  middlePos.transform().setPosition(kMiddlePos);
  Object& endPos = world.createObject("PaperEndPos", &papers);
  endPos.transform().setPosition(kPilePos);
  Object& paperTemplate = buildPaperTemplate(world);
  Stamp& stamp = buildStamp(world);
  buildReactions(world);

  Object& levelObject = world.createObject("StampApproval_LevelManager");
  StampApproval_LevelManager& level = levelObject.addComponent<StampApproval_LevelManager>();
  // The level keeps a pointer to the shared table, not a copy. The bot reads its answers from the
  // same table.
  level.questionsData = &stampscene::questions();
  level.stamp = &stamp;
  level.paperTemplate = &paperTemplate;
  level.papersStartPos = &startPos;
  level.papersMiddlePos = &middlePos;
  level.paperEndPos = &endPos;
  level.mainCam = &camera;
  // targetLayer is a bit mask, not a layer number: layer 3, for example, would become 8.
  level.targetLayer = 1u << stampscene::kFieldLayer;
  level.goodChoiceParticle = &effect(world, "GoodChoiceParticles", particlePresets::stars(), kMiddlePos);
  // With looping off, one play gives a single run of stars instead of an endless one.
  level.goodChoiceParticle->settings().looping = false;
  level.endParticles = &effect(world, "EndParticles", particlePresets::confetti(), kMiddlePos);
}
