/*
 * Builds the showcase scene in code. Small helpers make meshes, cards and buttons; the build
 * functions assemble them into four gauges and bind the parts each gauge component works on. The
 * two dials stand in world space, while the flat gauges, labels and buttons sit on a canvas laid
 * out to match them. The gauges come first because the level controller and the button listeners,
 * made last, refer to them. Those listeners hold plain references, so the gauges must live as long
 * as the buttons can fire.
 */
#include "controls/demo/ControlsShowcase.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "controls/HoldBar.h"
#include "controls/HoldBar3D.h"
#include "controls/Meter3DIndicator.h"
#include "controls/TabBar.h"
#include "controls/TabBar3D.h"
#include "controls/demo/ControlsShowcaseLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/TextMesh3D.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

namespace {

constexpr float kSegmentDegrees = 5.0f;  // the needle's full travel (19°) reaches the outer red segments
// An odd count puts one segment, index 4 of 0 to 8, exactly at the middle. Nine of 5° make a 45°
// ring, so the outer segments span 17.5° to 22.5° on either side.
constexpr int kSegments = 9;
constexpr float kInnerRadius = 1.9f, kOuterRadius = 3.0f;
constexpr float kNeedleLength = 3.2f;
// The two pivots mirror each other in x. A bezel reaches about 1.51 sideways (3.28 · sin 27.5°),
// so 1.6 keeps the dials just apart.
const glm::vec3 kMeterPivot{-1.6f, -3.65f, 0.0f};
const glm::vec3 kTapGaugePivot{1.6f, -3.65f, 0.0f};

RectTransformDef at(glm::vec2 pos, glm::vec2 size) {
  RectTransformDef d;
  d.anchoredPosition = pos;
  d.sizeDelta = size;
  return d;
}

// The graphic's object must carry a RectTransform, as the result is dereferenced unchecked.
RectTransform& rectOf(Graphic& g) { return *g.object().getComponent<RectTransform>(); }

// A quad wound so its face points along `normal`.
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  // Indices count from the vertices already there, so quads can be appended one after another.
  // Corners aren't shared between quads, which lets each keep its own flat normal.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (const glm::vec3& p : {a, b, c, d}) m.vertices.push_back({p, normal, {0.0f, 0.0f}});
  // Corners must run round the edge of the quad, in either direction. If the winding they give
  // disagrees with the normal, the triangles are reversed: ringSlab's front quads wind towards +z
  // but ask for −z, so they take the flipped order.
  const bool flip = glm::dot(glm::cross(b - a, c - a), normal) < 0.0f;
  const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  const uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
  for (uint32_t i : flip ? flipped : order) m.indices.push_back(base + i);
}

// A slab of a ring around +y, spanning ±halfDegrees, facing the camera (−z).
MeshData ringSlab(float inner, float outer, float halfDegrees, float depth, int steps) {
  MeshData m;
  const float front = -depth * 0.5f, back = depth * 0.5f;
  // Zero degrees points along +y and positive angles turn towards −x, the same sense as a rotation
  // about z, so mesh angles and the segments' Euler angles agree.
  auto dir = [](float deg) {
    const float r = glm::radians(deg);
    return glm::vec3(-std::sin(r), std::cos(r), 0.0f);
  };
  for (int k = 0; k < steps; ++k) {
    const float a0 = -halfDegrees + 2.0f * halfDegrees * static_cast<float>(k) / static_cast<float>(steps);
    const float a1 =
        -halfDegrees + 2.0f * halfDegrees * static_cast<float>(k + 1) / static_cast<float>(steps);
    const glm::vec3 d0 = dir(a0), d1 = dir(a1);
    const glm::vec3 z0(0, 0, front), z1(0, 0, back);
    // Front, outer wall and inner wall of one slice. No back face is made, so the slab is open
    // from behind. With an inner radius of 0, as for the bezel, the inner wall shrinks to nothing
    // and the front becomes a wedge.
    addQuad(m, d0 * inner + z0, d0 * outer + z0, d1 * outer + z0, d1 * inner + z0, {0, 0, -1});
    const glm::vec3 outN = glm::normalize(dir((a0 + a1) * 0.5f));
    addQuad(m, d0 * outer + z0, d0 * outer + z1, d1 * outer + z1, d1 * outer + z0, outN);
    addQuad(m, d0 * inner + z0, d1 * inner + z0, d1 * inner + z1, d0 * inner + z1, -outN);
  }
  const glm::vec3 z0(0, 0, front), z1(0, 0, back);
  const glm::vec3 l = dir(-halfDegrees), r = dir(halfDegrees);
  addQuad(m, l * inner + z0, l * outer + z0, l * outer + z1, l * inner + z1,
          glm::normalize(glm::cross(glm::vec3(0, 0, 1), l)));
  addQuad(m, r * inner + z0, r * outer + z0, r * outer + z1, r * inner + z1,
          glm::normalize(glm::cross(r, glm::vec3(0, 0, 1))));
  return m;
}

