#include "minigames/SpyListener_LevelManager/SpyListenerBot.h"

#include <algorithm>

#include "minigames/SpyListener_LevelManager/SpyListenerScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 10;  // the level lays itself out
constexpr int kGapFrames = 6;      // between two taps, as a person lifts and moves the finger

}  // namespace

// What the bot hears: the device's speaker sounding the suspicious murmur.
bool SpyListenerBot::hearsSuspicion(BotContext& ctx) const {
  platform::Object* speaker = ctx.world().find(spylistenerscene::kSpeaker);
  auto* source = speaker ? speaker->getComponent<platform::AudioSource>() : nullptr;
  return source && source->isPlaying() && source->clip() &&
         source->clip()->name() == spylistenerscene::kSuspiciousClip;
}

void SpyListenerBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* device = world.find(spylistenerscene::kDevice);
  if (!camera || !device) return;
  switch (step_) {
    case Step::Settle: {
      if (++settleFrames_ < kSettleFrames) return;
      for (platform::Object* flat : world.findWithTag(spylistenerscene::kApartmentTag))
        windows_.push_back(flat->transform().position());
      if (windows_.empty()) return;
      deviceRest_ = device->transform().position();
      step_ = Step::Pick;
      return;
    }
    case Step::Pick:
      finger_ = screenPoint(*camera, deviceRest_);
      ctx.perform({{platform::TouchPhase::Began, finger_}});
      step_ = Step::Sweep;
      next_ = 0;
      return;
    case Step::Sweep: {
      // The device went over window next_ − 1 last frame: listen before moving on.
      if (next_ > 0) {
        if (hearsSuspicion(ctx))
          criminal_ = next_ - 1;
        else
          quiet_.push_back(next_ - 1);
      }
      const bool heardEnough = ctx.goal() == Goal::Win ? criminal_.has_value() : quiet_.size() >= 3;
      if (heardEnough || next_ == windows_.size()) {
        step_ = Step::Release;
        return;
      }
      // The finger goes where the device's ear must be, at the device's own depth.
      const glm::vec3 window = windows_[next_++];
      finger_ = screenPoint(*camera, {window.x, window.y, deviceRest_.z});
      ctx.perform({{platform::TouchPhase::Moved, finger_}});
      return;
    }
    case Step::Release:
      ctx.perform({{platform::TouchPhase::Ended, finger_}});
      step_ = Step::Accuse;
      return;
    case Step::Accuse: {
      if (ctx.framesSinceGesture() < kGapFrames) return;
      std::optional<size_t> target;
      if (ctx.goal() == Goal::Win) {
        target = criminal_;
      } else if (!quiet_.empty()) {
        target = quiet_.front();
        quiet_.erase(quiet_.begin());
      }
      if (!target) {  // nothing heard (or nothing left to get wrong): listen again
        step_ = Step::Pick;
        quiet_.clear();
        return;
      }
      ctx.perform(tap(screenPoint(*camera, windows_[*target])));
      if (ctx.goal() == Goal::Win) step_ = Step::Done;
      return;
    }
    case Step::Done:
      return;
  }
}

}  // namespace autoplay
