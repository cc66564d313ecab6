/*
 * Builds a demonstration screen in code: a 3D stage with an animated police car, and over it a
 * canvas with a header and a panel of widgets. The stage is built first because it returns the
 * car's animator, which the panel connects to its Play button. Small helpers create meshes,
 * labels, icons and effects, so the builders are mostly layout numbers. Callbacks that outlive the
 * building hold Ref handles and test them before use. The video picture travels through one shared
 * texture, which the UI finds by sprite name.
 */
#include "boot/ShowcaseScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boot/showcase/ClickOnKey.h"
#include "boot/showcase/ClipSweep.h"
#include "boot/showcase/CurveMotion.h"
#include "boot/showcase/LineWave.h"
#include "boot/showcase/VideoScreen.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/VideoClip.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh3D.h"
#include "platform/render/Texture.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"
#include "scene/Rotate.h"
#include "scene/TextureOffsetAnim.h"

using namespace platform;

namespace {

// This name ties the video image to its texture: the image asks for it and the lookup installed in
// buildVideo answers it. A changed name must reach both, so both use the constant.
constexpr const char* kVideoSprite = "showcase/video";
constexpr int kVideoWidth = 160, kVideoHeight = 90;

// ---- 3D --------------------------------------------------------------------------------------------

std::shared_ptr<Material> lit(glm::vec4 colour, bool flat = false) {
  return Material::create({.color = colour, .flatShading = flat});
}

MeshRenderer& addMesh(World& world, const char* name, MeshData data, std::shared_ptr<Material> material,
                      glm::vec3 position, Object* parent = nullptr) {
  // The position is local, so it is an offset from the parent when one is given and a world
  // position otherwise.
  Object& o = world.createObject(name, parent);
  o.transform().setLocalPosition(position);
  return o.addComponent<MeshRenderer>(Mesh::create(std::move(data), name), std::move(material));
}

// Grey asphalt with a dashed white centre line; tiles along u.
std::shared_ptr<Texture> roadTexture() {
  const int w = 64, h = 32;
  const glm::vec4 asphalt = palette::shade(palette::kGrey, 0.62f), paint = palette::kCream;
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Rows 0, 1, 30 and 31 are solid edge lines. The dash covers rows 15 to 17 and only the left
      // 32 of the 64 columns, so repeating the tile along u leaves a gap as long as the dash.
      const bool edge = y < 2 || y >= h - 2;
      const bool dash = std::abs(y - h / 2) <= 1 && x < w / 2;
      const glm::vec4 c = edge || dash ? paint : asphalt;
      uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
      // Adding 0.5 before the cast rounds to the nearest byte instead of down: 0.5 gives 128, and
      // 1.0 gives 255.5, which still truncates to 255.
      for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(c[k] * 255.0f + 0.5f);
    }
  }
  return Texture::create({.width = w, .height = h, .repeat = true, .name = "showcase/road"}, std::move(px));
}

// A small police car: body, cabin, light bar and wheels; the animator drives the root.
void buildPatrolCar(World& world, Object& root) {
  addMesh(world, "Body", meshgen::roundedBox({1.5f, 0.45f, 0.85f}, 0.14f), lit(palette::kPolice),
          {0.0f, 0.0f, 0.0f}, &root);
  addMesh(world, "Cabin", meshgen::roundedBox({0.8f, 0.36f, 0.74f}, 0.12f), lit(palette::kWhite),
          {-0.08f, 0.38f, 0.0f}, &root);
  addMesh(world, "LightRed", meshgen::cube({0.2f, 0.12f, 0.5f}), lit(palette::kRed, true),
          {-0.18f, 0.62f, 0.0f}, &root);
  addMesh(world, "LightBlue", meshgen::cube({0.2f, 0.12f, 0.5f}), lit(palette::kBlue, true),
          {0.04f, 0.62f, 0.0f}, &root);
  // The four wheels share one material, so a change made to it would show on all of them.
  const auto tyre = lit(palette::kDark);
  int i = 0;
  for (float x : {-0.5f, 0.5f}) {
    for (float z : {-0.43f, 0.43f}) {
      const char* names[] = {"WheelA", "WheelB", "WheelC", "WheelD"};
      // The wheel's lowest point is 0.24 + 0.19 = 0.43 below the car's origin. With the base at
      // 0.44 it ends at 0.01, exactly the height of the road plane.
      MeshRenderer& wheel =
          addMesh(world, names[i++], meshgen::cylinder(0.19f, 0.14f, 16), tyre, {x, -0.24f, z}, &root);
      // The cylinder is modelled upright, so a quarter turn about x lays its axis across the car.
      wheel.object().transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    }
  }
}

