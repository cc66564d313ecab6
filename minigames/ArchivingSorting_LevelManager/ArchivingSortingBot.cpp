/*
 * Plays the sorting level by reading the scene itself: object names give the colours, and
 * positions tell which slot holds which folder. A frame first waits out the pause after the last
 * gesture, then either finishes a move with the pending shelf tap or looks for a misplaced folder
 * to start one. Apart from a frame count, only that pending shelf is kept between frames, so the
 * next choice rests on what then stands in the world.
 */
#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingBot.h"

#include <cmath>
#include <string>
#include <vector>

#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingScene.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 10;
constexpr int kGapFrames = 4;
constexpr int kFlightFrames = 34;  // a folder's half-second flight, and a little
constexpr float kSameSpot = 0.05f;

struct Shelf {
  const platform::Object* object;
  int colour;
  std::vector<const platform::Object*> slots;
};

// Reads the one character after the prefix: "Folder1_3" has it at index 6 and gives 1. Colour
// numbers must therefore stay a single digit.
int colourOf(const std::string& name, const char* prefix) { return name[std::string(prefix).size()] - '0'; }

}  // namespace

bool ArchivingSortingBot::tapAt(BotContext& ctx, const platform::Object& object) {
  platform::Camera* camera = platform::Camera::main(ctx.world());
  if (!camera) return false;
  const glm::vec2 at = glm::vec2(camera->worldToScreenPoint(object.transform().position()));
  if (ctx.world().input().isOverUi(at)) return false;
  ctx.perform(tap(at));
  return true;
}

void ArchivingSortingBot::frame(BotContext& ctx) {
  using namespace archivescene;
  ++frames_;
  if (frames_ < kSettleFrames || ctx.framesSinceGesture() < kGapFrames) return;
  if (shelfToTap_) {
    // A tap that finds no camera, or the UI in its way, keeps the shelf pending, so a later frame
    // tries again.
    if (tapAt(ctx, *shelfToTap_)) shelfToTap_ = nullptr;
    return;
  }
  const bool lose = ctx.goal() == Goal::Lose;
  if (!lose && ctx.framesSinceGesture() < kFlightFrames) return;  // a refused folder is back at once
  platform::World& world = ctx.world();
  const platform::Object* room = world.find("ArchiveRoom");
  const platform::Object* folders = world.find("Folders");
  if (!room || !folders) return;
  std::vector<Shelf> shelves;
  for (const platform::Object* o : room->children()) {
    if (o->name().rfind(kShelfPrefix, 0) != 0) continue;
    Shelf shelf{o, colourOf(o->name(), kShelfPrefix), {}};
    for (const platform::Object* c : o->children()) {
      if (c->name().rfind(kSlotPrefix, 0) == 0) shelf.slots.push_back(c);
    }
    shelves.push_back(shelf);
  }
  // Takes the shelf of the nearest slot, by x and y alone; null only when there are no slots. The
  // pointer leads into shelves, which must not grow from here on.
  auto standsOn = [&](const platform::Object& folder) -> const Shelf* {
    const Shelf* best = nullptr;
    float bestDistance = 1e9f;
    for (const Shelf& s : shelves) {
      for (const platform::Object* slot : s.slots) {
        const glm::vec3 d = slot->transform().position() - folder.transform().position();
        const float distance = std::hypot(d.x, d.y);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = &s;
        }
      }
    }
    return best;
  };
  // Slots on a shelf stand 0.36 apart, so a folder within 0.05 can only be in this one. A folder
  // still in flight would leave its slot looking free, hence the longer wait above.
  auto hasFreeSlot = [&](const Shelf& s) {
    for (const platform::Object* slot : s.slots) {
      bool taken = false;
      for (const platform::Object* f : folders->children()) {
        const glm::vec3 d = slot->transform().position() - f->transform().position();
        taken = taken || std::hypot(d.x, d.y) < kSameSpot;
      }
      if (!taken) return true;
    }
    return false;
  };
  for (const platform::Object* folder : folders->children()) {
    const int colour = colourOf(folder->name(), kFolderPrefix);
    const Shelf* on = standsOn(*folder);
    if (!on || on->colour == colour) continue;  // sorted already
    for (const Shelf& target : shelves) {
      // To lose, a folder of colour 0 on shelf 1 goes to shelf 2: shelf 0 would sort it, and shelf
      // 1 would just put it back.
      const bool wanted = lose ? (target.colour != colour && &target != on) : target.colour == colour;
      if (!wanted || (!lose && !hasFreeSlot(target))) continue;
      if (tapAt(ctx, *folder)) shelfToTap_ = target.object->findChild(kShelfFace);
      return;
    }
  }
}

}  // namespace autoplay
