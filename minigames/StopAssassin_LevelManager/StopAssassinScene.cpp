/*
 * Builds the whole level in code: the street, the walking parade, the crowd, the closing confetti
 * and the reaction canvas. The level and the director come first, so the parade and then each
 * person can be linked into the director as they are made. The camera looks straight along z, so a
 * smaller z is nearer the viewer, and the layers of the picture rest on that. Each person is an
 * outer object carrying the collider and CrowdPerson, with an inner figure that the mood animation
 * moves. Colours, jitter and animation speed are drawn from the world's shared random.
 */
#include "minigames/StopAssassin_LevelManager/StopAssassinScene.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/StopAssassin_LevelManager/AssassinDirector.h"
#include "minigames/StopAssassin_LevelManager/CrowdPerson.h"
#include "minigames/StopAssassin_LevelManager/ParadeWalk.h"
#include "minigames/StopAssassin_LevelManager/StopAssassin_LevelManager.h"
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
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "scene/RandomAnimatorController.h"
#include "scene/RandomMesh.h"
#include "scene/RandomSprite.h"
#include "ui/effects/EffectFactory.h"
#include "ui/effects/TextEffect.h"

using namespace platform;
using namespace stopassassinscene;
using namespace scenekit;

namespace {

// Applies to everything under a person, the collider too: the 0.5 tall box comes out 0.625 tall in
// the world.
constexpr float kPersonScale = 1.25f;
// The middle line of road and carpet. A row with a larger y stands on the back pavement, any other
// on the front one, which decides which way the weapon arm tilts.
constexpr float kStreetY = -0.05f;
// The mood clips find the body by this name, so the child object made in buildPerson must carry it
// or the animation moves nothing.
constexpr const char* kFigure = "Figure";  // a person's body, moved by their mood

// Pixels per unit are worked back from the wanted size: 128 pixels across become 0.15 units,
// before the person's scale.
Sprite faceSprite(Icon icon) { return Sprite{.texture = iconTexture(icon), .pixelsPerUnit = 128.0f / 0.15f}; }

// One line of watchers: they share y and z and stand 0.6 apart, starting from firstX.
struct Row {
  float y;
  float z;
  float firstX;
  int count;
};

// Made once per scene and shared by the whole crowd, so a person adds objects and materials but no
// new geometry.
struct CrowdMeshes {
  std::shared_ptr<Mesh> legs = Mesh::create(meshgen::roundedBox({0.16f, 0.16f, 0.1f}, 0.04f));
  std::shared_ptr<Mesh> shirt = Mesh::create(meshgen::roundedBox({0.22f, 0.2f, 0.14f}, 0.06f));
  std::shared_ptr<Mesh> head = Mesh::create(meshgen::sphere(0.085f));
  std::shared_ptr<Mesh> ring = Mesh::create(meshgen::torus(0.1f, 0.028f));
  std::shared_ptr<Mesh> arm = Mesh::create(meshgen::roundedBox({0.16f, 0.05f, 0.05f}, 0.02f));
  std::shared_ptr<Mesh> gun = Mesh::create(meshgen::cube({0.07f, 0.04f, 0.03f}));
  std::vector<std::shared_ptr<Mesh>> hats{Mesh::create(meshgen::cylinder(0.08f, 0.05f)),
                                          Mesh::create(meshgen::cone(0.07f, 0.12f)),
                                          Mesh::create(meshgen::sphere(0.075f, 16, 8)),
                                          Mesh::create(meshgen::roundedBox({0.17f, 0.04f, 0.15f}, 0.015f))};
};

// How a watcher passes the time, one drawn per person: a slow bob, a sway from foot to foot, or
// little hops of excitement. Each moves the person's figure only, never the person (who falls or flees).
std::vector<std::shared_ptr<const AnimatorController>> crowdMoods() {
  // Wraps a clip in a controller with a single state, because the random choice per person is made
  // between controllers, not clips.
  auto mood = [](const char* name, std::shared_ptr<AnimationClip> clip) {
    auto controller = std::make_shared<AnimatorController>(name);
    controller->addState("Idle", std::move(clip));
    return std::shared_ptr<const AnimatorController>(controller);
  };
  auto bob = std::make_shared<AnimationClip>("crowd_bob", true);
  // The last key repeats the first, here and in the other two clips, so a repeat starts without a
  // jump.
  bob->position(kFigure, {{0.0f, {0, 0, 0}}, {1.1f, {0, 0.012f, 0}}, {2.2f, {0, 0, 0}}}, true);
  auto sway = std::make_shared<AnimationClip>("crowd_sway", true);
  sway->euler(kFigure, {{0.0f, {0, 0, -4.0f}}, {0.8f, {0, 0, 4.0f}}, {1.6f, {0, 0, -4.0f}}}, true);
  auto hop = std::make_shared<AnimationClip>("crowd_hop", true);
  // Up and down within 0.36 seconds, then the two equal keys hold the figure on the ground until
  // 0.9, which gives a pause between hops.
  hop->position(kFigure, {{0.0f, {0, 0, 0}}, {0.18f, {0, 0.05f, 0}}, {0.36f, {0, 0, 0}}, {0.9f, {0, 0, 0}}},
                true);
  return {mood("crowd_bob", bob), mood("crowd_sway", sway), mood("crowd_hop", hop)};
}

// Builds one watcher under the crowd and returns the component the director keeps. The person
// object holds the place, collider and aim marker; all that should bob or sway goes under the
// figure. The position is that of the feet, and above says whether the person looks down on the
// street from the back pavement.
CrowdPerson& buildPerson(World& world, Object& crowd, const CrowdMeshes& meshes,
                         const std::vector<std::shared_ptr<const AnimatorController>>& moods, int index,
                         glm::vec3 at, bool above) {
  Random& random = world.random();
  // Red is in neither list, since it marks the aiming person: sleeve, ring and aimShirtColour are
  // red. The bounds 8 and 5 in the draws below repeat the lengths of these arrays and must change
  // with them.
  const glm::vec4 shirts[] = {palette::kGreen,  palette::kSky,  palette::kYellow, palette::kPurple,
                              palette::kOrange, palette::kPink, palette::kLime,   palette::kBlue};
  const glm::vec4 hats[] = {palette::kNavy, palette::kWhite, palette::kGold, palette::kBrown,
                            palette::kGreen};
  Object& person = world.createObject(kPersonPrefix + std::to_string(index), &crowd);
  // Must stay the layer whose bit the director gets as crowdLayer.
  person.setLayer(kCrowdLayer);
  person.transform().setLocalPosition(at);
  person.transform().setLocalScale(glm::vec3(kPersonScale));
  BoxCollider& box = person.addComponent<BoxCollider>();
  box.setSize({0.26f, 0.5f, 0.2f});
  // Half the height, so the box starts at the feet. Sitting on the person and not the figure, it
  // keeps still while the body hops.
  box.setCenter({0.0f, 0.25f, 0.0f});
  Object& figure = world.createObject(kFigure, &person);
  part(world, "Legs", &figure, meshes.legs, lit(palette::kDark), {0.0f, 0.08f, 0.0f});
  Object& shirt =
      part(world, "Shirt", &figure, meshes.shirt, lit(shirts[random.range(0, 8)]), {0.0f, 0.25f, 0.0f});
  part(world, "Head", &figure, meshes.head, lit(palette::kSkin), {0.0f, 0.43f, 0.0f});
  Object& hat =
      part(world, "Hat", &figure, meshes.hats[0], lit(hats[random.range(0, 5)]), {0.0f, 0.52f, 0.0f});
  hat.addComponent<RandomMesh>().meshes = meshes.hats;
  Animator& animator = person.addComponent<Animator>();
  // A value of 0 gives speed 0.8, which stretches the 2.2 second bob to 2.75 seconds; a value near
  // 1 gives almost 1.2 and about 1.83 seconds.
  animator.setSpeed(0.8f + 0.4f * random.value());  // the same mood drifts apart from person to person
  person.addComponent<RandomAnimatorController>().runtimeAnimatorControllers = moods;

  Object& faceObject = world.createObject("Face", &figure);
  // Just in front of the head, whose radius is 0.085; any deeper and the sphere would cover the
  // face.
  faceObject.transform().setLocalPosition({0.0f, 0.43f, -0.09f});
  SpriteRenderer& face = faceObject.addComponent<SpriteRenderer>();
  face.setSortingOrder(1);
  RandomSprite& faces = faceObject.addComponent<RandomSprite>();
  // The happy face is listed twice, so an even draw gives it two times in three.
  faces.images = {faceSprite(Icon::FaceHappy), faceSprite(Icon::FaceLove), faceSprite(Icon::FaceHappy)};
  faces.image = &face;

  // The tell: an arm raised towards the street with a weapon, and a red ring over the head.
  Object& arm = world.createObject("WeaponArm", &figure);
  arm.transform().setLocalPosition({0.1f, 0.3f, -0.08f});
  // Sleeve and weapon lie along the arm's x axis, so the tilt aims them: -35 degrees points down
  // to the street from the back pavement, 35 points up to it from the front.
  arm.transform().setLocalEulerAngles({0.0f, 0.0f, above ? -35.0f : 35.0f});
  part(world, "Sleeve", &arm, meshes.arm, lit(palette::kRed), {0.08f, 0.0f, 0.0f});
  part(world, "Weapon", &arm, meshes.gun, lit(palette::kInk), {0.18f, 0.02f, 0.0f});
  // A child of the person, not of the figure, so the ring holds steady while the head moves
  // beneath it.
  Object& marker = world.createObject(kAimMarker, &person);
  marker.transform().setLocalPosition({0.0f, 0.66f, -0.1f});
  part(world, "Ring", &marker, meshes.ring, unlit(palette::kRed), glm::vec3(0.0f), {90.0f, 0.0f, 0.0f});

  // Hands over the parts and faces that CrowdPerson needs to change this person's look.
  CrowdPerson& c = person.addComponent<CrowdPerson>();
  c.marker = &marker;
  c.weaponArm = &arm;
  c.face = &face;
  c.shirt = shirt.getComponent<MeshRenderer>();
  c.angryFace = faceSprite(Icon::FaceAngry);
  c.surprisedFace = faceSprite(Icon::FaceSurprised);
  c.sadFace = faceSprite(Icon::FaceSad);
  c.aimShirtColour = palette::kRed;
  return c;
}

// The street is a stack of upright sheets, from the facade at z 1.6 to the front pavement at 0.
// Nearer sheets cover the edges of those behind: the road spans y -0.55 to 0.45, and the front
// pavement, whose top is at -0.4, hides its lowest strip.
void buildStreet(World& world) {
  Object& street = world.createObject("Street");
  part(world, "Facade", &street, meshgen::quad({4.0f, 3.0f}), lit(palette::hex(0xE07A5F)),
       {0.0f, 1.6f, 1.6f});
  auto window = Mesh::create(meshgen::quad({0.36f, 0.42f}));
  for (int i = 0; i < 4; ++i) {
    part(world, "Window", &street, window, unlit(palette::kSky),
         {-1.2f + 0.8f * static_cast<float>(i), 1.75f, 1.58f});
  }
  // Bunting across the facade.
  auto flag = Mesh::create(meshgen::cone(0.07f, 0.14f, 3));
  const glm::vec4 flags[] = {palette::kRed, palette::kWhite, palette::kBlue};
  for (int i = 0; i < 12; ++i) {
    // The half turn about x points the cones downwards, and i % 3 repeats red, white and blue.
    part(world, "Flag", &street, flag, lit(flags[i % 3]),
         {-1.65f + 0.3f * static_cast<float>(i), 1.38f, 1.5f}, {180.0f, 0.0f, 0.0f});
  }
  part(world, "BackPavement", &street, meshgen::quad({4.0f, 0.7f}), lit(palette::kLightGrey),
       {0.0f, 0.55f, 1.2f});
  part(world, "Road", &street, meshgen::quad({4.0f, 1.0f}), lit(palette::kGrey), {0.0f, kStreetY, 0.3f});
  // A hundredth nearer than the road, so the two sheets don't fight for the same depth.
  part(world, "Carpet", &street, meshgen::quad({4.0f, 0.36f}), lit(palette::kRed), {0.0f, kStreetY, 0.29f});
  part(world, "FrontPavement", &street, meshgen::quad({4.0f, 3.0f}), lit(palette::kLightGrey),
       {0.0f, -1.9f, 0.0f});
  // Rope barriers along both kerbs.
  auto rope = Mesh::create(meshgen::cylinder(0.012f, 4.0f, 8));
  auto post = Mesh::create(meshgen::cylinder(0.025f, 0.22f, 12));
  for (float y : {0.42f, -0.5f}) {
    // The quarter turn lays the upright cylinder along the street. At z -0.12 the ropes pass in
    // front of the parade and the back row but behind the front rows.
    part(world, "Rope", &street, rope, lit(palette::kGold), {0.0f, y + 0.18f, -0.12f}, {0.0f, 0.0f, 90.0f});
    for (int i = 0; i < 6; ++i)
      part(world, "Post", &street, post, lit(palette::kDark),
           {-1.5f + 0.6f * static_cast<float>(i), y + 0.1f, -0.12f});
  }
}

// The VIP in a white suit with sunglasses, a guard in navy at their side (the one who leaps).
Object& buildParade(World& world, AssassinDirector& director) {
  Object& group = world.createObject("Parade");
  // The feet come to y -0.2, inside the carpet's -0.23 to 0.13, and z 0.2 puts the group in front
  // of it. The starting x lies within the walk's limits set below.
  group.transform().setPosition({-0.9f, kStreetY - 0.15f, 0.2f});
  ParadeWalk& walk = group.addComponent<ParadeWalk>();
  walk.minX = -1.0f;
  walk.maxX = 1.0f;
  walk.speed = 0.25f;
  Object& vip = world.createObject("Vip", &group);
  vip.transform().setLocalScale(glm::vec3(1.0f));
  part(world, "Legs", &vip, meshgen::roundedBox({0.18f, 0.2f, 0.12f}, 0.04f), lit(palette::kDark),
       {0.0f, 0.1f, 0.0f});
  part(world, "Suit", &vip, meshgen::roundedBox({0.28f, 0.26f, 0.16f}, 0.07f), lit(palette::kWhite),
       {0.0f, 0.32f, 0.0f});
  part(world, "Sash", &vip, meshgen::cube({0.05f, 0.26f, 0.01f}), lit(palette::kRed), {0.0f, 0.32f, -0.085f},
       {0.0f, 0.0f, 30.0f});
  part(world, "Head", &vip, meshgen::sphere(0.1f), lit(palette::kSkin), {0.0f, 0.54f, 0.0f});
  part(world, "Crown", &vip, meshgen::cylinder(0.07f, 0.07f, 5), lit(palette::kGold), {0.0f, 0.66f, 0.0f});
  part(world, "Glasses", &vip, meshgen::cube({0.14f, 0.035f, 0.02f}), lit(palette::kInk),
       {0.0f, 0.56f, -0.095f});
  // The post travels with the group and marks the guard's place, so the guard can be moved away
  // from it and still have a spot to be measured against.
  Object& post = world.createObject("GuardPost", &group);
  post.transform().setLocalPosition({0.36f, 0.0f, -0.05f});
  Object& guard = world.createObject("Guard", &post);
  part(world, "Legs", &guard, meshgen::roundedBox({0.18f, 0.2f, 0.12f}, 0.04f), lit(palette::kInk),
       {0.0f, 0.1f, 0.0f});
  part(world, "Suit", &guard, meshgen::roundedBox({0.26f, 0.26f, 0.16f}, 0.07f), lit(palette::kNavy),
       {0.0f, 0.32f, 0.0f});
  part(world, "Head", &guard, meshgen::sphere(0.095f), lit(palette::kSkin), {0.0f, 0.53f, 0.0f});
  part(world, "Glasses", &guard, meshgen::cube({0.14f, 0.035f, 0.02f}), lit(palette::kInk),
       {0.0f, 0.55f, -0.09f});
  part(world, "Hair", &guard, meshgen::sphere(0.09f, 16, 8), lit(palette::kDark), {0.0f, 0.59f, 0.02f});
  director.vip = &vip;
  director.parade = &walk;
  director.guardPost = &post;
  director.tackler = &guard;
  return group;
}

}  // namespace