std::shared_ptr<Material> lit(glm::vec4 colour) { return Material::create({.color = colour}); }

// Mesh and material arrive by value and are moved on, so a caller may pass the same mesh for
// several parts and keep its own share.
MeshRenderer& solid(World& world, const char* name, Object* parent, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> mat, glm::vec3 pos = glm::vec3(0.0f)) {
  Object& o = world.createObject(name, parent);
  o.transform().setLocalPosition(pos);
  return o.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
}

// A white card with a bold caption, the way every gauge of the game sits on screen.
Object& card(World& world, const char* name, Object& parent, float y, float height, const char* caption) {
  Object& root = makeElement(world, name, parent, at({0, y}, {900, height})).object();
  makeImage(world, "Shadow", root, at({0, -10}, {900, height}),
            {.colour = palette::kShadow, .cornerRadius = 48});
  makeImage(world, "Card", root, at({0, 0}, {900, height}), {.colour = palette::kPanel, .cornerRadius = 48});
  // The caption's centre lies 60 below the card's top edge: y is 105 for a height of 330.
  makeLabel(world, "Caption", root, at({0, height * 0.5f - 60.0f}, {860, 80}),
            {.text = caption, .fontSize = 52, .colour = palette::kNavy, .bold = true});
  return root;
}

// A gauge track: dark rounded rim with the pointer range inside it.
void track(World& world, Object& parent) {
  makeImage(world, "Rim", parent, at({0, -6}, {800, 128}),
            {.colour = palette::shade(palette::kNavy, 0.7f), .cornerRadius = 64});
  makeImage(world, "Track", parent, at({0, 0}, {800, 128}), {.colour = palette::kNavy, .cornerRadius = 64});
}

RectTransform& pointerOn(World& world, Object& parent) {
  // The shadow is the root of the pointer, with body and core as its children, so moving the
  // returned rect moves all three.
  Image& shadow = makeImage(world, "Pointer", parent, at({0, 0}, {44, 176}),
                            {.colour = palette::kShadow, .cornerRadius = 22});
  makeImage(world, "Body", shadow.object(), at({0, 4}, {40, 176}),
            {.colour = palette::kWhite, .cornerRadius = 20});
  makeImage(world, "Core", shadow.object(), at({0, 4}, {16, 148}),
            {.colour = palette::kInk, .cornerRadius = 8});
  return rectOf(shadow);
}

Button& pill(World& world, const char* name, Object& parent, glm::vec2 pos, glm::vec4 colour,
             const char* text) {
  // The shadow is a sibling of the button, not its child; moving or hiding the button alone would
  // leave it behind.
  makeImage(world, "ButtonShadow", parent, at(pos + glm::vec2(0, -12), {240, 140}),
            {.colour = palette::shade(colour, 0.7f), .cornerRadius = 70});
  return makeButton(world, name, parent, at(pos, {240, 140}), {.colour = colour, .cornerRadius = 70},
                    {.text = text,
                     .fontSize = 54,
                     .colour = palette::kWhite,
                     .bold = true,
                     .outlineColour = palette::shade(colour, 0.6f),
                     .outlineWidth = 3});
}

