#include "minigames/ScanDollars_LevelManager/ScanDollarsBot.h"

#include <glm/geometric.hpp>

#include "minigames/ScanDollars_LevelManager/ScanDollarsScene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 10;
constexpr int kAimMoves = 2;  // the glass lags the finger a little: aim again from where it went
// Along each note the lens looks at four spots: a mark may sit anywhere across it.
constexpr float kLookAlong[] = {-0.36f, -0.12f, 0.12f, 0.36f};
constexpr int kLooks = 4;
constexpr int kGapFrames = 8;       // between two taps
constexpr float kNoteReach = 0.6f;  // a mark this close (on the desk) lies on that note

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

// What the bot sees through the lens: a drawn defect mark on this note.
bool ScanDollarsBot::seesAMarkOn(BotContext& ctx, const platform::Object& note) const {
  platform::World& world = ctx.world();
  for (platform::MeshRenderer* bar : world.findComponents<platform::MeshRenderer>()) {
    const platform::Object* parent = bar->object().parent();
    if (!parent || parent->name() != scandollarsscene::kDefectMark || !bar->enabled()) continue;
    if (glm::distance(flat(bar->transform().position()), flat(note.transform().position())) < kNoteReach)
      return true;
  }
  return false;
}

void ScanDollarsBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* glass = world.find(scandollarsscene::kGlass);
  if (!camera || !glass) return;
  switch (step_) {
    case Step::Settle:
      if (++frames_ < kSettleFrames) return;
      notes_ = world.findWithTag(scandollarsscene::kNoteTag);
      if (!notes_.empty()) step_ = Step::Pick;
      return;
    case Step::Pick:
      finger_ = screenPoint(*camera, glass->transform().position());
      ctx.perform({{platform::TouchPhase::Began, finger_}});
      note_ = 0;
      look_ = 0;
      aim_ = 0;
      seen_ = false;
      toTap_.clear();
      step_ = Step::Look;
      return;
    case Step::Look: {
      if (note_ == notes_.size()) {
        step_ = Step::Release;
        return;
      }
      const platform::Object& note = *notes_[note_];
      if (aim_ == kAimMoves) {
        seen_ = seen_ || seesAMarkOn(ctx, note);
        aim_ = 0;
        if (++look_ < kLooks && !seen_) return;
        if (seen_ == (ctx.goal() == Goal::Win)) toTap_.push_back(notes_[note_]);
        ++note_;
        look_ = 0;
        seen_ = false;
        return;
      }
      // Where the lens should be, at its own height, and where it is now, both on screen.
      const glm::vec3 lens = glass->transform().position();
      const glm::vec3 spot = note.transform().transformPoint({kLookAlong[look_], 0.0f, 0.0f});
      const glm::vec3 want{spot.x, lens.y, spot.z};
      if (aim_ == 0)
        finger_ = screenPoint(*camera, want);
      else
        finger_ += screenPoint(*camera, want) - screenPoint(*camera, lens);
      ++aim_;
      ctx.perform({{platform::TouchPhase::Moved, finger_}});
      return;
    }
    case Step::Release:
      ctx.perform({{platform::TouchPhase::Ended, finger_}});
      step_ = Step::Tap;
      return;
    case Step::Tap: {
      if (ctx.framesSinceGesture() < kGapFrames) return;
      if (toTap_.empty()) {
        step_ = Step::Done;
        return;
      }
      platform::Object* note = toTap_.front();
      toTap_.erase(toTap_.begin());
      ctx.perform(tap(screenPoint(*camera, note->transform().position())));
      return;
    }
    case Step::Done:
      return;
  }
}

}  // namespace autoplay