std::shared_ptr<AnimatorController> patrolController() {
  auto idle = std::make_shared<AnimationClip>("Idle", true);
  // The empty path addresses the animated object itself. The yaw is keyed at a constant -25 so
  // that Idle restores the heading after a hop.
  idle->position("", {{0.0f, {0, 0, 0}}, {0.5f, {0, 0.06f, 0}}, {1.0f, {0, 0, 0}}}, true)
      .euler("", {{0.0f, {0, -25, 0}}, {1.0f, {0, -25, 0}}});
  auto hop = std::make_shared<AnimationClip>("Hop");
  // The yaw runs from -25 to 335, one full turn of 360 degrees, so the hop ends in Idle's heading.
  // Position and scale also end where they began, which keeps the return free of a jump. The
  // colour track finds its target by the child name "Body", so it must match the name given in
  // buildPatrolCar.
  hop->position("", {{0.0f, {0, 0, 0}}, {0.45f, {0, 1.1f, 0}}, {0.9f, {0, 0, 0}}}, true)
      .euler("", {{0.0f, {0, -25, 0}}, {0.9f, {0, 335, 0}}}, true)
      .scale("", {{0.0f, {1, 1, 1}},
                  {0.1f, {1.15f, 0.8f, 1.15f}},
                  {0.3f, {0.92f, 1.12f, 0.92f}},
                  {0.8f, {1, 1, 1}},
                  {0.86f, {1.12f, 0.86f, 1.12f}},
                  {0.9f, {1, 1, 1}}})
      .colourProperty("Body", "MeshRenderer", "colour",
                      {{0.0f, palette::kPolice}, {0.45f, palette::kSky}, {0.9f, palette::kPolice}});
  auto controller = std::make_shared<AnimatorController>("Patrol");
  // The trigger name must equal the string that the repeating timer and the Play button pass to
  // setTrigger. The way back needs no trigger: it is an exit transition.
  controller->addState("Idle", idle)
      .addState("Hop", hop)
      .addTriggerTransition("Idle", "Hop", "Hop", 0.1f)
      .addExitTransition("Hop", "Idle", 1.0f, 0.15f);
  return controller;
}

ParticleSystem& addEffect(World& world, const char* name, ParticleSettings settings, glm::vec3 position,
                          Object* parent = nullptr) {
  Object& o = world.createObject(name, parent);
  // Local as in addMesh: relative to the parent if there is one.
  o.transform().setLocalPosition(position);
  return o.addComponent<ParticleSystem>(std::move(settings));
}