void buildStopAssassinScene(World& world, Scene&) {
  Camera& camera = buildLevelCamera(world, {.position = {0.0f, 0.1f, -8.0f},
                                            .lookAt = {0.0f, 0.1f, 0.0f},
                                            .fieldOfView = 40.0f,
                                            .background = palette::kBackground,
                                            .sunEuler = {35.0f, -20.0f, 0.0f}});
  buildStreet(world);

  StopAssassin_LevelManager& level =
      world.createObject("StopAssassin_LevelManager").addComponent<StopAssassin_LevelManager>();
  AssassinDirector& director = world.createObject("AssassinDirector").addComponent<AssassinDirector>();
  director.level = &level;
  director.camera = &camera;
  // A mask with one bit set, not the layer number: layer 9 becomes 512.
  director.crowdLayer = 1u << kCrowdLayer;
  buildParade(world, director);

  // Built inactive and shown at the end, so every face is drawn when it first appears.
  Object& crowd = world.createObject(kCrowd);
  // Has to come before the first person is added, or people would go live before their fields are
  // filled in.
  crowd.setActive(false);
  const CrowdMeshes meshes;
  const auto moods = crowdMoods();
  // The last row starts half a step further in, at -0.9 instead of -1.2, so its four people stand
  // in the gaps of the five behind them.
  const Row rows[] = {{0.55f, 0.9f, -1.2f, 5}, {-0.95f, -0.2f, -1.2f, 5}, {-1.6f, -0.6f, -0.9f, 4}};
  int index = 0;
  for (const Row& row : rows) {
    for (int i = 0; i < row.count; ++i) {
      // At most 0.06 either way, so neighbours stay at least 0.48 apart and their boxes, 0.325
      // wide after scaling, don't overlap.
      const float jitter = (world.random().value() - 0.5f) * 0.12f;
      const glm::vec3 at{row.firstX + 0.6f * static_cast<float>(i) + jitter, row.y, row.z};
      // The index runs on across the rows, 0 to 4, 5 to 9 and 10 to 13, which keeps the names
      // unique.
      director.crowd.push_back(&buildPerson(world, crowd, meshes, moods, index++, at, row.y > kStreetY));
    }
  }
  crowd.setActive(true);

  // Only prepared here; the level plays it on completion.
  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition({0.0f, 0.6f, -0.5f});
  level.endParticles = &confetti;

  Canvas& canvas = makeCanvas(world, "StopAssassinCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
  // The text effect is reached through one static instance, so one that already exists is kept and
  // not doubled.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());
}
