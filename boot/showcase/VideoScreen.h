#pragma once
// Shows the video player on the same object as a picture: whenever the player moves to a new frame,
// the frame is painted into a texture that UI images find by a sprite name.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/VideoPlayer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

class VideoScreen : public platform::Component {
  PRECINCT_COMPONENT(VideoScreen)
 public:
  explicit VideoScreen(std::shared_ptr<platform::Texture> target) : target_(std::move(target)) {}

  void onLateUpdate() override {
    platform::VideoPlayer* player = object().getComponent<platform::VideoPlayer>();
    if (!player || !target_ || player->frameSerial() == shown_) return;
    shown_ = player->frameSerial();
    frame_.resize(static_cast<size_t>(target_->width() * target_->height() * 4));
    if (player->paintCurrentFrame(frame_)) target_->setPixels(frame_);
  }

 private:
  std::shared_ptr<platform::Texture> target_;
  std::vector<uint8_t> frame_;
  uint64_t shown_ = 0;
};
