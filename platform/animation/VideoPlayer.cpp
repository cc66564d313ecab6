/*
 * Turns elapsed time into a frame number. onUpdate picks the scaled or unscaled step and passes it
 * to advance, which moves time_ and derives the frame from it. Later frame changes go through
 * showFrame, which raises the serial that tells a renderer to fetch the picture again. playing_
 * says the clock runs, while wantsPlay_ remembers a request made before there was a clip to play.
 */
#include "platform/animation/VideoPlayer.h"

#include <cmath>

#include "platform/runtime/World.h"

namespace platform {

namespace {
const std::string kNoFrame;
}

void VideoPlayer::setClip(std::shared_ptr<const VideoClip> clip) {
  clip_ = std::move(clip);
  time_ = 0.0;
  frame_ = 0;
  // Raised directly, because showFrame would see frame 0 unchanged and the new clip's picture
  // would go unnoticed.
  ++serial_;
  playing_ = wantsPlay_ && clip_ && clip_->frames() > 0;
}

void VideoPlayer::play() {
  wantsPlay_ = true;
  if (!clip_ || clip_->frames() == 0) return;
  // The time test separates a finished clip from one merely set to its last frame: setFrame(47) on
  // 48 frames at 24 fps gives 1.96 s, short of 2 s, so play() continues from there.
  if (!def_.loop && frame_ >= clip_->frames() - 1 && time_ >= clip_->length()) {
    time_ = 0.0;
    showFrame(0);
  }
  playing_ = true;
}

void VideoPlayer::pause() { playing_ = wantsPlay_ = false; }

void VideoPlayer::stop() {
  playing_ = wantsPlay_ = false;
  time_ = 0.0;
  showFrame(0);
}

void VideoPlayer::setFrame(int frame) {
  const int n = frameCount();
  if (n == 0) return;
  frame = frame < 0 ? 0 : (frame >= n ? n - 1 : frame);
  time_ = clip_->frameRate > 0.0f ? frame / static_cast<double>(clip_->frameRate) : 0.0;
  showFrame(frame);
}

void VideoPlayer::showFrame(int frame) {
  if (frame != frame_) {
    frame_ = frame;
    ++serial_;
  }
}

const std::string& VideoPlayer::currentFrameId() const {
  if (!clip_ || clip_->frameIds.empty()) return kNoFrame;
  return clip_->frameIds[frame_];
}

bool VideoPlayer::paintCurrentFrame(std::span<uint8_t> rgba) const {
  if (!clip_ || !clip_->paint || clip_->frames() == 0) return false;
  const size_t need = static_cast<size_t>(clip_->width) * clip_->height * 4;
  if (need == 0 || rgba.size() < need) return false;
  clip_->paint(frame_, rgba.first(need));
  return true;
}

void VideoPlayer::advance(float dt) {
  if (!playing_ || !clip_ || clip_->frameRate <= 0.0f) return;
  const int n = clip_->frames();
  if (n == 0) return;
  const double length = clip_->length();
  time_ += static_cast<double>(dt) * def_.playbackSpeed;
  if (time_ >= length) {
    if (def_.loop) {
      // Keeps the overshoot so that loops do not drift: 2.01 s in a 2 s clip becomes 0.01 s.
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      playing_ = wantsPlay_ = false;
      showFrame(n - 1);
      // Called last, with time, frame and play state already settled, so the handler may call
      // play() or setClip() without being overwritten.
      if (onLoopPointReached) onLoopPointReached(*this);
      return;
    }
    showFrame(static_cast<int>(time_ * clip_->frameRate + 1e-6) % n);
    if (onLoopPointReached) onLoopPointReached(*this);
    return;
  }
  // The small bias stops a product such as 2.9999999 from truncating to frame 2 instead of 3; the
  // modulo wraps the case where it reaches n.
  showFrame(static_cast<int>(time_ * clip_->frameRate + 1e-6) % n);
}

void VideoPlayer::onEnable() {
  if (def_.playOnEnable) play();
}

void VideoPlayer::onDisable() { playing_ = wantsPlay_ = false; }

void VideoPlayer::onUpdate() {
  const Time& t = world().time();
  advance(def_.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace platform