HoldBar& buildHoldBar(World& world, Object& hud, float y) {
  Object& c = card(world, "HoldBarCard", hud, y, 330, "HOLD to keep it in the green");
  RectTransform& root = makeElement(world, "HoldBar", c, at({0, -40}, {820, 200}));
  OpacityGroup& group = root.object().addComponent<OpacityGroup>();
  RectTransform& body = makeElement(world, "Body", root.object(), at({0, 0}, {820, 200}));
  track(world, body.object());
  // The bands are stacked widest first, so each narrower one covers the middle of the last: green
  // shows to 100 from the centre, yellow from there to 220 and red to 380.
  makeImage(world, "Red", body.object(), at({0, 0}, {760, 88}),
            {.colour = palette::kRed, .cornerRadius = 44});
  makeImage(world, "Yellow", body.object(), at({0, 0}, {440, 88}), {.colour = palette::kYellow});
  Image& green = makeImage(world, "Green", body.object(), at({0, 0}, {200, 88}), {.colour = palette::kGreen});
  makeImage(world, "Shine", body.object(), at({0, 26}, {720, 14}),
            {.colour = palette::hex(0xFFFFFF, 0.25f), .cornerRadius = 7});
  HoldBar& hold = root.object().addComponent<HoldBar>();
  hold.pointer = &pointerOn(world, body.object());
  hold.greenImage = &rectOf(green);
  hold.canvasGroup = &group;
  hold.parentRect = &body;
  hold.isStarted = true;
  return hold;
}

TabBar& buildTabBar(World& world, Object& hud, float y) {
  Object& c = card(world, "TabBarCard", hud, y, 330, "TAP when the pointer is on green");
  RectTransform& root = makeElement(world, "TabBar", c, at({0, -40}, {820, 200}));
  OpacityGroup& group = root.object().addComponent<OpacityGroup>();
  // The gauge scales this body and fades the group on its parent, so the card and its caption stay
  // put while the bar closes and reopens.
  RectTransform& body = makeElement(world, "Body", root.object(), at({0, 0}, {820, 200}));
  track(world, body.object());
  TabBar& tab = root.object().addComponent<TabBar>();
  const glm::vec4 colours[5] = {palette::kRed, palette::kYellow, palette::kGreen, palette::kYellow,
                                palette::kRed};
  for (int i = 0; i < 5; ++i) {
    // Centres fall at −296, −148, 0, 148 and 296; pads 140 wide leave gaps of 8. The pointer's
    // default range of ±300 thus just passes the centres of the outer pads.
    const float x = -296.0f + 148.0f * static_cast<float>(i);
    Image& pad = makeImage(world, "Pad", body.object(), at({x, 0}, {140, 88}),
                           {.colour = colours[i], .cornerRadius = 22});
    tab.pads.emplace_back(&rectOf(pad));
    // The gauge tests the pointer against this rect's current place, so the hit zone follows the
    // green pad through a shuffle. Pads and pointer share one parent, which keeps their local x
    // values comparable.
    if (i == 2) tab.greenImage = &rectOf(pad);
  }
  tab.pointer = &pointerOn(world, body.object());
  tab.canvasGroup = &group;
  tab.parentRect = &body;
  tab.randomPads = true;
  return tab;
}

// A dial: bezel, face, tagged segments with zone colliders, a needle with its zone reader, and a hub.
struct Dial {
  // Plain pointers to objects the world created; the struct just carries them from buildDial to
  // the function that adds the gauge.
  Object* root = nullptr;
  Object* needle = nullptr;
  std::vector<Ref<MeshRenderer>> segments;
  std::shared_ptr<Material> red, yellow, green;
};

