/*
 * Builds the spy-listener level in code: camera, sky, street, a building of twelve apartments, the
 * listening device and the feedback effects, and last the level manager wired to them. The helpers
 * create their objects in the world and return just what the manager needs, so they run before its
 * fields are filled. The two murmur clips are synthesised here, and the manager receives both.
 * Apartments and device sit on layers of their own, which reach the manager as bit masks.
 */
#include "minigames/SpyListener_LevelManager/SpyListenerScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/EmojiParticles_Manager.h"
#include "core/MyObjectPool.h"
#include "minigames/SpyListener_LevelManager/BuildingListnerBlock.h"
#include "minigames/SpyListener_LevelManager/MovingCloud.h"
#include "minigames/SpyListener_LevelManager/SpyListener_LevelManager.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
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

using namespace platform;
using namespace scenekit;
using namespace spylistenerscene;

namespace {

constexpr float kPi = 3.14159265f;
// The windows: three columns, four floors; the device's drag range reaches a little past the facade.
constexpr float kColumnX[] = {-0.95f, 0.0f, 0.95f};
// Floors are 1.2 apart; the ledges in buildBuilding are placed by hand to match, so change both
// together.
constexpr float kFloorY[] = {-3.35f, -4.55f, -5.75f, -6.95f};
constexpr float kFacadeZ = 0.0f;
constexpr glm::vec3 kDeviceRest{0.0f, -8.1f, 0.85f};  // close to the wall: it hears what it covers

// One second of sound that loops without a seam: a murmuring voice behind a wall, or the same murmur
// with a tense pulse under it.
ClipPtr listeningClip(const char* name, bool suspicious) {
  // The sample count equals the rate, which makes the clip one second long. Every sine below has a
  // whole number of hertz and so ends on a full cycle; a frequency such as 180.5 would click at
  // the loop point.
  constexpr int kRate = 48000;
  std::vector<float> samples(kRate);
  for (int i = 0; i < kRate; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The product of the two sines stays within -1..1, so this envelope stays within 0..1 and
    // swells and fades the voice without flipping its sign.
    const float syllables = 0.5f + 0.5f * std::sin(2.0f * kPi * 5.0f * t) * std::sin(2.0f * kPi * 2.0f * t);
    float s =
        0.18f * syllables * (std::sin(2.0f * kPi * 180.0f * t) + 0.5f * std::sin(2.0f * kPi * 360.0f * t));
    if (suspicious) {
      // Each beep fills the first 0.12 of a quarter second, which is 0.03 s.
      const float pulse = std::fmod(t * 4.0f, 1.0f) < 0.12f ? 1.0f : 0.0f;  // four beeps a second
      // The murmur peaks below 0.18 * 1.5 = 0.27, so the sum stays under 0.6 * 0.27 + 0.25 + 0.2 =
      // 0.61 and cannot clip at full scale.
      s = 0.6f * s + 0.25f * pulse * std::sin(2.0f * kPi * 880.0f * t) +
          0.2f * std::sin(2.0f * kPi * 55.0f * t);
    }
    samples[static_cast<size_t>(i)] = s;
  }
  return std::make_shared<const AudioClip>(name, kRate, 1, std::move(samples));
}

// Synthesised on the first call and kept for the life of the program, so a rebuilt scene reuses
// the same samples.
const ClipPtr& calmClip() {
  static const ClipPtr clip = listeningClip("spy_chatter", false);
  return clip;
}

// The clip must carry kSuspiciousClip as its name, because SpyListenerBot recognises the sound by
// comparing names.
const ClipPtr& suspiciousClip() {
  static const ClipPtr clip = listeningClip(kSuspiciousClip, true);
  return clip;
}

Camera& buildCamera(World& world) {
  // The sun from the upper left, behind the camera. Wide enough that the roof clears the HUD and the
  // van's roof shows above the bottom banner.
  return buildLevelCamera(world, {.position = {0.0f, -4.95f, 10.8f},
                                  .lookAt = {0.0f, -4.95f, 0.0f},
                                  .fieldOfView = 54.0f,
                                  .background = palette::kBackground,
                                  .shake = false,
                                  .sunEuler = {30.0f, 160.0f, 0.0f}});
}

void buildSky(World& world) {
  Object& sky = world.createObject("Sky");
  MovingCloud& drift = sky.addComponent<MovingCloud>();
  // Replaces the component's short default range. A cloud placed at x -2.6 begins at (-2.6 + 3.6)
  // / 7.2, about 0.14 of its drift, so the starting places below need to lie within this range.
  drift.movingXRange = {-3.6f, 3.6f};
  auto white = lit(palette::kWhite);
  auto puff = Mesh::create(meshgen::sphere(0.5f, 16, 10));
  const struct {
    float x, y, z, size;
  } kClouds[] = {{-2.6f, -1.55f, -2.0f, 1.0f}, {0.4f, -1.15f, -3.0f, 0.8f}, {2.2f, -1.9f, -2.5f, 1.15f}};
  for (const auto& c : kClouds) {
    // A child of the sky, since MovingCloud reads and writes local x; the puffs hang from the
    // cloud and move along with it.
    Object& cloud = world.createObject("Cloud", &sky);
    cloud.transform().setLocalPosition({c.x, c.y, c.z});
    cloud.transform().setLocalScale(glm::vec3(c.size));
    part(world, "Puff", &cloud, puff, white, {0.0f, 0.0f, 0.0f})
        .transform()
        .setLocalScale({1.3f, 0.7f, 0.6f});
    part(world, "Puff", &cloud, puff, white, {-0.45f, -0.1f, 0.0f})
        .transform()
        .setLocalScale({0.8f, 0.5f, 0.5f});
    part(world, "Puff", &cloud, puff, white, {0.5f, -0.12f, 0.0f})
        .transform()
        .setLocalScale({0.7f, 0.45f, 0.5f});
    drift.clouds.push_back(&cloud);
  }
}

// The street in front of the building and, in the foreground, the roof of the stakeout van the
// device rests on.
void buildStreet(World& world) {
  Object& street = world.createObject("Street");
  part(world, "Pavement", &street, meshgen::cube({8.0f, 0.25f, 0.6f}), lit(palette::kLightGrey),
       {0.0f, -7.92f, 0.0f});
  part(world, "Road", &street, meshgen::cube({8.0f, 0.2f, 0.5f}), lit(palette::hex(0x4A4E69)),
       {0.0f, -8.0f, 0.85f});
  auto bush = Mesh::create(meshgen::sphere(0.5f, 16, 10));
  auto green = lit(palette::shade(palette::kGreen, 0.8f));
  for (float x : {-2.15f, -1.8f, 1.85f, 2.2f})
    part(world, "Bush", &street, bush, green, {x, -7.55f, 0.2f})
        .transform()
        .setLocalScale({0.5f, 0.5f, 0.4f});

  Object& van = world.createObject("StakeoutVan");
  van.transform().setPosition({0.0f, -9.45f, 1.7f});
  part(world, "Body", &van, meshgen::roundedBox({6.0f, 1.6f, 1.2f}, 0.25f), lit(palette::kWhite),
       {0.0f, 0.0f, 0.0f});
  part(world, "RoofHatch", &van, meshgen::roundedBox({1.6f, 0.1f, 0.8f}, 0.04f), lit(palette::kLightGrey),
       {0.0f, 0.82f, -0.1f});
  // Slightly wider and deeper than the body, so its faces stand 0.01 proud and do not flicker
  // against the body's.
  part(world, "Stripe", &van, meshgen::cube({6.02f, 0.12f, 1.22f}), lit(palette::kPolice),
       {0.0f, 0.35f, 0.0f});
  for (float x : {-1.3f, 1.3f})  // inside the level arrows
    part(world, "Beacon", &van, meshgen::sphere(0.12f), unlit(x < 0 ? palette::kRed : palette::kBlue),
         {x, 0.86f, -0.2f});
}

// Makes one window with its collider, decoration and hidden mark. The meshes and frame material
// come from the caller and are shared by the whole building. isBad keeps its default of false, so
// no apartment is marked as the criminal's here.
BuildingListnerBlock& buildApartment(World& world, Object& building, int column, int floor,
                                     const std::shared_ptr<Mesh>& frameMesh,
                                     const std::shared_ptr<Mesh>& glassMesh,
                                     const std::shared_ptr<Material>& frame) {
  static const glm::vec4 kCurtains[] = {palette::kRed, palette::kYellow, palette::kGreen, palette::kPink,
                                        palette::kSky, palette::kOrange, palette::kPurple};
  // Numbers the flats row by row from 0 to 11: floor 2, column 1 gives 7, which wraps round to the
  // first of the seven curtain colours.
  const int n = floor * 3 + column;
  Object& flat = world.createObject("Apartment", &building);
  flat.setTag(kApartmentTag);
  flat.setLayer(kApartmentLayer);
  flat.transform().setPosition({kColumnX[column], kFloorY[floor], kFacadeZ});
  BoxCollider& box = flat.addComponent<BoxCollider>();
  // Columns are 0.95 apart and floors 1.2, which leaves gaps of 0.15 and 0.25 between boxes;
  // larger boxes would close the quiet strips and in the end overlap.
  box.setSize({0.8f, 0.95f, 0.3f});  // the frame: the wall between windows is quiet

  // The layers are stacked by depth: the frame ends at z 0.06, the glass fills 0.06 to 0.08 and
  // the curtains 0.08 to 0.10. Thickening one means moving those in front of it.
  part(world, "Frame", &flat, frameMesh, frame, {0.0f, 0.0f, 0.03f});
  // As n % 3 is the column, the remainder is 0 just for column 0: that column is dark on each
  // floor and the other two are lit.
  const bool lightOn = (n * 5) % 3 != 0;  // a mix of lit and dark rooms
  part(world, "Glass", &flat, glassMesh,
       unlit(lightOn ? palette::hex(0xFFE8A3) : palette::shade(palette::kNavy, 1.2f)), {0.0f, 0.0f, 0.07f});
  auto curtain = lit(kCurtains[n % 7]);
  for (float side : {-1.0f, 1.0f})
    part(world, "Curtain", &flat, meshgen::cube({0.16f, 0.62f, 0.02f}), curtain,
         {side * 0.23f, 0.02f, 0.09f});
  part(world, "Sill", &flat, meshgen::cube({0.84f, 0.07f, 0.16f}), frame, {0.0f, -0.42f, 0.1f});

  Object& markObject = world.createObject("Mark", &flat);
  markObject.transform().setLocalPosition({0.0f, 0.0f, 0.2f});
  markObject.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // face the camera on the +z side
  // Scales the icon to 0.55 wide whatever its own size: a sprite 2.2 wide would get 0.25. The
  // measure is taken from Check, and a Cross swapped in later keeps the same scale.
  markObject.transform().setLocalScale(glm::vec3(0.55f / iconSprite(Icon::Check).worldSize().x));
  SpriteRenderer& mark = markObject.addComponent<SpriteRenderer>(iconSprite(Icon::Check));
  mark.setSortingOrder(10);
  // TouchPressed sets the right sprite before it activates this object, so the placeholder Check
  // is not seen early.
  markObject.setActive(false);

  BuildingListnerBlock& block = flat.addComponent<BuildingListnerBlock>();
  block.goodSprite = iconSprite(Icon::Check);
  block.BadSprite = iconSprite(Icon::Cross);
  block.progressImage = &mark;
  return block;
}

std::vector<Ref<BuildingListnerBlock>> buildBuilding(World& world) {
  Object& building = world.createObject("Building");
  // The cube is 0.6 deep and centred at z -0.3, which puts its front face at z 0, the kFacadeZ the
  // windows are placed on.
  part(world, "Facade", &building, meshgen::cube({3.4f, 5.6f, 0.6f}), lit(palette::hex(0xD9825B)),
       {0.0f, -5.05f, -0.3f});
  part(world, "Cornice", &building, meshgen::cube({3.6f, 0.22f, 0.8f}), lit(palette::hex(0x9C4F3A)),
       {0.0f, -2.2f, -0.25f});
  // Each ledge lies midway between two floors: (-3.35 - 4.55) / 2 = -3.95.
  for (float y : {-3.95f, -5.15f, -6.35f})
    part(world, "Ledge", &building, meshgen::cube({3.4f, 0.06f, 0.1f}), lit(palette::hex(0xB86A4B)),
         {0.0f, y, 0.02f});
  part(world, "Door", &building, meshgen::cube({0.6f, 0.05f, 0.05f}), lit(palette::kCream),
       {0.0f, -7.6f, 0.05f});
  part(world, "Antenna", &building, meshgen::cylinder(0.02f, 0.5f), lit(palette::kDark),
       {1.2f, -1.85f, -0.3f});

  auto frameMesh = Mesh::create(meshgen::cube({0.78f, 0.9f, 0.06f}));
  auto glassMesh = Mesh::create(meshgen::cube({0.64f, 0.74f, 0.02f}));
  auto frame = lit(palette::kCream);
  std::vector<Ref<BuildingListnerBlock>> blocks;
  // Pushed floor by floor, so a block's index in the list equals the n of buildApartment: floor 1,
  // column 2 is entry 5.
  for (int floor = 0; floor < 4; ++floor)
    for (int column = 0; column < 3; ++column)
      blocks.emplace_back(&buildApartment(world, building, column, floor, frameMesh, glassMesh, frame));
  return blocks;
}

// Carries plain pointers from buildDevice to the manager's wiring; the objects belong to the
// world.
struct Device {
  Object* object;
  Object* rayCastPos;
  AudioSource* speaker;
};

// A parabolic listening dish on a grip. Its dish opens along local -x: lying on the pavement it points
// down the street; picked up it turns to face the building.
Device buildDevice(World& world) {
  Object& device = world.createObject(kDevice);
  device.setLayer(kListenerLayer);
  device.transform().setPosition(kDeviceRest);
  device.transform().setEulerAngles({0.0f, -55.0f, 0.0f});  // at rest it shows its dish to the player
  // The scale also stretches child offsets: the ear's -0.1 along x becomes -0.135 in world units.
  device.transform().setLocalScale(glm::vec3(1.35f));
  BoxCollider& box = device.addComponent<BoxCollider>();
  box.setSize({0.75f, 0.75f, 0.75f});  // a generous grip for a finger

  auto dishWhite = lit(palette::kLightGrey);
  auto ink = lit(palette::kDark);
  // The quarter turn about z lays the cylinder's axis along local x, the way the dish opens; the
  // rim and the mic take the same turn to stay on that axis.
  part(world, "Dish", &device, meshgen::cylinder(0.34f, 0.05f, 32), dishWhite, {-0.08f, 0.05f, 0.0f},
       {0.0f, 0.0f, 90.0f});
  part(world, "Rim", &device, meshgen::torus(0.34f, 0.03f, 32, 8), lit(palette::kPolice),
       {-0.1f, 0.05f, 0.0f}, {0.0f, 0.0f, 90.0f});
  part(world, "Mic", &device, meshgen::cylinder(0.03f, 0.34f), ink, {-0.2f, 0.05f, 0.0f},
       {0.0f, 0.0f, 90.0f});
  part(world, "MicTip", &device, meshgen::sphere(0.06f), lit(palette::kRed), {-0.38f, 0.05f, 0.0f});
  part(world, "Grip", &device, meshgen::roundedBox({0.12f, 0.3f, 0.12f}, 0.04f), ink, {0.06f, -0.2f, 0.0f});
  part(world, "Headset", &device, meshgen::torus(0.12f, 0.025f, 24, 8), ink, {0.12f, 0.05f, 0.0f},
       {90.0f, 0.0f, 0.0f});

  // An empty marker in the dish that follows the device as it moves and turns; the level receives
  // it as rayCastPos.
  Object& ear = world.createObject("RayCastPos", &device);
  ear.transform().setLocalPosition({-0.1f, 0.05f, 0.0f});

  Object& speakerObject = world.createObject(kSpeaker, &device);
  // Starts on the calm clip, so nothing sounds suspicious before the device has been moved.
  AudioSource& speaker = speakerObject.addComponent<AudioSource>(
      AudioSourceDef{.clip = calmClip(), .volume = 0.8f, .loop = true});
  return {&device, &ear, &speaker};
}

void buildFeedback(World& world) {
  Object& poolObject = world.createObject("ObjectPool");
  Object& templates = world.createObject("PoolTemplates");
  // The inactive parent keeps the template effects themselves out of the visible scene.
  templates.setActive(false);
  Object& found = effectTemplate(world, templates, "FoundSparks", particlePresets::sparks());
  // The tag has to be the one TouchPressed asks for, or a right accusation finds no sparks.
  poolObject.addComponent<MyObjectPool>().pools = {{BuildingListnerBlock::kFoundPoolTag, &found, 2}};
  Canvas& canvas = makeCanvas(world, "SpyCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
}

}  // namespace

void buildSpyListenerScene(World& world, Scene&) {
  Camera& camera = buildCamera(world);
  buildSky(world);
  buildStreet(world);
  std::vector<Ref<BuildingListnerBlock>> apartments = buildBuilding(world);
  Device device = buildDevice(world);
  buildFeedback(world);

  SpyListener_LevelManager& level =
      world.createObject("SpyListener_LevelManager").addComponent<SpyListener_LevelManager>();
  level.spyListnerObject = device.object;
  level.rayCastPos = device.rayCastPos;
  // Layer numbers become bit masks here: layer 3, say, would give 8. Passing the bare number would
  // select other layers.
  level.targetLayer = 1u << kApartmentLayer;
  level.listnerLayer = 1u << kListenerLayer;
  // Moved, not copied: apartments must not be used below this line.
  level.buildingListnerBlocks = std::move(apartments);
  // Must keep enclosing the window centres, x -0.95 to 0.95 and y -6.95 to -3.35, or some flats
  // could not be listened to.
  level.xyRange = {-2.0f, 2.0f, -7.3f, -2.2f};  // the whole front and a little past its sides and roof
  level.audioSource = device.speaker;
  level.goodClip = calmClip();
  level.badClip = suspiciousClip();
  level.mainCamera = &camera;
  // Comes after the device, layers, range and clips are assigned, so that whatever it reads of
  // them is already in place.
  level.ConnectListner();
  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  // Created without a parent, so this is a world position, one unit in front of the facade.
  confetti.transform().setPosition({0.0f, -4.0f, 1.0f});
  level.endParticles = &confetti;
}