Animator& buildStage(World& world) {
  Object& cameraObject = world.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0.0f, 3.9f, -16.0f});
  // lookAt aims from where the camera stands, so the position has to be set first.
  cameraObject.transform().lookAt({0.0f, -1.1f, 2.0f});
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.setFieldOfView(43.0f);
  camera.setBackgroundColor(palette::kBackground);

  Object& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({50.0f, -35.0f, 0.0f});
  sun.addComponent<Light>().setIntensity(1.0f);

  // Ground and road.
  addMesh(world, "Ground", meshgen::plane({400.0f, 40.0f}), lit(palette::kLime), {0.0f, 0.0f, 8.0f});
  // Raised 0.01 above the ground plane, since two surfaces at the same height would flicker
  // through each other.
  MeshRenderer& road = addMesh(world, "Road", meshgen::plane({60.0f, 1.5f}),
                               Material::create({.shader = MaterialShader::Unlit, .texture = roadTexture()}),
                               {0.0f, 0.01f, 0.9f});
  // Thirty repeats over 60 units make each tile 2 units long, so a dash and the gap after it take
  // 1 unit each.
  road.material().setMainTextureScale({30.0f, 1.0f});
  road.object().addComponent<TextureOffsetAnim>().speed = glm::vec2(-0.6f, 0.0f);

  // Back row: tall shapes (and, front right, a sphere cut by a moving plane).
  addMesh(world, "Cylinder", meshgen::cylinder(0.45f, 1.3f), lit(palette::kOrange), {-2.8f, 0.65f, 3.2f});
  // The shapes standing on the ground use half their height as y, because their meshes are centred
  // on the origin: 1.5 high gives 0.75 here, and the 1.3 high cone gets 0.65.
  addMesh(world, "Capsule", meshgen::capsule(0.4f, 1.5f), lit(palette::kPink, true), {-1.4f, 0.75f, 3.4f});
  Object& stand = world.createObject("TorusStand");
  stand.transform().setPosition({0.0f, 2.1f, 3.6f});
  // The turning component sits on the stand and the tilt on the torus below it, so neither
  // rotation overwrites the other.
  stand.addComponent<Rotate>().speed = 50.0f;
  MeshRenderer& torus =
      addMesh(world, "Torus", meshgen::torus(0.55f, 0.2f), lit(palette::kGold), glm::vec3(0.0f), &stand);
  torus.object().transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  addMesh(world, "Cone", meshgen::cone(0.5f, 1.3f), lit(palette::kGreen, true), {1.4f, 0.65f, 3.4f});
  MeshRenderer& clipped =
      addMesh(world, "ClipSphere", meshgen::sphere(0.6f, 32, 20),
              Material::create({.shader = MaterialShader::ClipPlane, .color = palette::kPurple}),
              {2.45f, 0.6f, -0.7f});
  clipped.material().setVector("_PlaneNormal", {0.3f, 1.0f, 0.0f, 0.0f});
  clipped.object().addComponent<ClipSweep>(0.35f, 3.0f);

  // Front row, either side of the road.
  MeshRenderer& cube =
      addMesh(world, "LitCube", meshgen::cube(glm::vec3(0.95f)), lit(palette::kRed), {-2.5f, 0.48f, -0.6f});
  cube.object().transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
  addMesh(world, "Sphere", meshgen::sphere(0.5f), lit(palette::kSky), {-1.3f, 0.5f, -1.0f});
  MeshRenderer& box = addMesh(world, "FlatBox", meshgen::roundedBox(glm::vec3(0.9f), 0.2f, 2),
                              lit(palette::kYellow, true), {1.3f, 0.45f, -1.0f});
  box.object().addComponent<Rotate>().speed = -30.0f;
  // A pedestal at the back right for the chest.
  addMesh(world, "Puck", meshgen::cylinder(0.5f, 0.3f), lit(palette::kPurple, true), {2.8f, 0.15f, 3.2f});

  // The animated car on the road.
  Object& carBase = world.createObject("PatrolBase");
  // The clips key the car's local position around zero and would overwrite a position set on the
  // car itself. The base therefore carries the place on the road and the animated car is its
  // child.
  carBase.transform().setPosition({0.0f, 0.44f, 0.9f});
  Object& car = world.createObject("Patrol", &carBase);
  buildPatrolCar(world, car);
  Animator& animator = car.addComponent<Animator>(patrolController());
  // A hop every few seconds keeps the screen alive without a finger.
  Ref<Animator> hopper(&animator);
  animator.invokeRepeating("hop", 2.0f, 3.0f, [hopper] {
    if (Animator* a = hopper.get()) a->setTrigger("Hop");
  });

  // Sprites and a quad with an icon texture, moved by curves.
  Object& star = world.createObject("StarSprite");
  star.transform().setPosition({-3.0f, 2.4f, 2.0f});
  star.transform().setLocalScale(glm::vec3(0.8f));
  star.addComponent<SpriteRenderer>(iconSprite(Icon::Star));
  // The first curve stays at 0 and the second goes up to 0.2 and back within 2 seconds. Start and
  // end values agree, so a repeat has no step.
  star.addComponent<CurveMotion>(AnimationCurve::constant(0.0f, 2.0f, 0.0f),
                                 AnimationCurve::piecewiseLinear({{0.0f, 0.0f}, {1.0f, 0.2f}, {2.0f, 0.0f}}),
                                 2.0f);
  Object& heart = world.createObject("HeartSprite");
  heart.transform().setPosition({3.0f, 2.4f, 2.0f});
  heart.transform().setLocalScale(glm::vec3(0.75f));
  SpriteRenderer& heartSprite = heart.addComponent<SpriteRenderer>(iconSprite(Icon::Heart));
  heartSprite.setColor({1.0f, 1.0f, 1.0f, 0.9f});
  // Each key is time, value, incoming slope and outgoing slope. The curve leaves 0 at slope 2.4,
  // is level at 0.6 s and comes back at -2.4, so a repeat turns sharply at the bottom like a
  // bouncing ball.
  AnimationCurve bounce({{0.0f, 0.0f, 0.0f, 2.4f}, {0.6f, 0.35f, 0.0f, 0.0f}, {1.2f, 0.0f, -2.4f, 0.0f}});
  heart.addComponent<CurveMotion>(AnimationCurve::constant(0.0f, 1.2f, 0.0f), bounce, 1.2f);
  MeshRenderer& chest = addMesh(
      world, "ChestQuad", meshgen::quad({1.0f, 1.0f}),
      Material::create(
          {.shader = MaterialShader::Unlit, .texture = iconTexture(Icon::Chest), .transparent = true}),
      {2.8f, 0.75f, 3.2f});
  // The scaled quad is 0.9 high and centred at 0.75, so its lower edge is at 0.3, the top of the
  // 0.3 high pedestal.
  chest.object().transform().setLocalScale(glm::vec3(0.9f));

  // A rainbow ribbon behind the back row.
  Object& ribbon = world.createObject("Ribbon");
  ribbon.transform().setPosition({0.0f, 1.9f, 5.2f});
  LineRenderer& line = ribbon.addComponent<LineRenderer>();
  // Points are taken relative to the ribbon object, so the position set above places the whole
  // line.
  line.setUseWorldSpace(false);
  line.setWidth(0.16f, 0.16f);
  line.setColorGradient({{{0.0f, palette::kRed},
                          {0.2f, palette::kOrange},
                          {0.4f, palette::kYellow},
                          {0.6f, palette::kGreen},
                          {0.8f, palette::kBlue},
                          {1.0f, palette::kPurple}}});
  ribbon.addComponent<LineWave>(9.0f, 0.25f, 48);

  // Title in the world.
  Object& title = world.createObject("Title3D");
  title.transform().setPosition({0.0f, 3.5f, 3.6f});
  TextMesh3D& text = title.addComponent<TextMesh3D>("PRECINCT");
  text.setCharacterSize(0.85f);
  text.setColor(palette::kWhite);
  text.setOutline(0.05f, palette::kNavy);

  // World effects, all looping so the screen never goes quiet.
  ParticleSettings confetti = particlePresets::confetti();
  confetti.looping = true;
  confetti.duration = 3.0f;
  confetti.startSpeed = {4.0f, 6.5f};
  confetti.startSize = {0.14f, 0.24f};  // reads at the stage's distance
  // Indexing the first burst requires the preset to come with at least one. The coin preset below
  // relies on the same.
  confetti.bursts[0].time = 0.6f;
  addEffect(world, "Confetti", confetti, {-2.0f, 1.2f, 4.4f});
  ParticleSettings coins = particlePresets::coinBurst();
  coins.looping = true;
  coins.duration = 2.0f;
  coins.bursts[0].time = 0.9f;
  addEffect(world, "CoinBurst", coins, {2.8f, 1.0f, 3.2f});
  ParticleSettings sparks = particlePresets::sparks();
  sparks.looping = true;
  sparks.rateOverTime = 40.0f;  // a steady fountain where the plane cuts the sphere
  sparks.startSize = {0.12f, 0.24f};
  addEffect(world, "Sparks", sparks, {2.45f, 0.8f, -1.1f});
  ParticleSettings twinkle = particlePresets::stars();
  // Centred on the torus stand. A radius of 0.9 reaches past the torus, whose outer radius is 0.55
  // + 0.2 = 0.75.
  twinkle.shape.radius = 0.9f;
  addEffect(world, "Twinkle", twinkle, {0.0f, 2.1f, 3.6f});
  return animator;
}

