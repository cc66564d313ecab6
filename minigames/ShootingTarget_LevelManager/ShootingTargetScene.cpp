/*
 * Builds the shooting booth, its targets, the crosshair and the templates for bullets and impacts,
 * then hands them to the object pool and the level manager. The view is orthographic and looks
 * straight along -z, so aiming is a matter of x and y alone. Names, tags and layers set here are
 * relied on elsewhere: the paper targets check the bullet's tag, the bullet's sweep leaves out its
 * own layer, and the autoplay bot finds the crosshair and the targets by name.
 */
#include "minigames/ShootingTarget_LevelManager/ShootingTargetScene.h"

#include <memory>

#include "core/MyObjectPool.h"
#include "minigames/ShootingTarget_LevelManager/BulletShot.h"
#include "minigames/ShootingTarget_LevelManager/PaperTarget.h"
#include "minigames/ShootingTarget_LevelManager/ShootingTarget_LevelManager.h"
#include "minigames/kit/FingerFollower.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthClips.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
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

using namespace platform;
using scenekit::lit;
using scenekit::part;
using scenekit::unlit;
using namespace shootingscene;

namespace {

// The booth: targets stand at z = -4 in front of the backstop at z = -5.5; the crosshair floats at z = 2.
constexpr glm::vec3 kCameraPosition{0.0f, 1.65f, 6.0f};
// Around the camera's y of 1.65 this shows heights from -1.1 to 4.4.
constexpr float kViewHalfHeight = 2.75f;
constexpr float kTargetZ = -4.0f;
constexpr float kBackstopZ = -5.5f;
constexpr float kCrosshairZ = 2.0f;
constexpr glm::vec3 kCrosshairHome{0.0f, 1.0f, kCrosshairZ};
constexpr float kTargetRadius = 0.32f;
// Paper centres; the posts reach down to the booth floor.
constexpr glm::vec2 kTargets[] = {{-0.72f, 2.45f}, {0.72f, 2.2f}, {-0.62f, 1.05f}, {0.68f, 1.3f}};
// Wide enough for whole papers, not just their centres: the outermost edges are at x 0.72 + 0.32 =
// 1.04 and y 2.45 + 0.32 = 2.77. Check this again when a target moves.
constexpr glm::vec4 kAimRange{-1.2f, 1.2f, 0.55f, 2.85f};  // x min, x max, y min, y max
constexpr float kFloorY = 0.2f;

void buildBooth(World& world) {
  Object& booth = world.createObject("Booth");
  // The backstop: every bullet that misses (or passes a fallen target) stops here.
  Object& backstop = part(world, "Backstop", &booth, meshgen::cube({6.0f, 6.0f, 0.3f}),
                          lit(palette::shade(palette::kNavy, 1.25f)), {0.0f, 1.8f, kBackstopZ});
  // The one collider added to the booth; the other pieces are given none here and serve as
  // scenery.
  backstop.addComponent<BoxCollider>().setSize({6.0f, 6.0f, 0.3f});
  for (int i = 0; i < 6; ++i) {
    const float y = kFloorY + 0.45f + 0.55f * static_cast<float>(i);
    // The backstop is 0.3 thick, so its front face is 0.15 ahead of its centre; 0.18 sets the
    // slats just proud of it.
    part(world, "BackstopSlat", &booth, meshgen::cube({6.0f, 0.05f, 0.05f}),
         lit(palette::shade(palette::kNavy, 0.8f)), {0.0f, y, kBackstopZ + 0.18f});
  }
  part(world, "Floor", &booth, meshgen::cube({6.0f, 0.1f, 10.0f}), lit(palette::kBrown),
       {0.0f, kFloorY - 0.05f, -1.0f});
  // Curtains at the sides and a striped awning over the top frame the range.
  for (float x : {-1.45f, 1.45f}) {
    for (int fold = 0; fold < 3; ++fold) {
      // Folds step outwards on either side, from 1.45 to 1.69, so the opening between the curtains
      // stays the same however many there are.
      const float fx = x + (x < 0.0f ? -1.0f : 1.0f) * 0.12f * static_cast<float>(fold);
      part(world, "Curtain", &booth, meshgen::cylinder(0.1f, 5.0f, 12),
           lit(palette::shade(palette::kRed, 0.85f + 0.07f * static_cast<float>(fold))),
           {fx, 2.4f, 0.5f - 0.05f * static_cast<float>(fold)});
    }
  }
  for (int i = 0; i < 7; ++i) {
    const glm::vec4 colour = i % 2 == 0 ? palette::kRed : palette::kCream;
    // Seven strips 0.46 wide, centred from -1.38 to 1.38, meet without gaps; the odd number gives
    // both ends the same red.
    part(world, "Awning", &booth, meshgen::cube({0.46f, 0.4f, 0.1f}), lit(colour),
         {-1.38f + 0.46f * static_cast<float>(i), 3.65f, 0.6f});
  }
  // The counter in front, where the player stands.
  part(world, "Counter", &booth, meshgen::roundedBox({3.2f, 0.5f, 0.5f}, 0.05f),
       lit(palette::shade(palette::kBrown, 0.75f)), {0.0f, -0.35f, 1.0f});
  part(world, "CounterTop", &booth, meshgen::cube({3.3f, 0.06f, 0.6f}), lit(palette::kYellow),
       {0.0f, -0.08f, 1.0f});
}

// A round paper target with rings on a clip at the top of its post; the holder is the clip, so a hit
// folds the paper back from its lower edge while the post stands.
void buildTarget(World& world, glm::vec2 centre) {
  // The clip sits at the paper's lower edge. For the target centred at y 2.45 that is 2.13, which
  // leaves a post 1.93 high above the floor at 0.2.
  const float clipY = centre.y - kTargetRadius;
  const float postHeight = clipY - kFloorY;
  // No parent, so the post stays put while the holder slides and folds.
  part(world, "Post", nullptr, meshgen::cube({0.06f, postHeight, 0.06f}),
       lit(palette::shade(palette::kBrown, 0.9f)), {centre.x, kFloorY + postHeight * 0.5f, kTargetZ - 0.05f});
  Object& holder = world.createObject("TargetHolder");
  holder.transform().setPosition({centre.x, clipY, kTargetZ});
  part(world, "Clip", &holder, meshgen::cube({0.16f, 0.05f, 0.05f}), lit(palette::kGrey),
       {0.0f, 0.0f, -0.02f});
  // PaperTarget moves its direct parent, so it has to hang on the holder itself. The autoplay bot
  // looks for this name.
  Object& target = world.createObject("PaperTarget", &holder);
  target.setLayer(kTargetLayer);
  // Raised by its radius, the paper has its lower edge at the holder's origin. Turning the holder
  // by -85 degrees therefore swings the top away from the camera instead of spinning the paper
  // about its middle.
  target.transform().setLocalPosition({0.0f, kTargetRadius, 0.0f});
  BoxCollider& box = target.addComponent<BoxCollider>();
  // A square around the round paper, so a shot at a corner just outside the rings still counts.
  box.setSize({kTargetRadius * 2.0f, kTargetRadius * 2.0f, 0.02f});  // thin as paper
  const glm::vec4 rings[] = {palette::kWhite, palette::kRed, palette::kWhite, palette::kRed,
                             palette::kYellow};
  for (int r = 0; r < 5; ++r) {
    // Radii shrink from 0.32 to about 0.077 in five steps. Each disc also sits 0.006 nearer the
    // camera than the one before, or the larger one would cover it.
    const float radius = kTargetRadius * (1.0f - 0.19f * static_cast<float>(r));
    part(world, "Ring", &target, meshgen::cylinder(radius, 0.01f, 28), lit(rings[r]),
         {0.0f, 0.0f, 0.006f * static_cast<float>(r)}, {90.0f, 0.0f, 0.0f});
  }
  PaperTarget& paper = target.addComponent<PaperTarget>();
  paper.myCollider = &box;
}

Object& buildBulletTemplate(World& world) {
  Object& bullet = world.createObject("Bullet");
  // PaperTarget compares against this exact tag when something collides with it.
  bullet.setTag("bullet");
  bullet.setLayer(kBulletLayer);
  bullet.addComponent<SphereCollider>().setRadius(0.03f);
  Rigidbody& body = bullet.addComponent<Rigidbody>();
  // BulletShot sets the position itself on each physics step, so forces and gravity must not move
  // the body as well.
  body.setIsKinematic(true);
  BulletShot& shot = bullet.addComponent<BulletShot>();
  shot.rg = &body;
  // Every layer but its own; otherwise the sweep, which starts inside the bullet, could meet the
  // bullet itself or another one in flight.
  shot.hitLayers = ~(1u << kBulletLayer);
  // Keep equal to the sphere collider's radius above, since the sweep adds it to its reach.
  shot.radius = 0.03f;
  part(world, "Tracer", &bullet, meshgen::capsule(0.035f, 0.3f, 10, 4), unlit(palette::kYellow),
       glm::vec3(0.0f), {90.0f, 0.0f, 0.0f});
  // The template stays off so that it does not fly; the pool's bullets start their flight when
  // enabled.
  bullet.setActive(false);
  return bullet;
}

Object& buildImpactTemplate(World& world) {
  Object& impact = scenekit::hiddenEffect(world, "Impact", nullptr, particlePresets::sparks()).object();
  impact.setActive(false);
  return impact;
}

Object& buildCrosshair(World& world) {
  // The autoplay bot finds the crosshair by this name and drags it until its x and y match a
  // target's.
  Object& circle = world.createObject("ShootingCircle");
  circle.transform().setPosition(kCrosshairHome);
  auto red = unlit(palette::kRed);
  part(world, "Ring", &circle, meshgen::torus(0.2f, 0.022f, 32, 8), red, glm::vec3(0.0f),
       {90.0f, 0.0f, 0.0f});
  part(world, "Dot", &circle, meshgen::sphere(0.03f, 10, 8), red, glm::vec3(0.0f));
  for (int i = 0; i < 4; ++i) {
    const bool vertical = i < 2;
    const float s = i % 2 == 0 ? 1.0f : -1.0f;
    // The first two ticks are upright, above and below; the last two lie flat, right and left.
    // Each is centred at 0.22 and 0.12 long, so it crosses the ring.
    part(world, "Tick", &circle,
         meshgen::cube(vertical ? glm::vec3(0.025f, 0.12f, 0.02f) : glm::vec3(0.12f, 0.025f, 0.02f)), red,
         vertical ? glm::vec3(0.0f, 0.22f * s, 0.0f) : glm::vec3(0.22f * s, 0.0f, 0.0f));
  }
  circle.addComponent<FingerFollower>(FingerFollowerDef{.press = FollowerPress::Anywhere,
                                                        .depth = FollowDepth::DistanceAtStart,
                                                        .release = FollowerRelease::Stay});
  return circle;
}

}  // namespace

