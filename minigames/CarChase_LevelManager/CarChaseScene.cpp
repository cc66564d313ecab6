/*
 * Assembles the chase level from code: camera, scrolling road, the two cars, effects, sound and
 * finally the level controller. The road is a chain of sections handed to ChaseEnvironmentMover,
 * while the cars stay near the origin and move within their own bands. Components are linked as
 * they are made, so each object has to exist before the one that refers to it, which is why the
 * controller comes last. The ram depends on the physics setup of both cars and on the criminal's
 * tag.
 */
#include "minigames/CarChase_LevelManager/CarChaseScene.h"

#include <memory>
#include <string>

#include "minigames/CarChase_LevelManager/CarChaseEnemy.h"
#include "minigames/CarChase_LevelManager/CarChasePolice.h"
#include "minigames/CarChase_LevelManager/CarChase_LevelManager.h"
#include "minigames/CarChase_LevelManager/ChaseEnvironmentMover.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "minigames/kit/ToyCar.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthClips.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"

using namespace platform;
using namespace carchasescene;
using namespace scenekit;

namespace {

// Tarmac, kerbs, verges and roadside things are all placed from this value; the lane dashes are
// not, so a new width needs them moved by hand.
constexpr float kRoadHalfWidth = 0.9f;
constexpr float kRoadOriginZ = 3.0f;  // the road's parent: local z 0.49 lies below the screen's bottom edge
constexpr float kRoadSpeed = 4.0f;

// Meshes and materials the road sections share, made once per load.
struct RoadKit {
  std::shared_ptr<Mesh> tarmac = Mesh::create(meshgen::cube({kRoadHalfWidth * 2.0f, 0.02f, 0.57f}));
  std::shared_ptr<Mesh> dash = Mesh::create(meshgen::cube({0.035f, 0.01f, 0.26f}));
  std::shared_ptr<Mesh> kerb = Mesh::create(meshgen::cube({0.08f, 0.04f, 0.56f}));
  std::shared_ptr<Mesh> verge = Mesh::create(meshgen::cube({1.6f, 0.02f, 0.57f}));
  std::shared_ptr<Mesh> trunk = Mesh::create(meshgen::cylinder(0.03f, 0.2f, 8));
  std::shared_ptr<Mesh> crown = Mesh::create(meshgen::cone(0.16f, 0.42f, 10));
  std::shared_ptr<Mesh> bush = Mesh::create(meshgen::sphere(0.1f, 10, 6));
  std::shared_ptr<Mesh> post = Mesh::create(meshgen::cube({0.03f, 0.5f, 0.03f}));
  std::shared_ptr<Mesh> lamp = Mesh::create(meshgen::cube({0.16f, 0.03f, 0.05f}));
  std::shared_ptr<Material> road = lit(palette::hex(0x4A4E69));
  std::shared_ptr<Material> paint = lit(palette::kCream);
  std::shared_ptr<Material> kerbRed = lit(palette::kRed);
  std::shared_ptr<Material> kerbWhite = lit(palette::kWhite);
  std::shared_ptr<Material> grass = lit(palette::shade(palette::kLime, 0.85f));
  std::shared_ptr<Material> wood = lit(palette::kBrown);
  std::shared_ptr<Material> leaves = lit(palette::shade(palette::kGreen, 0.8f));
  std::shared_ptr<Material> leavesLight = lit(palette::kGreen);
  std::shared_ptr<Material> metal = lit(palette::kGrey);
  std::shared_ptr<Material> light = unlit(palette::kYellow);
};

// Builds one slice of road as a child of the road object, so moving the section carries its
// dressing along. The index alone decides the kerb colour and the roadside things, so each load
// gives the same road.
Object& buildSection(World& world, Object& road, const RoadKit& kit, int i) {
  Object& section = world.createObject("RoadSection" + std::to_string(i), &road);
  // Section 0 sits at the road's origin and higher indices run away from the camera, towards -z.
  section.transform().setLocalPosition(
      {0.0f, 0.0f, -ChaseEnvironmentMover::kSectionSpacing * static_cast<float>(i)});
  part(world, "Tarmac", &section, kit.tarmac, kit.road, {0.0f, -0.01f, 0.0f});
  // A verge is 1.6 wide, so a centre 0.8 beyond the road's edge makes it start exactly where the
  // tarmac ends, at 0.9, and reach 2.5. It lies 0.005 lower than the tarmac.
  for (float x : {-kRoadHalfWidth - 0.8f, kRoadHalfWidth + 0.8f})
    part(world, "Verge", &section, kit.verge, kit.grass, {x, -0.015f, 0.0f});
  // Dashes at -0.3 and 0.3 split the 1.8 wide road into three lanes of 0.6. They are raised
  // slightly so that their tops stand above the tarmac instead of sharing its surface.
  for (float x : {-0.3f, 0.3f}) part(world, "LaneDash", &section, kit.dash, kit.paint, {x, 0.002f, 0.0f});
  // Even sections get red kerbs and odd ones white, which makes the stripes.
  const bool red = i % 2 == 0;
  for (float x : {-kRoadHalfWidth, kRoadHalfWidth})
    part(world, "Kerb", &section, kit.kerb, red ? kit.kerbRed : kit.kerbWhite, {x, 0.01f, 0.0f});
  // Roadside things at a rhythm that never lines up on both sides, so the speed reads at a glance.
  if (i % 3 == 0) {
    // Trees stand on the left in sections 0, 3, 6 and so on. Odd sections push theirs out from
    // -1.35 to -1.6 and use the darker crown, so neighbouring trees differ.
    Object& tree = world.createObject("Tree", &section);
    tree.transform().setLocalPosition({-1.35f - 0.25f * static_cast<float>(i % 2), 0.0f, 0.0f});
    part(world, "Trunk", &tree, kit.trunk, kit.wood, {0.0f, 0.1f, 0.0f});
    part(world, "Crown", &tree, kit.crown, i % 2 ? kit.leaves : kit.leavesLight, {0.0f, 0.38f, 0.0f});
  }
  if (i % 4 == 1) {
    // Sections 1, 5, 9 and so on. The lamp is offset towards negative x, so it hangs on the road's
    // side of the post.
    Object& lampPost = world.createObject("LampPost", &section);
    lampPost.transform().setLocalPosition({kRoadHalfWidth + 0.2f, 0.0f, 0.0f});
    part(world, "Post", &lampPost, kit.post, kit.metal, {0.0f, 0.25f, 0.0f});
    part(world, "Lamp", &lampPost, kit.lamp, kit.light, {-0.07f, 0.5f, 0.0f});
  }
  if (i % 5 == 2) {
    // Sections 2, 7, 12 and so on. Section 17 gets a lamp post as well, but that stands at 1.1 and
    // the bushes at 1.45 and 1.58, so they do not collide.
    part(world, "Bush", &section, kit.bush, kit.leavesLight, {kRoadHalfWidth + 0.55f, 0.06f, 0.1f});
    part(world, "Bush", &section, kit.bush, kit.leaves, {kRoadHalfWidth + 0.68f, 0.05f, -0.05f});
  }
  return section;
}

// Creates the mover first, then fills its list with the sections in order from near to far.
ChaseEnvironmentMover& buildRoad(World& world) {
  Object& road = world.createObject("Road");
  road.transform().setPosition({0.0f, 0.0f, kRoadOriginZ});
  ChaseEnvironmentMover& mover = road.addComponent<ChaseEnvironmentMover>();
  mover.speed = kRoadSpeed;
  const RoadKit kit;
  for (int i = 0; i < kRoadSections; ++i) mover.roadParts.push_back(&buildSection(world, road, kit, i));
  // The furthest section, index 25, ends the chain; this must stay in step with the order of
  // roadParts.
  mover.lastOne = mover.roadParts.back();

  // Beyond the chain: fields to the horizon and a line of hills that hides where the road ends.
  part(world, "Fields", nullptr, Mesh::create(meshgen::plane({40.0f, 60.0f})),
       lit(palette::shade(palette::kLime, 0.75f)), {0.0f, -0.03f, -20.0f});
  // Seven hills from x = -7.5 to 7.5. Radii cycle through 1.8, 2.2 and 2.6 with the centres sunk
  // by 0.9, so the tops reach 0.9, 1.3 and 1.7. At a spacing of 2.5 neighbours overlap at ground
  // level and leave no gap to the horizon.
  for (int h = 0; h < 7; ++h) {
    const float x = -7.5f + 2.5f * static_cast<float>(h);
    part(world, "Hill", nullptr,
         Mesh::create(meshgen::sphere(1.8f + 0.4f * static_cast<float>(h % 3), 20, 10)),
         lit(palette::shade(palette::kGreen, 0.6f + 0.08f * static_cast<float>(h % 2))),
         {x, -0.9f, -13.5f - 0.6f * static_cast<float>(h % 2)});
  }
  return mover;
}

// The kit's toy car at the chase's size, turned to drive towards -z, with tail lights facing the camera.
Object& buildCar(World& world, const char* name, const glm::vec3& position, const ToyCarDef& look) {
  // Works on a copy of the look; a name, position or rotation set there by the caller is
  // overwritten below.
  ToyCarDef def = look;
  def.name = name;
  def.position = position;
  def.euler = {0.0f, 180.0f, 0.0f};
  const ToyCar car = buildToyCar(world, def);
  car.object.transform().setLocalScale(glm::vec3(kCarScale));
  auto tail = unlit(palette::kRed);
  // The half turn makes the car's local -z its rear as seen by the camera. Offsets are in the
  // car's own units and shrink with its scale: 0.31 becomes 0.248 in the world.
  for (float x : {-0.11f, 0.11f})
    part(world, "TailLight", &car.object, meshgen::cube({0.07f, 0.035f, 0.015f}), tail, {x, 0.14f, -0.31f});
  return car.object;
}

}  // namespace

