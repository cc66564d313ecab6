/*
 * Builds the line-up level from generated meshes and hands the pieces to LineUp_LevelManager,
 * which runs the play. buildLineUpScene makes the camera, room and evidence board first, then the
 * row of suspects, then the interface, sound and confetti, wiring them into the level's public
 * fields as it goes. Two tables must agree: kLooks dresses the suspects, evidence() states the
 * clues about them, and the id ties the two together. Sizes are in metres and the camera looks
 * along +z, so a smaller z is nearer the player.
 */
#include "minigames/LineUp_LevelManager/LineUpScene.h"

#include <memory>
#include <vector>

#include "core/EmojiParticles_Manager.h"
#include "minigames/LineUp_LevelManager/EvidenceBoard.h"
#include "minigames/LineUp_LevelManager/LineUp_LevelManager.h"
#include "minigames/LineUp_LevelManager/SuspectCharacter.h"
#include "minigames/kit/ButtonBinding.h"
#include "minigames/kit/CameraPan.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using namespace scenekit;
using namespace lineupscene;

namespace {

// The row's own scale makes a suspect's small step (0.05 of the row) a visible quarter of a metre.
constexpr float kRowScale = 5.0f;
constexpr float kSpacing = 0.62f;
// The slot offset of 2 in buildSuspect is the middle of five; another count needs (count - 1) / 2
// there to keep the row centred. The 1.5 in buildBoard depends on kSlots in the same way.
constexpr int kSuspects = 5;
constexpr int kSlots = 4;

// The nine clue colours, in EvidenceColor's order.
const glm::vec4 kClueColours[] = {palette::kRed,    palette::kGreen,  palette::kBlue,
                                  palette::kYellow, palette::kPink,   palette::kSky,
                                  palette::kInk,    palette::kOrange, palette::hex(0xE8D3A9)};

// glassesColour counts only when glasses is true. A watch has no colour field, since buildSuspect
// makes it gold.
struct Look {
  int id;
  EvidenceBasicType top;  // hair or hat
  EvidenceColor topColour, shirt, shoes;
  bool glasses;
  EvidenceColor glassesColour;
  bool watch;
};

// Each suspect wears a top, a shirt, shoes and either glasses or a watch, which gives the four
// clues a record needs. Single items do repeat: black shoes are on 1 and 3, black glasses on 2 and
// 5, a watch on 1 and 4. Any change here must be made in evidence() too.
constexpr Look kLooks[kSuspects] = {
    {1, EvidenceBasicType::hair, EvidenceColor::black, EvidenceColor::red, EvidenceColor::black, false,
     EvidenceColor::black, true},
    {2, EvidenceBasicType::hat, EvidenceColor::blue, EvidenceColor::green, EvidenceColor::orange, true,
     EvidenceColor::black, false},
    {3, EvidenceBasicType::hair, EvidenceColor::yellow, EvidenceColor::blue, EvidenceColor::black, true,
     EvidenceColor::pink, false},
    {4, EvidenceBasicType::hat, EvidenceColor::red, EvidenceColor::yellow, EvidenceColor::beig, false,
     EvidenceColor::black, true},
    {5, EvidenceBasicType::hair, EvidenceColor::orange, EvidenceColor::lightBlue, EvidenceColor::red, true,
     EvidenceColor::black, false},
};

// One record per suspect, a clue for each of the board's four cards: together they fit him and no one else.
EvidenceDataPtr evidence() {
  using T = EvidenceBasicType;
  using C = EvidenceColor;
  // The number closing a record is the id of the Look it describes: suspect 3 has yellow hair,
  // pink glasses, black shoes and a blue shirt in both tables. Nothing checks the match, and a
  // record that differs would describe nobody in the row.
  auto data = std::make_shared<EvidenceData>();
  data->evidenceChracterData = {
      {{{T::hair, C::black}, {T::shirt, C::red}, {T::watch, C::black}, {T::shoe, C::black}}, 1},
      {{{T::hat, C::blue}, {T::glasses, C::black}, {T::shirt, C::green}, {T::shoe, C::orange}}, 2},
      {{{T::hair, C::yellow}, {T::glasses, C::pink}, {T::shoe, C::black}, {T::shirt, C::blue}}, 3},
      {{{T::hat, C::red}, {T::shirt, C::yellow}, {T::shoe, C::beig}, {T::watch, C::black}}, 4},
      {{{T::hair, C::orange}, {T::shirt, C::lightBlue}, {T::shoe, C::red}, {T::glasses, C::black}}, 5},
  };
  return data;
}

// The enum value is used as an index without a bounds check, here and in colourOf, so kPartNames
// and kClueColours must keep the order and length of their enums.
const char* nameOf(EvidenceBasicType type) { return kPartNames[static_cast<int>(type)]; }

std::shared_ptr<Material> colourOf(EvidenceColor c) { return lit(kClueColours[static_cast<int>(c)]); }

Camera& buildCamera(World& world) {
  // Straight at the row, far enough back that all five fit, and whole suspects at every centring stop.
  return buildLevelCamera(world, {.position = {0.0f, 0.9f, -5.95f},
                                  .lookAt = {0.0f, 0.9f, 0.0f},
                                  .fieldOfView = 50.0f,
                                  .background = palette::kDark,
                                  .shake = false,
                                  .sunEuler = {40.0f, 15.0f, 0.0f}});
}

void buildRoom(World& world) {
  Object& room = world.createObject("LineUpRoom");
  part(world, "Wall", &room, meshgen::cube({8.0f, 5.0f, 0.1f}), lit(palette::hex(0x9AA9BF)),
       {0.0f, 1.7f, 0.55f});
  for (int i = 0; i <= 6; ++i) {  // the height chart behind the row
    // Heights run from the floor's top at -0.3 up to 1.2, with a thicker line at each half metre.
    // The lines' backs at z = 0.495 stay just clear of the wall's face at 0.5, so the two surfaces
    // do not flicker against each other.
    const float y = -0.3f + 0.25f * static_cast<float>(i);
    part(world, "ChartLine", &room, meshgen::cube({8.0f, i % 2 == 0 ? 0.025f : 0.012f, 0.01f}),
         lit(palette::kWhite), {0.0f, y, 0.49f});
  }
  part(world, "Floor", &room, meshgen::cube({8.0f, 0.1f, 6.0f}), lit(palette::hex(0x5C677D)),
       {0.0f, -0.35f, -2.3f});  // reaches under the camera: no edge in view
  // Half of the strip's height stands above the floor's top, which keeps it visible. A suspect one
  // step forward is at z = -0.25, his shoe tips near -0.38, so he still stands behind it.
  part(world, "FloorLine", &room, meshgen::cube({8.0f, 0.005f, 0.05f}), lit(palette::kYellow),
       {0.0f, -0.3f, -0.45f});
}

// The clips move the child Figure, not the suspect himself, whose local position belongs to the
// tween in SuspectCharacter::MoveCharacter. On one shared object the two would overwrite each
// other.
Animator& animateSuspect(Object& suspect) {
  auto idle = std::make_shared<AnimationClip>("suspect_idle", true);
  idle->position("Figure", {{0.0f, {0, 0, 0}}, {0.8f, {0, 0.01f, 0}}, {1.6f, {0, 0, 0}}}, true);
  // Idle keys a zero rotation so that it drives the same two properties as Walk and Cry and brings
  // him upright again after their tilt.
  idle->euler("Figure", {{0.0f, {0, 0, 0}}, {1.6f, {0, 0, 0}}});
  auto walk = std::make_shared<AnimationClip>("suspect_walk", true);
  walk->position("Figure", {{0.0f, {0, 0, 0}}, {0.125f, {0, 0.04f, 0}}, {0.25f, {0, 0, 0}}}, true);
  walk->euler("Figure", {{0.0f, {0, 0, -4}}, {0.125f, {0, 0, 4}}, {0.25f, {0, 0, -4}}}, true);
  auto cry = std::make_shared<AnimationClip>("suspect_cry", true);
  cry->position("Figure", {{0.0f, {0, -0.02f, 0}}, {0.2f, {0, -0.05f, 0}}, {0.4f, {0, -0.02f, 0}}}, true);
  cry->euler("Figure", {{0.0f, {8, 0, -6}}, {0.2f, {8, 0, 6}}, {0.4f, {8, 0, -6}}}, true);
  auto controller = std::make_shared<AnimatorController>("suspect");
  controller->addState("Idle", idle).addState("Walk", walk).addState("Cry", cry);
  // The trigger names must match the ones SuspectCharacter sends. No transition names Cry as its
  // source, so the stop from a step still under way does not end the crying.
  controller->addTriggerTransition("Idle", "Walk", "walk", 0.05f);
  controller->addTriggerTransition("Walk", "Idle", "stop", 0.1f);
  controller->addTriggerTransition("", "Cry", "cry", 0.1f);
  return suspect.addComponent<Animator>(controller);
}

SuspectCharacter& buildSuspect(World& world, Object& row, const Look& look, int slot) {
  Object& suspect = world.createObject("Suspect", &row);
  suspect.setTag(kSuspectTag);
  suspect.setLayer(kSuspectLayer);
  // A local position, hence the division by the row's scale. Slot 0 gives -2 * 0.62 / 5 = -0.248,
  // which the row's scale and half turn make x = +1.24 in the world; slot 4 lands at -1.24.
  suspect.transform().setLocalPosition(
      {(static_cast<float>(slot) - 2.0f) * kSpacing / kRowScale, 0.0f, 0.0f});
  suspect.transform().setLocalScale(glm::vec3(1.0f / kRowScale));  // its parts in metres again
  BoxCollider& box = suspect.addComponent<BoxCollider>();
  // The box reaches from the soles at -0.305 to 0.845, just above a hat's top at 0.81. It sits on
  // the suspect, outside Figure, so the tap target does not sway with the animation.
  box.setSize({0.46f, 1.15f, 0.3f});
  box.setCenter({0.0f, 0.27f, 0.0f});

  // The clips in animateSuspect find this object by its name, so the two must change together.
  Object& figure = world.createObject("Figure", &suspect);
  auto skin = lit(palette::kSkin);
  auto jeans = lit(palette::shade(palette::kNavy, 1.3f));
  auto shirt = colourOf(look.shirt);
  part(world, "Legs", &figure, meshgen::roundedBox({0.26f, 0.36f, 0.16f}, 0.04f), jeans,
       {0.0f, -0.08f, 0.0f});
  for (float x : {-0.07f, 0.07f})
    part(world, "Shoe", &figure, meshgen::roundedBox({0.11f, 0.07f, 0.2f}, 0.03f), colourOf(look.shoes),
         {x, -0.27f, 0.03f});  // the suspect's front is his local +z
  part(world, "Shirt", &figure, meshgen::roundedBox({0.34f, 0.36f, 0.2f}, 0.06f), shirt, {0.0f, 0.27f, 0.0f});
  for (float x : {-0.21f, 0.21f}) {
    part(world, "Sleeve", &figure, meshgen::capsule(0.05f, 0.3f), shirt, {x, 0.26f, 0.0f});
    part(world, "Hand", &figure, meshgen::sphere(0.05f), skin, {x, 0.08f, 0.0f});
  }
  part(world, "Head", &figure, meshgen::sphere(0.13f), skin, {0.0f, 0.6f, 0.0f});
  for (float x : {-0.045f, 0.045f})
    part(world, "Eye", &figure, meshgen::sphere(0.018f), lit(palette::kInk), {x, 0.62f, 0.118f});
  if (look.top == EvidenceBasicType::hair) {
    part(world, "Hair", &figure, meshgen::sphere(0.14f), colourOf(look.topColour), {0.0f, 0.66f, -0.02f})
        .transform()
        .setLocalScale({1.0f, 0.7f, 1.0f});
  } else {
    Object& hat = part(world, "Hat", &figure, meshgen::cylinder(0.12f, 0.14f), colourOf(look.topColour),
                       {0.0f, 0.74f, 0.0f});
    // A child of the hat, so the offset counts from the hat's centre: 0.74 - 0.06 = 0.68 above the
    // suspect's origin.
    part(world, "Brim", &hat, meshgen::cylinder(0.18f, 0.02f), colourOf(look.topColour),
         {0.0f, -0.06f, 0.0f});
  }
  if (look.glasses) {
    for (float x : {-0.05f, 0.05f})
      part(world, "Glasses", &figure, meshgen::torus(0.035f, 0.01f, 16, 6), colourOf(look.glassesColour),
           {x, 0.62f, 0.13f}, {90.0f, 0.0f, 0.0f});
  }
  // A radius of 0.06 against the arm's 0.05 lets the band show all round the wrist.
  if (look.watch)
    part(world, "Watch", &figure, meshgen::cylinder(0.06f, 0.04f), lit(palette::kGold),
         {-0.21f, 0.13f, 0.0f});

  SuspectCharacter& character = suspect.addComponent<SuspectCharacter>();
  character.characterID = look.id;
  character.animator = &animateSuspect(suspect);
  return character;
}

// The six clue models, hidden: the board copies them onto its slots.
void buildTemplates(World& world, EvidenceBoard& board) {
  Object& holder = world.createObject("ClueTemplates");
  holder.setActive(false);
  auto grey = lit(palette::kGrey);
  // Each template goes straight under the inactive holder, which hides them all at once, and
  // carries the same name as the matching part of a suspect.
  auto make = [&](EvidenceBasicType type) -> Object& {
    Object& o = world.createObject(nameOf(type), &holder);
    return o;
  };
  Object& hair = make(EvidenceBasicType::hair);
  part(world, "Tuft", &hair, meshgen::sphere(0.2f), grey, {0.0f, 0.0f, 0.0f})
      .transform()
      .setLocalScale({1.2f, 0.7f, 0.5f});
  Object& hat = make(EvidenceBasicType::hat);
  part(world, "Crown", &hat, meshgen::cylinder(0.14f, 0.18f), grey, {0.0f, 0.04f, 0.0f},
       {-15.0f, 0.0f, 0.0f});
  part(world, "Brim", &hat, meshgen::cylinder(0.22f, 0.025f), grey, {0.0f, -0.05f, 0.0f},
       {-15.0f, 0.0f, 0.0f});
  Object& shirt = make(EvidenceBasicType::shirt);
  part(world, "Body", &shirt, meshgen::roundedBox({0.26f, 0.3f, 0.04f}, 0.03f), grey, {0.0f, 0.0f, 0.0f});
  for (float x : {-0.16f, 0.16f})
    part(world, "Sleeve", &shirt, meshgen::roundedBox({0.12f, 0.1f, 0.04f}, 0.02f), grey, {x, 0.09f, 0.0f},
         {0.0f, 0.0f, x < 0 ? 30.0f : -30.0f});
  Object& glasses = make(EvidenceBasicType::glasses);
  for (float x : {-0.09f, 0.09f})
    part(world, "Lens", &glasses, meshgen::torus(0.07f, 0.018f, 20, 8), grey, {x, 0.0f, 0.0f},
         {90.0f, 0.0f, 0.0f});
  part(world, "Bridge", &glasses, meshgen::cube({0.06f, 0.02f, 0.02f}), grey, {0.0f, 0.01f, 0.0f});
  Object& shoe = make(EvidenceBasicType::shoe);
  part(world, "Sole", &shoe, meshgen::roundedBox({0.32f, 0.09f, 0.12f}, 0.03f), grey, {0.0f, -0.03f, 0.0f});
  part(world, "Upper", &shoe, meshgen::roundedBox({0.16f, 0.12f, 0.11f}, 0.04f), grey, {-0.06f, 0.06f, 0.0f});
  Object& watch = make(EvidenceBasicType::watch);
  // Unlike the grey templates, the watch has its own colours, its gold face matching the watch on
  // a suspect's wrist. The face has the smaller z, so it lies on the camera's side of the strap.
  part(world, "Strap", &watch, meshgen::roundedBox({0.08f, 0.32f, 0.03f}, 0.02f), lit(palette::kBrown),
       {0.0f, 0.0f, 0.01f});
  part(world, "Face", &watch, meshgen::cylinder(0.09f, 0.04f), lit(palette::kGold), {0.0f, 0.0f, -0.01f},
       {90.0f, 0.0f, 0.0f});
  board.hairTemplate = &hair;
  board.hatTemplate = &hat;
  board.shirtTemplate = &shirt;
  board.glassesTemplate = &glasses;
  board.shoeTemplate = &shoe;
  board.watchTemplate = &watch;
}

EvidenceBoard& buildBoard(World& world) {
  Object& boardObject = world.createObject(kBoard);
  boardObject.transform().setPosition({0.0f, 1.64f, -1.0f});  // nearer the camera: the clues stay big
  part(world, "Frame", &boardObject, meshgen::roundedBox({2.2f, 0.95f, 0.06f}, 0.04f), lit(palette::kBrown),
       {0.0f, 0.0f, 0.02f});
  part(world, "Cork", &boardObject, meshgen::cube({2.06f, 0.81f, 0.02f}), lit(palette::hex(0xD9A066)),
       {0.0f, 0.0f, -0.02f});
  EvidenceBoard& board = boardObject.addComponent<EvidenceBoard>();
  for (int k = 0; k < kSlots; ++k) {
    // The slots land at -0.75, -0.25, 0.25 and 0.75. Cards 0.44 wide leave gaps of 0.06, and the
    // outer edges at 0.97 stay on the cork, which ends at 1.03.
    const float x = (static_cast<float>(k) - 1.5f) * 0.5f;
    Object& slot = world.createObject("Slot", &boardObject);
    // The slot's origin at -0.1 lies ahead of its card's face at -0.045, leaving room for a clue
    // there; the card in turn clears the cork's face at -0.03.
    slot.transform().setLocalPosition({x, -0.02f, -0.1f});
    part(world, "Card", &slot, meshgen::roundedBox({0.44f, 0.6f, 0.01f}, 0.03f), lit(palette::kCream),
         {0.0f, 0.0f, 0.06f});
    part(world, "Pin", &slot, meshgen::sphere(0.03f), lit(palette::kRed), {0.0f, 0.26f, 0.03f});
    board.itemsPositions.emplace_back(&slot);
  }
  // These pointers follow the order of kClueColours, so one index means one colour in both: 0 is
  // red, 6 is black. Reordering either list alone would put wrong colours into the board's
  // materials.
  std::shared_ptr<Material>* mats[] = {&board.redMat,    &board.greenMat,  &board.blueMat,
                                       &board.yellowMat, &board.pinkMat,   &board.lightblueMat,
                                       &board.blackMat,  &board.orangeMat, &board.beigMat};
  for (int c = 0; c < 9; ++c) *mats[c] = lit(kClueColours[c]);
  board.evidenceData = evidence();
  buildTemplates(world, board);
  return board;
}

// Anchored to the middle of the bottom edge, so it stays centred at any screen width. The level
// hides it in onStart and shows it once a suspect is centred.
Button& buildArrestButton(World& world, Canvas& canvas) {
  ImageDef background;
  background.colour = palette::kRed;
  background.cornerRadius = 44.0f;
  LabelDef label;
  label.text = "ARREST";
  label.fontSize = 64.0f;
  label.bold = true;
  label.colour = palette::kWhite;
  label.shadowOffset = {0.0f, -3.0f};
  return makeButton(world, kArrestButton, canvas.object(),
                    {.anchorMin = {0.5f, 0.0f},
                     .anchorMax = {0.5f, 0.0f},
                     .anchoredPosition = {0.0f, 330.0f},
                     .sizeDelta = {440.0f, 140.0f}},
                    background, label);
}

}  // namespace

