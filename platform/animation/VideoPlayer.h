#pragma once
// Plays a VideoClip: a frame clock at the clip's frame rate, looping or stopping on the last frame.
// The renderer shows frame(): by id (currentFrameId) or by painting it (paintCurrentFrame) whenever
// frameSerial() changed since it last looked. Scaled time unless useUnscaledTime.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/animation/VideoClip.h"
#include "platform/runtime/Component.h"

namespace platform {

struct VideoPlayerDef {
  bool playOnEnable = true;
  bool loop = true;
  float playbackSpeed = 1.0f;
  bool useUnscaledTime = false;
};

class VideoPlayer : public Component {
  PRECINCT_COMPONENT(VideoPlayer)
 public:
  explicit VideoPlayer(const VideoPlayerDef& def = {}) : def_(def) {}

  // A new clip starts from frame 0; it plays if the player was playing or asked to play (play(), or
  // enabled with playOnEnable) while it had no clip.
  void setClip(std::shared_ptr<const VideoClip> clip);
  const std::shared_ptr<const VideoClip>& clip() const { return clip_; }

  void play();   // from the current frame; from 0 after the end of a clip that does not loop
  void pause();  // keeps the frame
  void stop();   // back to frame 0
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return def_.loop; }
  void setLooping(bool loop) { def_.loop = loop; }
  float playbackSpeed() const { return def_.playbackSpeed; }
  void setPlaybackSpeed(float s) { def_.playbackSpeed = s; }
  void setUseUnscaledTime(bool u) { def_.useUnscaledTime = u; }

  int frame() const { return frame_; }
  void setFrame(int frame);
  double time() const { return time_; }
  int frameCount() const { return clip_ ? clip_->frames() : 0; }
  // Grows whenever the shown frame (or the clip) changes.
  uint64_t frameSerial() const { return serial_; }
  // "" for painted clips or without a clip.
  const std::string& currentFrameId() const;
  // False when the clip has no painter or the buffer is smaller than width * height * 4.
  bool paintCurrentFrame(std::span<uint8_t> rgba) const;

  // Called when a pass reaches its end (each loop, or the end of a clip that does not loop).
  std::function<void(VideoPlayer&)> onLoopPointReached;

  void advance(float dt);
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void showFrame(int frame);

  VideoPlayerDef def_;
  std::shared_ptr<const VideoClip> clip_;
  bool playing_ = false;
  bool wantsPlay_ = false;  // a play request waiting for a clip
  double time_ = 0.0;
  int frame_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace platform