void buildShootingTargetScene(World& world, Scene&) {
  Camera& camera =
      scenekit::buildLevelCamera(world, {.position = kCameraPosition,
                                         .lookAt = kCameraPosition + glm::vec3(0.0f, 0.0f, -1.0f),
                                         .background = palette::kNavy,
                                         .sunEuler = {35.0f, 160.0f, 0.0f}});
  camera.setOrthographic(true);  // a shot along -z lands where the crosshair shows it
  camera.setOrthographicSize(kViewHalfHeight);
  buildBooth(world);
  for (glm::vec2 centre : kTargets) buildTarget(world, centre);

  Object& poolObject = world.createObject("ObjectPool");
  MyObjectPool& pool = poolObject.addComponent<MyObjectPool>();
  // BulletShot asks for its burst by its own kImpactPool, which is 1, so the level manager's
  // constant used here has to stay equal to it.
  pool.pools = {{.indexTag = ShootingTarget_LevelManager::kBulletPool,
                 .prefab = &buildBulletTemplate(world),
                 .size = 8},
                {.indexTag = ShootingTarget_LevelManager::kImpactPool,
                 .prefab = &buildImpactTemplate(world),
                 .size = 8}};

  Object& crosshair = buildCrosshair(world);

  Canvas& canvas = makeCanvas(world, "ShootingCanvas", {.sortOrder = -1});
  scenekit::buildReactionBursts(world, canvas.object());
  // One praise text is shared through the instance, so a second is not made when one already
  // exists.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());

  Object& levelObject = world.createObject("ShootingTarget_LevelManager");
  ShootingTarget_LevelManager& level = levelObject.addComponent<ShootingTarget_LevelManager>();
  level.targetLayer = 1u << kTargetLayer;
  level.shottingCircle = &crosshair;
  // The limits for the crosshair, in the order x min, x max, y min, y max.
  level.xyRange = kAimRange;
  level.mainCamera = &camera;
  AudioSource& gun = levelObject.addComponent<AudioSource>();
  gun.setClip(SynthClips::shared("shot"));
  level.fireSound = &gun;
  ParticleSystem& confetti =
      scenekit::hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition({0.0f, 2.0f, 0.0f});
  level.endParticles = &confetti;
}