void buildLineUpScene(World& world, Scene&) {
  // Camera and board come before the level because CameraPan needs both: it sits on the one and
  // carries the other.
  Camera& camera = buildCamera(world);
  buildRoom(world);
  EvidenceBoard& board = buildBoard(world);

  Object& row = world.createObject("SuspectRow");
  // After the half turn the row's local +z points at the camera, so a step of 0.05, times the
  // scale of 5, brings a suspect from z = 0 to -0.25.
  row.transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // the row's forward faces the camera
  row.transform().setLocalScale(glm::vec3(kRowScale));

  LineUp_LevelManager& level = world.createObject("LineUp_LevelManager").addComponent<LineUp_LevelManager>();
  for (int i = 0; i < kSuspects; ++i)
    level.character.emplace_back(&buildSuspect(world, row, kLooks[i], i).object());
  level.evidenceBoard = &board;
  // A mask with only the suspects' bit set, so the level's tap ray looks for nothing on other
  // layers.
  level.characterLayer = 1u << kSuspectLayer;
  level.mainCamera = &camera;
  // The pan limits are taken from the level's camXRange, which keeps them in one place. As a rider
  // the board moves with the camera, so the clues stay in view.
  level.cameraPan = &camera.object().addComponent<CameraPan>(
      CameraPanDef{.localXRange = level.camXRange, .riders = {Ref<Object>(&board.object())}});

  Canvas& canvas = makeCanvas(world, "LineUpCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
  Button& arrest = buildArrestButton(world, canvas);
  bindButton(arrest, level, &LineUp_LevelManager::ArrestButton);
  level.arrestButton = &arrest.object();
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  level.swipeHint = &hint;

  Object& speaker = world.createObject("ArrestSound");
  // Without an audio system the field stays empty and ArrestButton plays no sound.
  if (AudioSystem* audio = world.system<AudioSystem>())
    level.audioSource =
        &speaker.addComponent<AudioSource>(AudioSourceDef{.clip = audio->clip("siren"), .volume = 0.6f});

  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  // Only height and depth last: LevelCompleted replaces x with the camera's before playing.
  confetti.transform().setPosition({0.0f, 1.2f, -1.0f});
  level.endParticles = &confetti;
}