// ---- UI --------------------------------------------------------------------------------------------

// Anchored to the parent's top-left corner; x right, y down from the top, in canvas units.
RectTransformDef at(float x, float y, float w, float h) {
  // Anchors and pivot share the top-left corner, and y is negated because canvas y points up. For
  // example, at(48, 124, 440, 140) spans 48 to 488 across and 124 to 264 down from the parent's
  // top.
  return {.anchorMin = {0.0f, 1.0f},
          .anchorMax = {0.0f, 1.0f},
          .pivot = {0.0f, 1.0f},
          .anchoredPosition = {x, -y},
          .sizeDelta = {w, h}};
}

RectTransformDef fill(float margin = 0.0f) {
  // With stretched anchors the size delta is added to the parent's size, so each side loses one
  // margin: fill(12) in the 416 x 234 video card gives 392 x 210.
  return {
      .anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {-2.0f * margin, -2.0f * margin}};
}

Label& text(World& world, const char* name, Object& parent, RectTransformDef rect, std::string s, float size,
            glm::vec4 colour, bool bold = false, LabelAlign align = LabelAlign::Left) {
  return makeLabel(
      world, name, parent, rect,
      {.text = std::move(s), .fontSize = size, .colour = colour, .alignment = align, .bold = bold});
}

Image& icon(World& world, const char* name, Object& parent, RectTransformDef rect, Icon which) {
  // Icons ignore touches, so one lying on a button, such as the lock, doesn't take the button's
  // input.
  return makeImage(world, name, parent, rect,
                   {.sprite = uiIcon(which), .raycastTarget = false, .preserveAspect = true});
}

