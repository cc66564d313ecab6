#include "minigames/PaperToss_LevelManager/PaperTossScene.h"

#include <memory>

#include "minigames/PaperToss_LevelManager/BallToss.h"
#include "minigames/PaperToss_LevelManager/PaperToss_LevelManager.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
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
using scenekit::part;
using scenekit::unlit;

namespace {

// The room: the player sits at z = 0 looking along -z; the basket stands on the carpet three metres in.
constexpr glm::vec3 kCameraPosition{0.0f, 2.05f, 1.55f};
constexpr glm::vec3 kCameraLooksAt{0.0f, 0.15f, -2.7f};
constexpr float kFieldOfView = 50.0f;
constexpr float kDeskTop = 0.78f;
constexpr glm::vec3 kBallSpawn{0.0f, kDeskTop + 0.1f, -0.22f};
constexpr float kBallRadius = 0.09f;
constexpr glm::vec3 kBasketSpot{0.0f, 0.0f, -3.0f};
constexpr float kBasketHalf = 0.26f;  // half the width of its square mouth
constexpr float kBasketHeight = 0.5f;
constexpr float kWallThickness = 0.03f;
constexpr float kBasketSlide = 0.5f;  // how far either way the basket moves after a score
// The throw plane lies this far in front of the camera: it sets how long a swipe a good throw takes
// (about a third of the screen's height at this depth).
constexpr float kThrowPlaneDistance = 10.5f;
constexpr float kRoomHalfWidth = 2.2f;
constexpr float kBackWallZ = -5.2f;

// A box that is drawn and collides, centred on its position.
Object& solid(World& world, const char* name, Object* parent, const glm::vec3& size,
              std::shared_ptr<Material> material, const glm::vec3& position) {
  Object& o = part(world, name, parent, meshgen::cube(size), std::move(material), position);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

void buildRoom(World& world) {
  Object& room = world.createObject("Office");
  // Everything a ball can come to rest on is "end": the miss timer starts on the first touch.
  Object& floor = solid(world, "Carpet", &room, {kRoomHalfWidth * 2.0f, 0.2f, 9.0f},
                        lit(palette::hex(0x5C6B8A)), {0.0f, -0.1f, -2.0f});
  floor.setTag("end");
  auto trim = lit(palette::kCream);
  auto wall = lit(palette::hex(0xE9E4D4));
  solid(world, "BackWall", &room, {kRoomHalfWidth * 2.0f, 3.2f, 0.2f}, wall, {0.0f, 1.6f, kBackWallZ});
  for (float x : {-kRoomHalfWidth, kRoomHalfWidth}) {
    solid(world, "SideWall", &room, {0.2f, 3.2f, 9.0f}, lit(palette::hex(0xDCD6C3)), {x, 1.6f, -2.0f})
        .setTag("end");
  }
  part(world, "Skirting", &room, meshgen::cube({kRoomHalfWidth * 2.0f, 0.12f, 0.04f}), trim,
       {0.0f, 0.06f, kBackWallZ + 0.11f});
  // A window and a notice board on the back wall, for depth.
  part(world, "WindowFrame", &room, meshgen::cube({1.5f, 1.0f, 0.04f}), lit(palette::kWhite),
       {-0.9f, 1.2f, kBackWallZ + 0.11f});
  part(world, "WindowSky", &room, meshgen::cube({1.36f, 0.86f, 0.04f}), unlit(palette::kSky),
       {-0.9f, 1.2f, kBackWallZ + 0.13f});
  part(world, "WindowBar", &room, meshgen::cube({0.04f, 0.86f, 0.05f}), lit(palette::kWhite),
       {-0.9f, 1.2f, kBackWallZ + 0.14f});
  part(world, "NoticeBoard", &room, meshgen::cube({0.9f, 0.7f, 0.04f}), lit(palette::kBrown),
       {1.05f, 1.1f, kBackWallZ + 0.11f});
  const glm::vec4 notes[] = {palette::kYellow, palette::kWhite, palette::kPink, palette::kSky};
  for (int i = 0; i < 4; ++i) {
    const float x = 0.8f + 0.17f * static_cast<float>(i % 2) * 2.0f - 0.02f * static_cast<float>(i);
    const float y = 1.23f - 0.26f * static_cast<float>(i / 2);
    part(world, "Note", &room, meshgen::cube({0.22f, 0.18f, 0.02f}), lit(notes[i]),
         {x, y, kBackWallZ + 0.14f}, {0.0f, 0.0f, 6.0f * static_cast<float>(i % 3) - 6.0f});
  }
  // A filing cabinet and a plant by the walls.
  Object& cabinet =
      solid(world, "Cabinet", &room, {0.6f, 1.1f, 0.55f}, lit(palette::kGrey), {1.75f, 0.55f, -4.2f});
  cabinet.setTag("end");
  for (float y : {0.3f, 0.65f, 0.95f}) {
    part(world, "Drawer", &cabinet, meshgen::cube({0.5f, 0.26f, 0.02f}), lit(palette::kLightGrey),
         {0.0f, y - 0.55f, 0.28f});
  }
  Object& pot =
      solid(world, "PlantPot", &room, {0.36f, 0.4f, 0.36f}, lit(palette::kOrange), {-1.7f, 0.2f, -4.3f});
  pot.setTag("end");
  part(world, "Plant", &pot, meshgen::sphere(0.32f, 12, 8), lit(palette::shade(palette::kGreen, 0.8f)),
       {0.0f, 0.5f, 0.0f});
}

void buildDesk(World& world) {
  Object& desk = world.createObject("Desk");
  Object& top = solid(world, "DeskTop", &desk, {2.4f, 0.06f, 0.9f}, lit(palette::kBrown),
                      {0.0f, kDeskTop - 0.03f, 0.15f});
  top.setTag("end");
  part(world, "DeskEdge", &desk, meshgen::cube({2.42f, 0.03f, 0.04f}),
       lit(palette::shade(palette::kBrown, 0.7f)), {0.0f, kDeskTop - 0.045f, -0.31f});
  // Things on the desk, off the throwing line, whole in view and above the level arrows.
  part(world, "Folder", &desk, meshgen::cube({0.26f, 0.03f, 0.2f}), lit(palette::kPolice),
       {-0.33f, kDeskTop + 0.015f, -0.12f}, {0.0f, 12.0f, 0.0f});
  part(world, "Mug", &desk, meshgen::cylinder(0.05f, 0.12f, 16), lit(palette::kWhite),
       {0.38f, kDeskTop + 0.06f, -0.2f});
  part(world, "PaperStack", &desk, meshgen::cube({0.2f, 0.05f, 0.14f}), lit(palette::kCream),
       {0.18f, kDeskTop + 0.025f, -0.04f}, {0.0f, -8.0f, 0.0f});
}

// The basket: four thin walls and a floor on a kinematic body, so it pushes balls as it slides, and
// a trigger low inside it that only a ball that went in can reach.
Object& buildBasket(World& world) {
  Object& spot = world.createObject("BasketSpot");
  spot.transform().setPosition(kBasketSpot);
  Object& basket = world.createObject("Basket", &spot);
  Rigidbody& body = basket.addComponent<Rigidbody>();
  body.setIsKinematic(true);
  auto mesh = lit(palette::kNavy);
  const float h = kBasketHeight, a = kBasketHalf, w = kWallThickness;
  solid(world, "BasketBottom", &basket, {2.0f * a, w, 2.0f * a}, mesh, {0.0f, w * 0.5f, 0.0f});
  solid(world, "BasketFront", &basket, {2.0f * a, h, w}, mesh, {0.0f, h * 0.5f, a});
  solid(world, "BasketBack", &basket, {2.0f * a, h, w}, mesh, {0.0f, h * 0.5f, -a});
  solid(world, "BasketLeft", &basket, {w, h, 2.0f * a}, mesh, {-a, h * 0.5f, 0.0f});
  solid(world, "BasketRight", &basket, {w, h, 2.0f * a}, mesh, {a, h * 0.5f, 0.0f});
  auto rim = lit(palette::kSky);
  for (float z : {-a, a})
    part(world, "BasketRim", &basket, meshgen::cube({2.0f * a + 0.04f, 0.04f, 0.05f}), rim, {0.0f, h, z});
  for (float x : {-a, a})
    part(world, "BasketRim", &basket, meshgen::cube({0.05f, 0.04f, 2.0f * a}), rim, {x, h, 0.0f});
  part(world, "BasketBand", &basket, meshgen::cube({2.0f * a + 0.005f, 0.08f, 0.01f}), lit(palette::kYellow),
       {0.0f, h * 0.55f, a + 0.02f});
  part(world, "BasketInside", &basket, meshgen::cube({2.0f * a - w, 0.01f, 2.0f * a - w}),
       unlit(palette::kInk), {0.0f, w + 0.01f, 0.0f});
  Object& inside = world.createObject("BasketTarget", &basket);
  inside.setTag("target");
  inside.transform().setLocalPosition({0.0f, h * 0.35f, 0.0f});
  BoxCollider& trigger = inside.addComponent<BoxCollider>();
  trigger.setIsTrigger(true);
  trigger.setSize({2.0f * a - 2.0f * w, h * 0.5f, 2.0f * a - 2.0f * w});
  return basket;
}

Object& buildBallTemplate(World& world) {
  Object& ball = world.createObject("PaperBall");
  ball.setTag("Player");
  ball.addComponent<SphereCollider>().setRadius(kBallRadius);
  Rigidbody& body = ball.addComponent<Rigidbody>();
  body.setMass(1.0f);  // the preview is drawn for a unit mass
  body.setIsKinematic(true);
  body.setAngularDrag(0.5f);
  ball.addComponent<BallToss>();
  // Crumpled paper: a coarse sphere with a few creases.
  part(world, "Paper", &ball, meshgen::sphere(kBallRadius, 7, 5), lit(palette::kCream), glm::vec3(0.0f),
       {20.0f, 35.0f, 10.0f});
  part(world, "Crease", &ball, meshgen::sphere(kBallRadius * 0.93f, 5, 4), lit(palette::kLightGrey),
       {0.012f, 0.01f, 0.0f}, {-15.0f, 60.0f, 30.0f});
  ball.setActive(false);
  return ball;
}

ParticleSystem& burst(World& world, const char* name, Object* parent, ParticleSettings settings,
                      const glm::vec3& position) {
  ParticleSystem& fx = scenekit::hiddenEffect(world, name, parent, std::move(settings));
  fx.transform().setLocalPosition(position);
  return fx;
}

}  // namespace

void buildPaperTossScene(World& world, Scene&) {
  Camera& camera = scenekit::buildLevelCamera(
      world, {.position = kCameraPosition,
              .lookAt = kCameraLooksAt,
              .fieldOfView = kFieldOfView,
              .background = palette::kBackground,
              .sunEuler = {50.0f, 155.0f, 0.0f}});  // the sun from behind the player
  buildRoom(world);
  buildDesk(world);
  Object& basket = buildBasket(world);
  Object& ballTemplate = buildBallTemplate(world);

  Object& spawn = world.createObject("BallSpawn");
  spawn.transform().setPosition(kBallSpawn);

  Object& preview = world.createObject("ThrowPreview");
  LineRenderer& line = preview.addComponent<LineRenderer>();
  line.setWidth(0.06f, 0.03f);
  line.setColors(palette::hex(0xFFD23F, 0.95f), palette::hex(0xFFFFFF, 0.5f));
  line.setSortingOrder(2);

  Canvas& canvas = makeCanvas(world, "PaperTossCanvas", {.sortOrder = -1});
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  scenekit::buildReactionBursts(world, canvas.object());
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());

  // The controller marks the throw plane in front of the camera.
  Object& levelObject = world.createObject("PaperToss_LevelManager");
  levelObject.transform().setPosition({0.0f, kCameraPosition.y, kCameraPosition.z - kThrowPlaneDistance});
  PaperToss_LevelManager& level = levelObject.addComponent<PaperToss_LevelManager>();
  level.ballTemplate = &ballTemplate;
  level.ballSpawnPos = &spawn;
  level.basket = &basket;
  level.moveXRange = kBasketSlide;
  level.lineVisuale = &line;
  level.swipeHint = &hint;
  level.mainCamera = &camera;
  level.basketParticles = &burst(world, "BasketParticles", &basket, particlePresets::sparks(),
                                 {0.0f, kBasketHeight + 0.05f, 0.0f});
  level.endParticles =
      &burst(world, "EndParticles", &basket, particlePresets::confetti(), {0.0f, kBasketHeight + 0.3f, 0.0f});
}
