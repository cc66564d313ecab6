/*
 * Builds the whole level in code: camera and light, desk, puzzle templates, scatter spots and
 * feedback effects, and wires them into the level component's public fields. Each template is a
 * complete solved puzzle whose pieces already carry their collider, drag and slot reference, so
 * the level has only to copy one and move its pieces. The camera looks along +z, so throughout the
 * scene a smaller z is nearer the viewer, and small z offsets decide what covers what.
 */
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/kit/HiddenEffect.h"
#include "minigames/kit/ReactionBursts.h"

#include <memory>
#include <string>

#include "core/EmojiParticles_Manager.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleHolder.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleItem.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzle_LevelManager.h"
#include "minigames/DragPuzzle_LevelManager/PuzzlePictures.h"
#include "minigames/kit/DragOnPlane.h"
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
#include "platform/ui/UiFactory.h"
#include "ui/effects/EffectFactory.h"
#include "ui/hints/HintFactory.h"

using namespace platform;
using namespace dragpuzzlescene;

namespace {

// The spawn point sits here with z 0, so the local z values inside a template equal world z once
// it is copied there.
constexpr glm::vec3 kBoardCentre{0.0f, 0.64f, 0.0f};
constexpr float kDeskZ = 0.3f;
// Pieces are 0.44 wide, so neighbouring spots leave a gap of 0.12.
constexpr float kSpotSpacingX = 0.56f;
constexpr float kSpotTopY = -0.55f;
constexpr float kSpotSpacingY = 0.56f;

std::shared_ptr<Material> lit(const glm::vec4& colour) { return Material::create({.color = colour}); }

std::shared_ptr<Material> unlit(const glm::vec4& colour) {
  return Material::create({.shader = MaterialShader::Unlit, .color = colour});
}

// The position is local to the parent, so a part follows when its parent is moved or copied.
Object& part(World& world, const char* name, Object* parent, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material, const glm::vec3& position) {
  Object& o = world.createObject(name, parent);
  o.transform().setLocalPosition(position);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

Camera& buildCamera(World& world) {
  Object& cam = world.createObject("LevelCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0.0f, 0.0f, -7.0f});  // looking along +z at the desk
  Camera& camera = cam.addComponent<Camera>();
  camera.setFieldOfView(40.0f);
  camera.setBackgroundColor(palette::shade(palette::kBrown, 0.7f));
  Object& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({25.0f, -20.0f, 0.0f});
  sun.addComponent<Light>().setIntensity(1.0f);
  return camera;
}

void buildDesk(World& world) {
  Object& desk = world.createObject("Desk");
  part(world, "DeskTop", &desk, Mesh::create(meshgen::quad({6.0f, 8.0f})), lit(palette::kBrown),
       {0.0f, 0.0f, kDeskZ});
  // Wood grain: darker planks across the desk.
  auto grain = lit(palette::shade(palette::kBrown, 0.86f));
  // One mesh serves all the grain lines. The loop lays 18 of them, from y -3.9 to 3.75, each 0.001
  // in front of the desk top so the two surfaces do not flicker.
  auto plank = Mesh::create(meshgen::quad({6.0f, 0.025f}));
  for (float y = -3.9f; y < 4.0f; y += 0.45f)
    part(world, "Grain", &desk, plank, grain, {0.0f, y, kDeskZ - 0.001f});
  // The blotter the pieces are scattered on.
  part(world, "Blotter", &desk, Mesh::create(meshgen::roundedBox({2.9f, 1.22f, 0.04f}, 0.06f)),
       lit(palette::hex(0x2A9D8F)), {0.0f, kSpotTopY - 0.5f * kSpotSpacingY, kDeskZ - 0.02f});
  // Larger than the blotter by 0.08 in both directions and set 0.01 further back, so a cream rim
  // 0.04 wide shows all round. Both are centred at y -0.83, halfway between the two spot rows at
  // -0.55 and -1.11.
  part(world, "BlotterEdge", &desk, Mesh::create(meshgen::roundedBox({2.98f, 1.3f, 0.03f}, 0.08f)),
       lit(palette::kCream), {0.0f, kSpotTopY - 0.5f * kSpotSpacingY, kDeskZ - 0.01f});
}

struct PuzzleShape {
  const char* name;
  PuzzlePicture picture;
  int columns;
  int rows;
};

// One template: the frame, a faint slot for every piece, and the pieces on their slots as in the
// finished picture (the level scatters them).
Object& buildTemplate(World& world, Object& holderParent, const PuzzleShape& shape) {
  Object& root = world.createObject(shape.name, &holderParent);
  DragPuzzleHolder& holder = root.addComponent<DragPuzzleHolder>();
  const float width = kPieceSize * static_cast<float>(shape.columns);
  const float height = kPieceSize * static_cast<float>(shape.rows);
  // The layers are stacked by z, far to near: the frame's front face at about 0.195, the board at
  // 0.193, the slot marks at 0.192 (kRestZ + 0.042), the ghost picture at 0.19, then the pieces
  // from about 0.174 to 0.149. The gaps are as small as 0.001, so changing kRestZ or one offset
  // can hide a layer.
  part(world, "Frame", &root, Mesh::create(meshgen::roundedBox({width + 0.2f, height + 0.2f, 0.1f}, 0.05f)),
       lit(palette::shade(palette::kBrown, 0.55f)), {0.0f, 0.0f, 0.245f});
  part(world, "Board", &root, Mesh::create(meshgen::quad({width + 0.02f, height + 0.02f})),
       unlit(palette::hex(0xE9DCC2)), {0.0f, 0.0f, 0.193f});

  std::shared_ptr<Texture> picture = puzzlePicture(shape.picture);
  // Slot marks are 0.03 smaller than a cell, which leaves board-coloured lines between them. The
  // picture tiles are 0.02 smaller than their backing, which leaves a white edge of 0.01 on each
  // side.
  auto slotMesh = Mesh::create(meshgen::quad({kPieceSize - 0.03f, kPieceSize - 0.03f}));
  auto pictureMesh = Mesh::create(meshgen::quad({kPieceSize - 0.02f, kPieceSize - 0.02f}));
  auto backingMesh = Mesh::create(meshgen::roundedBox({kPieceSize, kPieceSize, 0.024f}, 0.01f));
  auto slotMaterial = unlit(palette::hex(0xD6C6A5));
  auto backing = lit(palette::kWhite);
  // The picture also washes faintly over the board, so the player sees where each piece goes.
  auto ghost = Material::create({.shader = MaterialShader::Unlit,
                                 .color = {1.0f, 1.0f, 1.0f, 0.3f},
                                 .texture = picture,
                                 .transparent = true});
  part(world, "Ghost", &root, Mesh::create(meshgen::quad({width, height})), ghost, {0.0f, 0.0f, 0.19f});

  for (int row = 0; row < shape.rows; ++row) {
    for (int column = 0; column < shape.columns; ++column) {
      // Cell centres are laid out symmetrically about the root, with row 0 at the bottom. With
      // three columns the width is 1.32, so the columns sit at x -0.44, 0 and 0.44.
      const glm::vec3 at{(static_cast<float>(column) + 0.5f) * kPieceSize - width * 0.5f,
                         (static_cast<float>(row) + 0.5f) * kPieceSize - height * 0.5f, kRestZ};
      // Numbers run row by row: row 1, column 2 of a three-column puzzle is 5. A slot and its
      // piece share the number, and the autoplay bot pairs them by these names, so the prefixes
      // and numbering must stay in step with it.
      const std::string index = std::to_string(row * shape.columns + column);
      Object& slot = world.createObject("PieceSlot" + index, &root);
      slot.transform().setLocalPosition(at);
      part(world, "SlotMark", &slot, slotMesh, slotMaterial, {0.0f, 0.0f, 0.042f});

      Object& piece = world.createObject("PuzzlePiece" + index, &root);
      // Must match the mask given to dragDef below, or the pick ray would not find the piece.
      piece.setLayer(kPieceLayer);
      piece.transform().setLocalPosition(at);
      BoxCollider& box = piece.addComponent<BoxCollider>();
      // Deeper than the backing and centred on it, so the collider reaches from z -0.008 to 0.032
      // and also encloses the picture at -0.001.
      box.setSize({kPieceSize, kPieceSize, 0.04f});
      box.setCenter({0.0f, 0.0f, 0.012f});
      part(world, "Backing", &piece, backingMesh, backing, {0.0f, 0.0f, 0.012f});
      // Each piece needs its own material because its texture offset differs, while the texture
      // itself is shared.
      auto tile =
          Material::create({.shader = MaterialShader::Unlit, .color = palette::kWhite, .texture = picture});
      // Shows one cell of the picture. In the 3 by 2 puzzle the scale is (1/3, 1/2), and the piece
      // at column 2, row 1 starts at offset (2/3, 1/2).
      tile->setMainTextureScale(
          {1.0f / static_cast<float>(shape.columns), 1.0f / static_cast<float>(shape.rows)});
      tile->setMainTextureOffset({static_cast<float>(column) / static_cast<float>(shape.columns),
                                  static_cast<float>(row) / static_cast<float>(shape.rows)});
      part(world, "Picture", &piece, pictureMesh, tile, {0.0f, 0.0f, -0.001f});
      DragPuzzleItem& item = piece.addComponent<DragPuzzleItem>();
      // This is the template's slot; the item's onCloned swaps it for the copy's slot.
      item.targetPos = &slot;
      piece.addComponent<DragOnPlane>(DragPuzzleItem::dragDef(slot, 1u << kPieceLayer));
      // The length of this list becomes the number of placements needed to win, so a piece left
      // out would not be scattered or counted.
      holder.puzzleItem.push_back(&piece);
    }
  }
  return root;
}

void buildFeedback(World& world, Canvas& canvas, DragPuzzle_LevelManager& level, Camera& camera) {
  scenekit::buildReactionBursts(world, canvas.object());
  SwipeHintImage& hint = makeSwipeHintImage(world, canvas.object(), "SwipeHint", 190.0f);
  hint.mainCamera = &camera;
  level.swipeHint = &hint;
  // A text effect that already exists is kept, so there is no second one.
  if (!TextEffect::instance) makeTextEffect(world, defaultPraise());

  // No position is set here because the level moves the effect to the drop point at each
  // placement.
  level.putparticle = &scenekit::hiddenEffect(world, "PutParticles", nullptr, particlePresets::sparks());
  ParticleSystem& confetti =
      scenekit::hiddenEffect(world, "EndParticles", nullptr, particlePresets::confetti());
  confetti.transform().setPosition(kBoardCentre + glm::vec3(0.0f, 0.4f, -0.3f));
  level.endParticles = &confetti;
}

}  // namespace

void buildDragPuzzleScene(World& world, Scene&) {
  Camera& camera = buildCamera(world);
  buildDesk(world);

  // The level's onStart reads the spawn point, templates and spots, so these fields must be filled
  // before it runs.
  DragPuzzle_LevelManager& level =
      world.createObject("DragPuzzle_LevelManager").addComponent<DragPuzzle_LevelManager>();
  level.mainCamera = &camera;
  level.pieceLayer = 1u << kPieceLayer;

  Object& spawn = world.createObject("PuzzleSpawnPosition");
  spawn.transform().setPosition(kBoardCentre);
  level.puzzleSpawPosition = &spawn;

  // Kept inactive: the level copies one of them onto the spawn point.
  Object& templates = world.createObject("PuzzleTemplates");
  templates.setActive(false);
  const PuzzleShape shapes[] = {{"BadgePuzzle", PuzzlePicture::Badge, 2, 2},
                                {"PatrolCarPuzzle", PuzzlePicture::PatrolCar, 3, 2},
                                {"DonutPuzzle", PuzzlePicture::Donut, 3, 3}};
  for (const PuzzleShape& shape : shapes)
    level.puzzleTemplates.push_back(&buildTemplate(world, templates, shape));

  for (int i = 0; i < kScatterSpots; ++i) {
    Object& spot = world.createObject("RandomPosition" + std::to_string(i));
    // Centres the columns on x 0, which works out evenly because the column count is odd. Spot 0
    // gets column -2 and lands at (-1.12, -0.55); spot 7 gets column 0 in the second row and lands
    // at (0, -1.11).
    const int column = i % kScatterColumns - kScatterColumns / 2;
    spot.transform().setPosition({kSpotSpacingX * static_cast<float>(column),
                                  kSpotTopY - kSpotSpacingY * static_cast<float>(i / kScatterColumns),
                                  kRestZ});
    level.RandomPositions.push_back(&spot);
  }

  Canvas& canvas = makeCanvas(world, "PuzzleCanvas", {.sortOrder = -1});
  buildFeedback(world, canvas, level, camera);
}