// greenReach: segments this far from the middle one start green.
Dial buildDial(World& world, const char* name, glm::vec3 pivot, int greenReach, glm::vec4 needleColour) {
  Dial dial;
  Object& root = world.createObject(name);
  dial.root = &root;
  root.transform().setPosition(pivot);
  // Half the ring's spread, 22.5°. The bezel goes 5° further and the face 2.5° further on each
  // side. Their front faces lie at z 0.10 and 0.05, behind the segments' front at −0.15, so the
  // layers don't fight for the same depth.
  const float half = kSegmentDegrees * kSegments * 0.5f;
  solid(world, "Bezel", &root, Mesh::create(ringSlab(0.0f, kOuterRadius + 0.28f, half + 5.0f, 0.3f, 24)),
        lit(palette::kNavy), {0, 0, 0.25f});
  solid(world, "Face", &root, Mesh::create(ringSlab(0.7f, kInnerRadius - 0.12f, half + 2.5f, 0.2f, 24)),
        lit(palette::kLightGrey), {0, 0, 0.15f});

  dial.red = lit(palette::kRed);
  dial.yellow = lit(palette::kYellow);
  dial.green = lit(palette::kGreen);
  // One mesh serves the whole ring. It spans 4.3° of each 5° step, which leaves a visible gap of
  // 0.7° between neighbours.
  auto segmentMesh =
      Mesh::create(ringSlab(kInnerRadius, kOuterRadius, kSegmentDegrees * 0.5f - 0.35f, 0.3f, 3));
  for (int i = 0; i < kSegments; ++i) {
    // With greenReach 1, segments 3 to 5 are green, 0 and 8 red, and the rest yellow. Green is
    // tested first, so a reach of 4 would leave no red. Tag and material come from the same two
    // flags and therefore agree at the start.
    const int fromMiddle = std::abs(i - kSegments / 2);
    const bool isGreen = fromMiddle <= greenReach, isRed = fromMiddle == kSegments / 2;
    Object& seg = world.createObject("Segment" + std::to_string(i), &root);
    seg.setTag(isGreen ? "green" : (isRed ? "red" : "yellow"));
    // Segment 0 sits at +20°, towards −x, segment 4 at 0° and segment 8 at −20°.
    seg.transform().setLocalEulerAngles({0, 0, half - kSegmentDegrees * (static_cast<float>(i) + 0.5f)});
    dial.segments.emplace_back(&seg.addComponent<MeshRenderer>(
        segmentMesh, isGreen ? dial.green : (isRed ? dial.red : dial.yellow)));
    // Zone boxes narrower than their segments leave gaps wider than the contact tolerance.
    BoxCollider& zone = seg.addComponent<BoxCollider>();
    const float mid = (kInnerRadius + kOuterRadius) * 0.5f;
    // At the middle radius of 2.45 a box is about 0.128 wide against a segment step of about
    // 0.214, leaving a gap near 0.086. The needle's reader sphere is 0.06 across and fits in that
    // gap; wider boxes or a bigger sphere could let it touch two zones at once.
    zone.setSize(
        {1.2f * mid * std::tan(glm::radians(kSegmentDegrees * 0.5f)), kOuterRadius - kInnerRadius, 0.3f});
    zone.setCenter({0, mid, 0});
  }

  Object& needle = world.createObject("Needle", &root);
  dial.needle = &needle;
  needle.transform().setLocalPosition({0, 0, -0.3f});
  auto box = Mesh::create(meshgen::roundedBox({1, 1, 1}, 0.3f, 3));
  // Raising the shaft by half its length puts its base on the needle's origin, so turning the
  // needle object swings it about the dial's pivot.
  MeshRenderer& shaft = solid(world, "Shaft", &needle, box, lit(needleColour), {0, kNeedleLength * 0.5f, 0});
  shaft.transform().setLocalScale({0.16f, kNeedleLength, 0.12f});
  MeshRenderer& tip =
      solid(world, "Tip", &needle, box, lit(palette::kWhite), {0, kNeedleLength - 0.35f, -0.07f});
  tip.transform().setLocalScale({0.09f, 0.6f, 0.05f});
  needle.addComponent<Rigidbody>().setIsKinematic(true);  // static zones pair only with a body
  SphereCollider& reader = needle.addComponent<SphereCollider>();
  reader.setIsTrigger(true);
  reader.setRadius(0.03f);
  // The +0.3 in z cancels the needle's own −0.3, which puts the sphere in the plane of the zone
  // boxes, and y is the same middle radius. Move the needle in depth and this offset must change
  // with it.
  reader.setCenter({0, (kInnerRadius + kOuterRadius) * 0.5f, 0.3f});
  needle.addComponent<Meter3DIndicator>();

  auto disc = Mesh::create(meshgen::cylinder(0.5f, 1.0f, 32));
  MeshRenderer& hub = solid(world, "Hub", &root, disc, lit(palette::kNavy), {0, 0, -0.45f});
  // The disc's axis is y until this turn lays it along z, so the y scale is the thickness seen in
  // depth. The cap's front ends up 0.06 nearer the camera than the hub's.
  hub.transform().setLocalEulerAngles({90, 0, 0});
  hub.transform().setLocalScale({1.1f, 0.2f, 1.1f});
  MeshRenderer& cap = solid(world, "HubCap", &root, disc, lit(palette::kWhite), {0, 0, -0.56f});
  cap.transform().setLocalEulerAngles({90, 0, 0});
  cap.transform().setLocalScale({0.45f, 0.1f, 0.45f});
  return dial;
}

