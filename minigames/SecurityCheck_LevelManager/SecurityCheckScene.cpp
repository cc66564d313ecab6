/*
 * Builds the security check out of generated shapes and fills in the references its level manager
 * works with. The order of steps matters: the tray comes before the travellers, whose items keep a
 * reference to it, and the travellers come before the detector, which takes over the finished list
 * of item renderers. Stand points and travellers are placed from one table of z values, so place
 * and index agree from the start. Layers tie the parts together: the items' layer becomes the
 * level's tap mask, the detector's layer its own touch mask.
 */
#include "minigames/SecurityCheck_LevelManager/SecurityCheckScene.h"

#include <memory>
#include <vector>

#include "core/MyObjectPool.h"
#include "minigames/SecurityCheck_LevelManager/DragableDetector.h"
#include "minigames/SecurityCheck_LevelManager/SecuirityCheckItem.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheckCharacter.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheck_LevelManager.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LensReveal.h"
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
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using namespace scenekit;
using namespace securitycheckscene;

namespace {

// The queue comes towards the camera: stand point 0 at the back, 5 at the arch.
constexpr float kStandZ[] = {7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 1.6f};
// Inside the detector's y clamp, and nearer the camera than the items of the traveller at the
// gate, which hang at z 1.6 - 0.2 = 1.4. The level manager points the swipe hint at this spot when
// it starts.
constexpr glm::vec3 kDetectorRest{0.75f, 0.35f, 0.9f};

Camera& buildCamera(World& world) {
  return buildLevelCamera(world, {.position = {0.0f, 1.9f, -3.2f},
                                  .lookAt = {0.0f, 0.9f, 2.5f},
                                  .fieldOfView = 50.0f,
                                  .background = palette::hex(0xCFE3F2),
                                  .sunEuler = {45.0f, 20.0f, 0.0f}});
}

void buildHall(World& world) {
  Object& hall = world.createObject("Hall");
  part(world, "Floor", &hall, meshgen::cube({8.0f, 0.1f, 14.0f}), lit(palette::kLightGrey),
       {0.0f, -0.05f, 4.0f});
  for (float x : {-0.6f, 0.6f})  // the queue's rope posts
    for (float z = 2.6f; z < 7.6f; z += 1.0f) {
      part(world, "Post", &hall, meshgen::cylinder(0.04f, 0.9f), lit(palette::kGold), {x, 0.45f, z});
      // A rope 1.0 long, centred half a unit behind its post, reaches the next post; the last one
      // runs from 6.6 to 7.6, past the back of the queue.
      part(world, "Rope", &hall, meshgen::cube({0.02f, 0.03f, 1.0f}), lit(palette::kRed),
           {x, 0.82f, z + 0.5f});
    }
  Object& arch = world.createObject("DetectorArch", &hall);
  // The same z as kStandZ[5]; if one moves, the other has to follow.
  arch.transform().setPosition({0.0f, 0.0f, 1.6f});  // the checked traveller stands inside it
  auto grey = lit(palette::kGrey);
  for (float x : {-0.55f, 0.55f})
    part(world, "Pillar", &arch, meshgen::roundedBox({0.14f, 2.0f, 0.3f}, 0.04f), grey, {x, 1.0f, 0.0f});
  part(world, "Lintel", &arch, meshgen::roundedBox({1.24f, 0.16f, 0.3f}, 0.04f), grey, {0.0f, 2.05f, 0.0f});
  part(world, "Light", &arch, meshgen::sphere(0.05f), unlit(palette::kGreen), {0.0f, 2.05f, -0.16f});
  part(world, "Belt", &hall, meshgen::cube({0.8f, 0.5f, 2.6f}), lit(palette::kDark), {-1.4f, 0.25f, 3.0f});
}

// Two states, joined only by the triggers "walk" and "idle". The clips move the Figure child, so
// the root stays free to travel between points, and the items, which hang on the root, do not bob
// with the body. The name has to match the child made in buildTraveller.
Animator& animateTraveller(Object& traveller) {
  auto idle = std::make_shared<AnimationClip>("traveller_idle", true);
  idle->position("Figure", {{0.0f, {0, 0, 0}}, {0.8f, {0, 0.01f, 0}}, {1.6f, {0, 0, 0}}}, true);
  auto walk = std::make_shared<AnimationClip>("traveller_walk", true);
  walk->position("Figure", {{0.0f, {0, 0, 0}}, {0.15f, {0, 0.05f, 0}}, {0.3f, {0, 0, 0}}}, true);
  auto controller = std::make_shared<AnimatorController>("traveller");
  controller->addState("Idle", idle).addState("Walk", walk);
  controller->addTriggerTransition("Idle", "Walk", "walk", 0.05f);
  controller->addTriggerTransition("Walk", "Idle", "idle", 0.1f);
  return traveller.addComponent<Animator>(controller);
}

struct ItemShape {
  const char* what;
  MeshData mesh;
  glm::vec3 at;
  glm::vec3 euler;
};

// What a traveller may hide, on his chest and belt: a pistol, a knife, a bottle.
ItemShape itemShape(int kind, int slot) {
  // Both heights fall on the coat, which spans y 0.5 to 1.1; z 0.2 keeps the items in front of its
  // face at 0.13.
  const float y = slot == 0 ? 0.95f : 0.62f;
  // The kind is the traveller's index plus the slot, so two items on one traveller differ:
  // traveller 1 has kinds 1 and 2, a knife and a bottle; traveller 3 has 3 and 4, a pistol and a
  // knife.
  switch (kind % 3) {
    case 0:
      return {
          "Pistol", meshgen::roundedBox({0.24f, 0.14f, 0.05f}, 0.02f), {0.05f, y, 0.2f}, {0.0f, 0.0f, 10.0f}};
    case 1:
      return {"Knife", meshgen::cube({0.05f, 0.3f, 0.03f}), {-0.06f, y, 0.2f}, {0.0f, 0.0f, 30.0f}};
    default:
      return {"Bottle", meshgen::cylinder(0.06f, 0.26f), {0.0f, y, 0.2f}, {0.0f, 0.0f, 0.0f}};
  }
}

// Appends each item's renderer to hidden, which the caller later hands to the lens. The index
// picks his place, coat, hair and items and must be valid for kStandZ.
SecurityCheckCharacter& buildTraveller(World& world, int index, int items, Object& collect,
                                       std::vector<Ref<MeshRenderer>>& hidden) {
  static const glm::vec4 kCoats[] = {palette::kOrange, palette::kPurple, palette::kGreen, palette::kPink,
                                     palette::kBlue};
  Object& traveller = world.createObject("Traveller");
  traveller.setTag(kTravellerTag);
  traveller.transform().setPosition({0.0f, 0.0f, kStandZ[index]});
  traveller.transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera
  Object& figure = world.createObject("Figure", &traveller);
  auto coat = lit(kCoats[index % 5]);
  part(world, "Legs", &figure, meshgen::roundedBox({0.3f, 0.5f, 0.2f}, 0.05f), lit(palette::kNavy),
       {0.0f, 0.25f, 0.0f});
  part(world, "Coat", &figure, meshgen::roundedBox({0.44f, 0.6f, 0.26f}, 0.08f), coat, {0.0f, 0.8f, 0.0f});
  for (float x : {-0.27f, 0.27f})
    part(world, "Arm", &figure, meshgen::capsule(0.06f, 0.5f), coat, {x, 0.8f, 0.0f});
  part(world, "Head", &figure, meshgen::sphere(0.15f), lit(palette::kSkin), {0.0f, 1.27f, 0.0f});
  for (float x : {-0.05f, 0.05f})  // his front is his local +z
    part(world, "Eye", &figure, meshgen::sphere(0.02f), lit(palette::kInk), {x, 1.29f, 0.14f});
  part(world, "Hair", &figure, meshgen::sphere(0.16f), lit(index % 2 ? palette::kBrown : palette::kInk),
       {0.0f, 1.33f, -0.03f})
      .transform()
      .setLocalScale({1.0f, 0.7f, 1.0f});
  SecurityCheckCharacter& character = traveller.addComponent<SecurityCheckCharacter>();
  // Has to name the point he was placed on, because the level manager counts on from it. It resets
  // a start index of 5 or more to 0, so the queue begins at point 4 or behind.
  character.currentPointIndex = index;
  character.animator = &animateTraveller(traveller);
  // Slot 0 is the chest and any later slot the belt, so a third item would overlap the second.
  for (int k = 0; k < items; ++k) {
    ItemShape shape = itemShape(index + k, k);
    Object& item = world.createObject(kItemName, &traveller);
    item.setLayer(kItemLayer);
    item.transform().setLocalPosition(shape.at);
    item.transform().setLocalEulerAngles(shape.euler);
    item.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.12f});  // a finger-sized target
    auto material = lit(palette::kRed);
    material->setFloat(SecuirityCheckItem::kStencilRef, 1.0f);
    MeshRenderer& renderer = item.addComponent<MeshRenderer>(Mesh::create(std::move(shape.mesh)), material);
    SecuirityCheckItem& hiddenItem = item.addComponent<SecuirityCheckItem>();
    hiddenItem.meshRender = &renderer;
    hiddenItem.collectPos = &collect;
    hidden.emplace_back(&renderer);
    character.secuirityCheckItems.emplace_back(&hiddenItem);
    // Switched off last, once its components and references are in place; it appears when he
    // reaches the gate.
    item.setActive(false);
  }
  return character;
}