void buildHeader(World& world, Object& canvas) {
  const RectTransformDef bar{.anchorMin = {0.5f, 1.0f},
                             .anchorMax = {0.5f, 1.0f},
                             .pivot = {0.5f, 1.0f},
                             .anchoredPosition = {0.0f, -24.0f},
                             .sizeDelta = {1032.0f, 140.0f}};
  Object& header =
      makeImage(world, "Header", canvas, bar, {.colour = palette::kNavy, .cornerRadius = 40.0f}).object();
  text(world, "HeaderTitle", header, at(44, 0, 420, 140), "Showcase", 64, palette::kTextOnColour, true);
  struct Counter {
    Icon icon;
    const char* value;
    float x;
  };
  const Counter counters[] = {{Icon::Coin, "1 250", 440}, {Icon::Key, "3", 690}, {Icon::Heart, "5", 850}};
  for (const Counter& c : counters) {
    // A y of 34 centres the 72 high icon in the 140 high header. The number starts 84 to the
    // right, leaving a gap of 12 after the icon.
    icon(world, iconName(c.icon), header, at(c.x, 34, 72, 72), c.icon);
    text(world, "Count", header, at(c.x + 84, 0, 160, 140), c.value, 52, palette::kTextOnColour, true);
  }
}

void buildVideo(World& world, Object& parent) {
  // The texture starts as 160 x 90 x 4 = 57,600 zero bytes, so it has a valid size before a frame
  // is painted.
  auto screen = Texture::create({.width = kVideoWidth, .height = kVideoHeight, .name = kVideoSprite},
                                std::vector<uint8_t>(kVideoWidth * kVideoHeight * 4, 0));
  if (UISystem* ui = world.system<UISystem>()) {
    // The lookup hands out a raw texture pointer, and its captured shared_ptr keeps that texture
    // alive while the lookup is installed. Other names must be passed on to findIconSprite, or the
    // icons on this screen would not resolve through it.
    ui->setSpriteLookup([screen](std::string_view name) {
      if (name == kVideoSprite) return UiSpriteImage{screen.get(), {0.0f, 0.0f, 1.0f, 1.0f}};
      return findIconSprite(name);
    });
  }
  // A night street: the skyline scrolls by, the light bar flashes red and blue.
  auto clip = std::make_shared<VideoClip>();
  clip->name = "promo";
  clip->frameRate = 12.0f;
  clip->width = kVideoWidth;
  clip->height = kVideoHeight;
  // At 12 frames a second, 48 frames last 4 seconds.
  clip->frameCount = 48;
  // The painter uses the size constants, not the span's length, so the buffer must hold at least
  // 57,600 bytes. Row 0 is the bottom of the picture. Later tests overwrite earlier colours, which
  // puts sky, buildings, road, car, cabin and light bar in back-to-front order.
  clip->paint = [](int frame, std::span<uint8_t> rgba) {
    const int w = kVideoWidth, h = kVideoHeight;
    // The phase changes every 3 frames, a quarter of a second. The 48 frames hold 8 whole red and
    // blue cycles, so the flashing carries on evenly when the clip restarts.
    const bool redPhase = (frame / 3) % 2 == 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float fy = static_cast<float>(y) / static_cast<float>(h);
        glm::vec4 c = glm::mix(palette::kNavy, palette::kPurple, fy * 0.8f);
        // The skyline moves left by 2 pixels a frame. The picture is 160 wide and a building 16,
        // so the wrap falls between two buildings.
        const int sx = (x + frame * 2) % w;
        // The multiplication and remainder scatter the heights without random numbers, so a
        // building keeps its height from frame to frame. The first four are 22, 29, 36 and 43
        // pixels high, and the ten stay between 22 and 50.
        const int building = 22 + ((sx / 16) * 37) % 30;
        if (y > 14 && y < 14 + building) {
          c = palette::shade(palette::kInk, 1.6f);
          // Windows lie in columns 4 to 11 of a building and in the upper half of each 8-row
          // storey. The sum modulo 3 lights some of the 4-pixel cells. It uses sx, not x, so lit
          // windows move along with their building.
          if ((sx % 16) > 3 && (sx % 16) < 12 && (y % 8) > 3 && ((sx / 4 + y / 8 + sx / 16) % 3) == 0)
            c = palette::kYellow;
        }
        // Row 14 is a bright kerb and row 7 a line of dashes, 10 pixels on and 10 off. That
        // 20-pixel pattern divides 160 evenly, so it wraps without a broken dash.
        if (y <= 14) c = palette::shade(palette::kDark, y == 14 || (y == 7 && (sx % 20) < 10) ? 2.5f : 1.0f);
        const bool car = x >= 56 && x < 104 && y >= 12 && y < 26;
        const bool cabin = x >= 66 && x < 92 && y >= 26 && y < 34;
        if (car) c = palette::kPolice;
        if (cabin) c = palette::kWhite;
        // Comparing the side with the phase swaps the two halves: in the red phase columns 70 to
        // 78 are red and 79 to 87 blue, in the other phase the reverse.
        if (y >= 34 && y < 38 && x >= 70 && x < 88) c = (x < 79) == redPhase ? palette::kRed : palette::kBlue;
        const float glowX = redPhase ? 74.0f : 84.0f;
        const float d = std::hypot(static_cast<float>(x) - glowX, static_cast<float>(y) - 36.0f);
        // The glow fades linearly from a 0.45 mix at its centre to nothing at 22 pixels, so at 11
        // pixels it is 0.225. Body and cabin are left out to keep their own colours.
        if (d < 22.0f && !car && !cabin)
          c = glm::mix(c, redPhase ? palette::kRed : palette::kBlue, 0.45f * (1.0f - d / 22.0f));
        uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
        // Converting a float outside the byte range is undefined in C++, so each channel is
        // clamped before the cast.
        p[0] = static_cast<uint8_t>(glm::clamp(c.r, 0.0f, 1.0f) * 255.0f);
        p[1] = static_cast<uint8_t>(glm::clamp(c.g, 0.0f, 1.0f) * 255.0f);
        p[2] = static_cast<uint8_t>(glm::clamp(c.b, 0.0f, 1.0f) * 255.0f);
        p[3] = 255;
      }
    }
  };
  makeImage(world, "VideoFrame", parent, fill(), {.colour = palette::kInk, .cornerRadius = 24.0f});
  // The 16:9 sprite size matches the 160 x 90 texture. In the 392 x 210 area the height is the
  // limit, so the picture is about 373 wide.
  Image& image = makeImage(world, "VideoImage", parent, fill(12),
                           {.sprite = {kVideoSprite, {16.0f, 9.0f}}, .preserveAspect = true});
  image.object().addComponent<VideoPlayer>().setClip(std::move(clip));
  // This must be the same texture that the sprite lookup returns, otherwise the image would show a
  // different one.
  image.object().addComponent<VideoScreen>(screen);
}