HoldBar3D& buildMeter(World& world) {
  Dial dial = buildDial(world, "HoldMeter3D", kMeterPivot, 1, palette::kInk);
  HoldBar3D& hold = dial.root->addComponent<HoldBar3D>();
  hold.pointer = dial.needle;
  hold.renderers = dial.segments;
  // These are the very materials the segments were built with, not copies of the same colour.
  hold.greenMat = dial.green;
  hold.redMat = dial.red;
  hold.yellowMAt = dial.yellow;
  hold.speed = 24.0f;
  hold.holeRangeLimit = 21.0f;  // the needle stops in the middle of the outer red segments
  hold.isStarted = true;
  return hold;
}

TabBar3D& buildTapGauge(World& world) {
  Dial dial = buildDial(world, "TapGauge3D", kTapGaugePivot, 1, palette::kPurple);
  Object& text = world.createObject("ScoreEffect", dial.root);
  // Above the bezel's rim at 3.28, and a child of the dial, so the score shrinks and grows with
  // the gauge.
  text.transform().setLocalPosition({0, kOuterRadius + 0.65f, -0.6f});
  TextMesh3D& score = text.addComponent<TextMesh3D>();
  score.setCharacterSize(0.45f);
  score.setColor(palette::kNavy);
  // Hidden until ActivateTextEffect switches it on; HideScoreLater switches it off again.
  text.setActive(false);
  TabBar3D& tab = dial.root->addComponent<TabBar3D>();
  tab.movingPin = dial.needle;
  tab.meter3DIndicator = dial.needle->getComponent<Meter3DIndicator>();
  tab.scoreEffect = &score;
  return tab;
}

}  // namespace

