/*
 * Builds the archive room and hands its pieces to the level. Shelves come first, because a folder
 * is given its place by the shelf it is put on; the folders then start out sorted and are listed
 * in the level for its shuffle. Shelves and folders sit on separate physics layers, so a tap can
 * be tested against one kind without the other getting in the way. Names and digits matter as much
 * as shapes here, since the scripted player finds everything by them.
 */
#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingScene.h"

#include <memory>
#include <string>

#include "minigames/ArchivingSorting_LevelManager/ArchiveItem.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivesHolder.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivingSorting_LevelManager.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/LevelCamera.h"
#include "minigames/kit/LevelMaterials.h"
#include "minigames/kit/ReactionBursts.h"
#include "minigames/kit/ScenePart.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "ui/effects/EffectFactory.h"
#include "ui/effects/TextEffect.h"

using namespace platform;
using namespace archivescene;
using namespace scenekit;

namespace {

constexpr int kColours = 3;
constexpr int kFoldersPerColour = 4;
// Why one spare is enough: if the shelves with room held just their own four folders, each full
// shelf would need five, but only four per colour are left. So until all are sorted, some
// misplaced folder has room on its own shelf.
constexpr int kSlots = kFoldersPerColour + 1;  // one spare per shelf: always solvable without a wrong move
constexpr float kSlotSpacing = 0.36f;
constexpr float kShelfSpacing = 0.82f;
constexpr float kTopShelfY = 0.95f;
constexpr glm::vec3 kFolderSize{0.27f, 0.56f, 0.36f};
const glm::vec4 kColourOf[kColours] = {palette::kRed, palette::kBlue, palette::kGreen};

// Centres the row on the shelf: with five slots, i = 0 gives -0.72, i = 2 gives 0 and i = 4 gives
// 0.72.
float slotX(int i) { return (static_cast<float>(i) - 0.5f * static_cast<float>(kSlots - 1)) * kSlotSpacing; }

ArchivesHolder& buildShelf(World& world, Object& room, int colour, float y) {
  Object& shelf = world.createObject(kShelfPrefix + std::to_string(colour), &room);
  shelf.setLayer(kHolderLayer);
  shelf.transform().setPosition({0.0f, y, 0.0f});
  // The tap area: the whole bay, set behind the folders so that they are hit first on their own layer.
  BoxCollider& bay = shelf.addComponent<BoxCollider>();
  // The height is 0.05 less than the shelf spacing, so the bays of neighbouring shelves do not
  // overlap and a tap belongs to one shelf at most.
  bay.setSize({static_cast<float>(kSlots) * kSlotSpacing + 0.1f, kShelfSpacing - 0.05f, 0.1f});
  // The bay spans z 0.25 to 0.35, while a folder in its slot reaches only to 0.18. In height it
  // runs from -0.085 to 0.685 around the shelf's origin.
  bay.setCenter({0.0f, 0.5f * kFolderSize.y - 0.28f + 0.3f, 0.3f});
  const float width = static_cast<float>(kSlots) * kSlotSpacing + 0.14f;
  part(world, "Back", &shelf, meshgen::quad({width, kShelfSpacing - 0.04f}),
       lit(palette::shade(kColourOf[colour], 0.45f) + glm::vec4(0.35f, 0.35f, 0.35f, 0.0f)),
       {0.0f, 0.3f, 0.32f});
  part(world, "Board", &shelf, meshgen::roundedBox({width, 0.06f, 0.5f}, 0.02f), lit(palette::kBrown),
       {0.0f, -0.03f, 0.05f});
  part(world, "Label", &shelf, meshgen::roundedBox({0.5f, 0.08f, 0.02f}, 0.02f), lit(kColourOf[colour]),
       {0.0f, -0.03f, -0.21f});
  Object& face = world.createObject(kShelfFace, &shelf);
  // A folder's top is at 0.56 and the bay ends at 0.685, so 0.62 lies between them: a tap here
  // meets the bay and no standing folder.
  face.transform().setLocalPosition({0.0f, 0.62f, 0.0f});  // above the folders' tops: the bay itself
  ArchivesHolder& holder = shelf.addComponent<ArchivesHolder>();
  holder.colorID = colour;
  for (int i = 0; i < kSlots; ++i) {
    Object& slot = world.createObject(kSlotPrefix + std::to_string(i), &shelf);
    // Half a folder's height puts its lower edge at 0, which is also the top of the board.
    slot.transform().setLocalPosition({slotX(i), 0.5f * kFolderSize.y, 0.0f});
    // Slots are added in order, so the index in archiveDatas matches the number in the slot's
    // name. The null item marks the slot as empty.
    holder.archiveDatas.push_back({nullptr, &slot});
  }
  return holder;
}

ArchiveItem& buildFolder(World& world, Object& folders, int colour, int k, ArchivesHolder& shelf) {
  Object& o = world.createObject(kFolderPrefix + std::to_string(colour) + "_" + std::to_string(k), &folders);
  o.setLayer(kFolderLayer);
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.setSize(kFolderSize);
  part(world, "Binder", &o, meshgen::roundedBox(kFolderSize, 0.025f), lit(kColourOf[colour]),
       glm::vec3(0.0f));
  // The label and the ring sit on the local +z side, which faces the camera only because the
  // folders' parent is turned by 180 degrees.
  part(world, "Label", &o, meshgen::roundedBox({0.16f, 0.2f, 0.01f}, 0.02f), lit(palette::kCream),
       {0.0f, 0.08f, kFolderSize.z * 0.5f + 0.004f});
  part(world, "Ring", &o, meshgen::torus(0.035f, 0.01f), lit(palette::kLightGrey),
       {0.0f, -0.15f, kFolderSize.z * 0.5f + 0.006f}, {90.0f, 0.0f, 0.0f});
  Object& glow = world.createObject("Highlight", &o);
  part(world, "Glow", &glow, meshgen::quad({kFolderSize.x + 0.08f, kFolderSize.y + 0.08f}),
       unlit(palette::kYellow), {0.0f, 0.0f, -kFolderSize.z * 0.5f - 0.01f});
  glow.setActive(false);
  ArchiveItem& item = o.addComponent<ArchiveItem>();
  item.colorID = colour;
  item.highlight = &glow;
  // Stood in order; the level shuffles them.
  const std::optional<glm::vec3> at = shelf.PutArchive(item);
  // The shelf answers with a place in the world, so the world position is set; a local one would
  // be mirrored by the turned parent. With no place given, the folder lands at the origin.
  o.transform().setPosition(at.value_or(glm::vec3(0.0f)));
  item.currentHolder = &shelf;
  return item;
}

}  // namespace