// A paddle detector: a yellow ring with a pale lens on a black grip.
DragableDetector& buildDetector(World& world, Camera& camera, std::vector<Ref<MeshRenderer>> hidden) {
  Object& detector = world.createObject("Detector");
  detector.setLayer(kDetectorLayer);
  detector.transform().setPosition(kDetectorRest);
  BoxCollider& box = detector.addComponent<BoxCollider>();
  // With the centre at y -0.1 the box spans y -0.5 to 0.3: the whole ring, 0.255 to its outer
  // edge, and the upper part of the grip.
  box.setSize({0.6f, 0.8f, 0.2f});
  box.setCenter({0.0f, -0.1f, 0.0f});
  part(world, "Ring", &detector, meshgen::torus(0.22f, 0.035f, 36, 8), lit(palette::kYellow),
       {0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
  MaterialDef lensDef;
  lensDef.shader = MaterialShader::Unlit;
  lensDef.color = palette::hex(0xBDE7FF, 0.2f);
  lensDef.transparent = true;
  part(world, "Lens", &detector, meshgen::cylinder(0.21f, 0.01f, 36), Material::create(lensDef),
       {0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
  part(world, "Grip", &detector, meshgen::capsule(0.05f, 0.45f), lit(palette::kInk), {0.0f, -0.42f, 0.0f});
  Object& centre = world.createObject("LensCentre", &detector);
  LensReveal& reveal = detector.addComponent<LensReveal>();
  reveal.lensCentre = &centre;
  // Equal to the ring's radius, with the pale disc just inside it at 0.21; resize the three
  // together.
  reveal.lensRadius = 0.22f;
  reveal.marks = std::move(hidden);
  reveal.camera = &camera;
  DragableDetector& tool = detector.addComponent<DragableDetector>();
  tool.yClamp = {0.3f, 1.5f};  // from the traveller's knees to his head
  tool.Connect(1u << kDetectorLayer);
  return tool;
}

}  // namespace

void buildSecurityCheckScene(World& world, Scene&) {
  Camera& camera = buildCamera(world);
  buildHall(world);

  // Its fields are filled in step by step below. Its onStart shuffles the queue and reads the
  // detector's position, so it relies on all of them being set by then.
  SecurityCheck_LevelManager& level =
      world.createObject("SecurityCheck_LevelManager").addComponent<SecurityCheck_LevelManager>();
  for (int i = 0; i < 6; ++i) {
    Object& stand = world.createObject(i == 5 ? kGate : "StandPoint");
    stand.transform().setPosition({0.0f, 0.0f, kStandZ[i]});
    level.points1.emplace_back(&stand);
  }
  // The first point leads him forward out of the arch, clear of the pillar at x 0.55, before the
  // path turns sideways.
  for (glm::vec3 p :
       {glm::vec3(0.2f, 0.0f, 1.2f), glm::vec3(1.6f, 0.0f, 1.0f), glm::vec3(4.0f, 0.0f, 1.4f)}) {
    Object& exit = world.createObject("ExitPoint");
    exit.transform().setPosition(p);
    level.points2.emplace_back(&exit);
  }
  Object& tray = world.createObject("CollectTray");
  tray.transform().setPosition({-0.85f, 0.25f, 1.0f});
  // The top face lies at local y -0.05 + 0.03 = -0.02, so the tray's origin, the items' goal, is
  // just above it.
  part(world, "Tray", &tray, meshgen::roundedBox({0.55f, 0.06f, 0.4f}, 0.02f), lit(palette::kGrey),
       {0.0f, -0.05f, 0.0f});

  std::vector<Ref<MeshRenderer>> hidden;
  // At least one item each. The highest goal is 4 finds, and a find sends the gate traveller out
  // even if he still hides another item, so five travellers are enough with one find apiece.
  const int itemsOf[] = {1, 2, 1, 2, 1};
  for (int i = 0; i < 5; ++i)  // the list runs from the back of the queue to its front
    level.securityCheckCharacters.emplace_back(&buildTraveller(world, i, itemsOf[i], tray, hidden));
  level.dragableDetector = &buildDetector(world, camera, std::move(hidden));
  // The tap ray takes a mask, not a layer number: layer 8 becomes bit value 256.
  level.targetLayer = 1u << kItemLayer;
  level.mainCamera = &camera;

  Object& poolObject = world.createObject("ObjectPool");
  Object& templates = world.createObject("PoolTemplates");
  // The inactive parent keeps the effect template from playing in the scene itself.
  templates.setActive(false);
  poolObject.addComponent<MyObjectPool>().pools = {
      {SecuirityCheckItem::kFoundPoolTag,
       &effectTemplate(world, templates, "FoundSparks", particlePresets::sparks()), 2}};

  Canvas& canvas = makeCanvas(world, "SecurityCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  level.swipeHint = &hint;
  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition({0.0f, 1.2f, 1.5f});
  level.endParticles = &confetti;
}