void buildControlsShowcase(World& world, Scene&) {
  Object& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({0, 0, -20});  // far and narrow: little parallax between the dials
  Camera& cam = camera.addComponent<Camera>();
  cam.setFieldOfView(31.5f);
  cam.setBackgroundColor(palette::kBackground);
  Object& sun = world.createObject("Light");
  sun.transform().setEulerAngles({30, 20, 0});
  sun.addComponent<Light>().setIntensity(0.55f);

  HoldBar3D& meter = buildMeter(world);
  TabBar3D& tapGauge = buildTapGauge(world);

  Canvas& hud = makeCanvas(world, "ControlsCanvas");
  Object& root = hud.object();
  makeLabel(world, "Title", root, at({0, 860}, {1000, 120}),
            {.text = "Gauges",
             .fontSize = 96,
             .colour = palette::kWhite,
             .bold = true,
             .outlineColour = palette::kNavy,
             .outlineWidth = 6,
             .shadowOffset = {0, -6}});
  HoldBar& holdBar = buildHoldBar(world, root, 600);
  TabBar& tapBar = buildTabBar(world, root, 230);

  // The level value the hold gauges drive, as a fill under the title.
  makeImage(world, "SpeedBack", root, at({0, 770}, {600, 36}),
            {.colour = palette::shade(palette::kNavy, 0.8f), .cornerRadius = 18});
  // Six units narrower than its backing at either end, so a rim shows even at full. The controller
  // sets the filled share each frame.
  Image& speedFill =
      makeImage(world, "SpeedFill", root, at({0, 770}, {588, 26}),
                {.colour = palette::kLime, .cornerRadius = 13, .fillMethod = FillMethod::Horizontal});
  Label& verdict = makeLabel(world, "TapVerdict", root, at({0, 96}, {600, 56}),
                             {.text = "",
                              .fontSize = 44,
                              .colour = palette::kGreen,
                              .bold = true,
                              .outlineColour = palette::kNavy,
                              .outlineWidth = 4});
  // Placed under the hold meter. The needle is built pointing at the green middle segment, so this
  // text fits until the controller's first update replaces it.
  Label& readout = makeLabel(world, "NeedleZone", root, at({-265, -20}, {400, 64}),
                             {.text = "GREEN",
                              .fontSize = 50,
                              .colour = palette::kGreen,
                              .bold = true,
                              .outlineColour = palette::kNavy,
                              .outlineWidth = 4});

  Object& level = world.createObject("ControlsShowcase_LevelManager");
  ControlsShowcaseLevel& controller = level.addComponent<ControlsShowcaseLevel>();
  controller.speedFill = &speedFill;
  controller.tapVerdict = &verdict;
  controller.needleReadout = &readout;
  // The readout follows the hold meter's needle; the tap gauge has an indicator of its own.
  controller.needle = meter.pointer->getComponent<Meter3DIndicator>();
  controller.tapBar = &tapBar;

  Button& holdButton = pill(world, "HoldBarButton", root, {-390, -840}, palette::kBlue, "HOLD");
  Button& tapButton = pill(world, "TapButton", root, {-130, -840}, palette::kOrange, "TAP");
  Button& meterButton = pill(world, "MeterButton", root, {130, -840}, palette::kNavy, "HOLD");
  Button& tap3DButton = pill(world, "TapGaugeButton", root, {390, -840}, palette::kPurple, "TAP");
  // Press and release are bound separately because a hold gauge needs both ends of the touch. The
  // tap buttons also use onDown, so a hit is judged at the moment of the press, not when the
  // finger lifts.
  holdButton.onDown().addListener([&holdBar] {
    holdBar.StopMovingBar();
    holdBar.OnPointerClicked();
  });
  holdButton.onUp().addListener([&holdBar] { holdBar.OnPointerRelease(); });
  // Goes through the controller, not straight to the bar, so that the tap is ignored outside play
  // and its verdict is shown.
  tapButton.onDown().addListener([&controller] { controller.Tap(); });
  meterButton.onDown().addListener([&meter] {
    meter.StopMovingBar();
    meter.OnPointerClicked();
  });
  meterButton.onUp().addListener([&meter] { meter.OnPointerRelease(); });
  // A miss shows no score. On a hit the swing has already been stopped when the text is set.
  tap3DButton.onDown().addListener([&tapGauge] {
    if (tapGauge.OnPointerClicked()) tapGauge.ActivateTextEffect(50);
  });
}