// The cars start 2.7 apart from centre to centre. Each is 0.62 * 0.8 = 0.496 long, so the police
// car has to gain about 2.2 before they touch.
void buildCarChaseScene(World& world, Scene&) {
  // Far enough back that the police car resting at the near end of its band stays clear of the banner.
  Camera& camera = buildLevelCamera(world, {.position = {0.0f, 1.7f, 4.2f},
                                            .lookAt = {0.0f, 0.0f, -0.55f},
                                            .fieldOfView = 48.0f,
                                            .background = palette::kBackground,
                                            .shake = false,
                                            .sunEuler = {55.0f, -30.0f, 0.0f}});

  buildRoad(world);

  // The police car is the dynamic side of the ram (two kinematic bodies never report a contact); code
  // places it every frame, so physics may neither drop nor turn it.
  Object& police = buildCar(world, "PoliceCar", {0.0f, 0.0f, kPoliceStartZ},
                            {.paint = palette::kPolice, .roof = palette::kWhite, .doors = palette::kWhite});
  auto bar = lit(palette::kInk);
  // The bar is 0.03 high, so lifting its centre by half of that rests it on the roof.
  part(world, "LightBar", &police, meshgen::cube({0.26f, 0.03f, 0.08f}), bar,
       {0.0f, kToyCarRoofTop + 0.015f, -0.04f});
  // Each light is 0.11 wide and centred 0.065 from the middle, spanning 0.01 to 0.12. That leaves
  // a narrow gap between the two and keeps both within the bar's half width of 0.13.
  part(world, "RedLight", &police, meshgen::cube({0.11f, 0.035f, 0.07f}), unlit(palette::kRed),
       {-0.065f, kToyCarRoofTop + 0.03f, -0.04f});
  part(world, "BlueLight", &police, meshgen::cube({0.11f, 0.035f, 0.07f}), unlit(palette::kSky),
       {0.065f, kToyCarRoofTop + 0.03f, -0.04f});
  // Relies on the kit's car coming with a Rigidbody; the result is used without a check.
  Rigidbody& policeBody = *police.getComponent<Rigidbody>();
  policeBody.setUseGravity(false);
  policeBody.setConstraints(RigidbodyConstraints::FreezeAll);
  // A child of the car, so the sparks appear wherever the ram happens.
  ParticleSystem& hit = hiddenEffect(world, "HitEffect", &police, particlePresets::sparks());
  hit.transform().setLocalPosition({0.0f, 0.15f, 0.31f});  // the front bumper (the car is turned)
  police.addComponent<CarChasePolice>().hitEffect = &hit;

  // CarChasePolice and the bot both look for this tag; changing it here alone would stop rams from
  // counting.
  Object& criminal = buildCar(world, "CriminalCar", {0.0f, 0.0f, kCriminalZ},
                              {.tag = "target",
                               .paint = palette::shade(palette::kPurple, 0.85f),
                               .roof = palette::kInk,
                               .doors = palette::kYellow});
  // Kinematic, so the contact cannot push the car aside and its tween alone decides where it goes.
  criminal.getComponent<Rigidbody>()->setIsKinematic(true);
  CarChaseEnemy& enemy = criminal.addComponent<CarChaseEnemy>();

  // Has no parent, so the confetti stays at the middle of the road whichever lane the criminal is
  // in.
  ParticleSystem& endParticles = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  endParticles.transform().setPosition({0.0f, 0.4f, kCriminalZ});

  Object& soundObject = world.createObject("RamSound");
  AudioSource& ramSound = soundObject.addComponent<AudioSource>(SynthClips::shared("explosion"), 0.7f);

  Canvas& canvas = makeCanvas(world, "ChaseLevelCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());

  Object& levelObject = world.createObject("CarChase_LevelManager");
  // The controller's onStart reads policeCar and mainCamera to set up steering, so these
  // references must be filled in before it runs.
  CarChase_LevelManager& level = levelObject.addComponent<CarChase_LevelManager>();
  level.carChaseEnemy = &enemy;
  level.policeCar = &police;
  level.mainCamera = &camera;
  level.endParticles = &endParticles;
  level.audioSource = &ramSound;
}