void buildArchivingSortingScene(World& world, Scene&) {
  Camera& camera = buildLevelCamera(world, {.position = {0.0f, 0.55f, -6.2f},
                                            .lookAt = {0.0f, 0.5f, 0.0f},
                                            .fieldOfView = 40.0f,
                                            .background = palette::hex(0xC9B79C),
                                            .sunEuler = {30.0f, -20.0f, 0.0f}});
  Object& room = world.createObject("ArchiveRoom");
  part(world, "Wall", &room, meshgen::quad({5.0f, 7.0f}), lit(palette::hex(0xE9DCC2)), {0.0f, 0.3f, 0.45f});
  part(world, "Cabinet", &room, meshgen::roundedBox({2.1f, 2.75f, 0.1f}, 0.04f),
       lit(palette::shade(palette::kBrown, 0.7f)), {0.0f, 0.28f, 0.4f});
  part(world, "Floor", &room, meshgen::quad({5.0f, 1.6f}), lit(palette::shade(palette::kBrown, 0.85f)),
       {0.0f, -1.75f, 0.3f});

  ArchivingSorting_LevelManager& level =
      world.createObject("ArchivingSorting_LevelManager").addComponent<ArchivingSorting_LevelManager>();
  level.mainCamera = &camera;
  // The level wants bit masks, not layer numbers: layer 10 becomes 1 << 10.
  level.holderLayer = 1u << kHolderLayer;
  level.archiveLayer = 1u << kFolderLayer;

  // Shelf heights run downwards with the colour number: 0.95, 0.13 and -0.69.
  ArchivesHolder* shelves[kColours];
  for (int c = 0; c < kColours; ++c)
    shelves[c] = &buildShelf(world, room, c, kTopShelfY - kShelfSpacing * static_cast<float>(c));
  // Folders pull out along their parent's forward: the parent faces the camera.
  Object& folders = world.createObject("Folders");
  folders.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  // Listed colour by colour, so indices 0 to 3 are colour 0 and index 4 is the first of colour 1.
  // Four folders go to each shelf, which leaves its spare slot open.
  for (int c = 0; c < kColours; ++c) {
    for (int k = 0; k < kFoldersPerColour; ++k)
      level.archiveItems.push_back(&buildFolder(world, folders, c, k, *shelves[c]));
  }

  ParticleSystem& confetti = hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition({0.0f, 0.8f, -0.6f});
  level.endParticles = &confetti;
  Canvas& canvas = makeCanvas(world, "ArchiveCanvas", {.sortOrder = -1});
  buildReactionBursts(world, canvas.object());
  // The praise text is reached through one shared instance, so a second is not made when one
  // already exists.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());
}