std::shared_ptr<AnimatorController> timerController() {
  auto countdown = std::make_shared<AnimationClip>("Countdown", true);
  // The empty path means the clip drives the Image on the animator's own object, so the animator
  // must be added to the ring. Fill and colour share the 6 seconds: at 3 s the ring is half full
  // and yellow.
  countdown->floatProperty("", "Image", "fillAmount", AnimationCurve::linear(0.0f, 1.0f, 6.0f, 0.0f))
      .colourProperty("", "Image", "colour",
                      {{0.0f, palette::kGreen}, {3.0f, palette::kYellow}, {6.0f, palette::kRed}});
  auto controller = std::make_shared<AnimatorController>("Timer");
  controller->addState("Countdown", countdown);
  return controller;
}

void buildPanel(World& world, Object& canvas, Animator& car) {
  const RectTransformDef shadow{.anchorMin = {0.5f, 0.0f},
                                .anchorMax = {0.5f, 0.0f},
                                .pivot = {0.5f, 0.0f},
                                .anchoredPosition = {0.0f, 28.0f},
                                .sizeDelta = {1016.0f, 900.0f}};
  makeImage(world, "PanelShadow", canvas, shadow,
            {.colour = palette::kShadow, .cornerRadius = 48.0f, .raycastTarget = false});
  // The card copies the shadow's rectangle and moves it up by 12, so a strip of shadow shows below
  // it. The shadow is created first to lie behind the card.
  RectTransformDef card = shadow;
  card.anchoredPosition.y = 40.0f;
  Object& panel =
      makeImage(world, "ControlsPanel", canvas, card, {.colour = palette::kPanel, .cornerRadius = 48.0f})
          .object();

  text(world, "PanelTitle", panel, at(48, 28, 400, 70), "Widgets", 56, palette::kText, true);
  text(world, "PanelHint", panel, at(520, 28, 448, 70), "tap · drag · toggle", 36, palette::kGrey, false,
       LabelAlign::Right);

  // Buttons: one live, one locked.
  Button& play = makeButton(world, "PlayButton", panel, at(48, 124, 440, 140),
                            {.colour = palette::kButton, .cornerRadius = 40.0f},
                            {.text = "Play",
                             .fontSize = 64,
                             .colour = palette::kTextOnColour,
                             .bold = true,
                             .outlineColour = palette::shade(palette::kButtonPressed, 0.8f),
                             .outlineWidth = 3});
  // The leading spaces in the caption push the word right to make room for the lock icon.
  Button& locked = makeButton(
      world, "LockedButton", panel, at(528, 124, 440, 140), {.colour = palette::kBlue, .cornerRadius = 40.0f},
      {.text = "    Locked", .fontSize = 56, .colour = palette::kTextOnColour, .bold = true});
  locked.setInteractable(false);
  icon(world, "LockIcon", locked.object(), at(56, 34, 72, 72), Icon::Lock);

  // Slider with its value.
  text(world, "VolumeLabel", panel, at(48, 296, 220, 80), "Volume", 44, palette::kText, true);
  Slider& slider = makeSlider(world, "VolumeSlider", panel, at(270, 318, 520, 36), {.value = 0.7f},
                              {.colour = palette::kLightGrey, .cornerRadius = 18.0f},
                              {.colour = palette::kSky, .cornerRadius = 18.0f});
  // The anchor at 0.7 matches the slider's starting value. The height is the slider's 36 plus 28,
  // which makes the handle 64 x 64, and a corner radius of 32 turns it into a circle. It ignores
  // touches so that they reach the slider.
  Image& handle =
      makeImage(world, "Handle", slider.object(),
                {.anchorMin = {0.7f, 0.0f}, .anchorMax = {0.7f, 1.0f}, .sizeDelta = {64.0f, 28.0f}},
                {.colour = palette::kWhite, .cornerRadius = 32.0f, .raycastTarget = false});
  slider.setHandleRect(handle.rectTransform());
  // The starting text is written by hand because the listener below runs on changes. A new
  // starting value must be entered here, in the slider and in the handle's anchors.
  Label& volume = text(world, "VolumeValue", panel, at(810, 296, 158, 80), "70%", 44, palette::kText, true,
                       LabelAlign::Right);
  Ref<Label> volumeRef(&volume);
  // Rounding shows the nearest percent: 0.456 reads 46%, where a plain cast would give 45%. The
  // Ref covers a label destroyed before the slider.
  slider.onValueChanged().addListener([volumeRef](float v) {
    if (Label* l = volumeRef.get())
      l->setText(std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%");
  });

  // Toggles, one on and one off.
  struct Switch {
    const char* name;
    const char* caption;
    bool on;
    float x;
  };
  for (const Switch& s :
       {Switch{"SoundToggle", "Sound", true, 48}, Switch{"VibrationToggle", "Vibration", false, 520}}) {
    makeToggle(world, s.name, panel, at(s.x, 404, 80, 80), s.on,
               {.colour = palette::kLightGrey, .cornerRadius = 20.0f},
               {.colour = palette::kWhite, .sprite = uiIcon(Icon::Check), .preserveAspect = true});
    // The caption starts 104 to the right of the switch, which is 80 wide, so 24 units separate
    // them.
    text(world, "Caption", panel, at(s.x + 104, 404, 300, 80), s.caption, 44, palette::kText);
  }

  // Cards: a radial timer, the video, a half-faded group.
  Object& timerCard = makeElement(world, "TimerCard", panel, at(48, 516, 234, 234)).object();
  makeImage(world, "TimerBack", timerCard, fill(), {.colour = palette::kLightGrey, .cornerRadius = 117.0f});
  // Each corner radius in the timer is half the side, which makes circles: 234 gives 117, 206
  // gives 103 and 154 gives 77. The face covers the middle and leaves a ring 103 - 77 = 26 wide.
  // The starting fill is only a first value, since the countdown clip drives it.
  Image& ring = makeImage(world, "TimerFill", timerCard, fill(14),
                          {.colour = palette::kGreen,
                           .cornerRadius = 103.0f,
                           .raycastTarget = false,
                           .fillMethod = FillMethod::Radial360,
                           .fillAmount = 0.7f,
                           .fillOrigin = 2});
  ring.object().addComponent<Animator>(timerController());
  makeImage(world, "TimerFace", timerCard, fill(40),
            {.colour = palette::kWhite, .cornerRadius = 77.0f, .raycastTarget = false});
  text(world, "TimerText", timerCard, fill(), "0:42", 46, palette::kText, true, LabelAlign::Center);

  // The three cards fill the panel between margins of 48: 48 to 282, 306 to 722 and 746 to 968,
  // with gaps of 24.
  Object& videoCard = makeElement(world, "VideoCard", panel, at(306, 516, 416, 234)).object();
  buildVideo(world, videoCard);

  Object& faded = makeImage(world, "FadedCard", panel, at(746, 516, 222, 234),
                            {.colour = palette::kPurple, .cornerRadius = 32.0f})
                      .object();
  faded.addComponent<OpacityGroup>(OpacityGroupDef{.alpha = 0.5f});
  icon(world, "FadedStar", faded, at(51, 30, 120, 120), Icon::Star);
  text(world, "FadedText", faded, at(0, 160, 222, 60), "50%", 44, palette::kTextOnColour, true,
       LabelAlign::Center);

  // Every icon of the game, in one strip.
  const int count = static_cast<int>(Icon::Count);
  // The strip is the panel's 1016 less two margins of 48. Cells shrink as icons are added, so the
  // strip stays in one row: 20 icons would get 46 each and be drawn 42 wide.
  const float cell = 920.0f / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const Icon which = static_cast<Icon>(i);
    icon(world, iconName(which), panel,
         at(48.0f + cell * static_cast<float>(i), 790, cell - 4.0f, cell - 4.0f), which);
  }

  // Screen-layer effects: live reactions over the video, sparkle around the timer.
  Object& reactions =
      makeElement(world, "Reactions", videoCard, {.anchorMin = {0.85f, 0.1f}, .anchorMax = {0.85f, 0.1f}})
          .object();
  ParticleSettings faces = particlePresets::reactionBurst(particlePresets::goodReactionSprites());
  faces.looping = true;
  faces.duration = 2.0f;
  // Assigning a whole burst resets the fields not named here to their defaults, unlike the stage
  // effects, which change only the time.
  faces.bursts[0] = {.time = 0.9f, .minCount = 4, .maxCount = 6};  // mid-burst in the 1.5 s screenshot
  faces.startSize = {faces.startSize.min * 0.7f, faces.startSize.max * 0.7f};
  reactions.addComponent<ParticleSystem>(faces);
  Object& sparkle = makeElement(world, "TimerSparkle", timerCard, fill()).object();
  ParticleSettings twinkle = particlePresets::stars(ParticleLayer::Screen);
  // Screen effects are measured in canvas units, so 120 reaches just past the timer's radius of
  // 117.
  twinkle.shape.radius = 120.0f;
  sparkle.addComponent<ParticleSystem>(twinkle);

  // Play (or Space) makes the car hop and throws a burst of confetti over the panel.
  Object& burst = makeElement(world, "PlayConfetti", panel, at(48, 124, 440, 140)).object();
  ParticleSettings paper = particlePresets::confetti(ParticleLayer::Screen);
  // Switched off in the settings before the component is added, so that the confetti waits for the
  // button instead of firing when the scene appears.
  paper.playOnEnable = false;
  ParticleSystem& paperBurst = burst.addComponent<ParticleSystem>(paper);
  Ref<ParticleSystem> paperRef(&paperBurst);
  play.object().addComponent<ClickOnKey>(Key::Space);
  Ref<Animator> carRef(&car);
  // The handles are captured by value because the local variables are gone when a click arrives.
  // Each is tested by itself, so the confetti still plays if the car no longer exists.
  play.onClick().addListener([paperRef, carRef] {
    if (ParticleSystem* p = paperRef.get()) p->play();
    if (Animator* a = carRef.get()) a->setTrigger("Hop");
  });
}

}  // namespace

void buildShowcaseScene(World& world, Scene&) {
  Animator& car = buildStage(world);
  Canvas& canvas = makeCanvas(world, "ShowcaseCanvas");
  buildHeader(world, canvas.object());
  buildPanel(world, canvas.object(), car);
}
