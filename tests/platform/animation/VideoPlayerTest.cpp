// The video player's frame clock: frames at the clip's rate, loop or hold the end, painted frames.
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/VideoPlayer.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// Four frames at ten a second last 0.4 s, so a world step of 0.1 s moves on by exactly one frame.
std::shared_ptr<VideoClip> idClip() {
  auto c = std::make_shared<VideoClip>();
  c->frameRate = 10.0f;
  c->frameIds = {"f0", "f1", "f2", "f3"};
  return c;
}

TEST(VideoPlayer, FramesAdvanceLoopAndStop) {
  World world;
  Object& o = world.createObject("promo");
  VideoPlayer& player = o.addComponent<VideoPlayer>();
  EXPECT_FALSE(player.isPlaying()) << "nothing to play without a clip";
  int ends = 0;
  // The callback reports the end of a pass both when the player loops and when it stops there.
  player.onLoopPointReached = [&](VideoPlayer&) { ++ends; };
  player.setClip(idClip());
  EXPECT_TRUE(player.isPlaying()) << "enabled with playOnEnable, it was waiting for a clip";

  for (int i = 0; i < 3; ++i) world.step(0.1f);
  EXPECT_EQ(player.frame(), 3);
  EXPECT_EQ(player.currentFrameId(), "f3");
  world.step(0.1f);
  EXPECT_EQ(player.frame(), 0) << "looped";
  EXPECT_EQ(ends, 1);

  // The player is at frame 0 after the loop. Six steps are more than the four frames need, so the
  // extra ones show that the end is held and reported only once.
  player.setLooping(false);
  for (int i = 0; i < 6; ++i) world.step(0.1f);
  EXPECT_EQ(player.frame(), 3) << "holds the last frame";
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(ends, 2);
  player.play();
  EXPECT_EQ(player.frame(), 0) << "play after the end starts over";

  // Moves off frame 0 first, so that stop() has a different frame to return to and the serial has
  // to grow.
  world.step(0.1f);
  const uint64_t serial = player.frameSerial();
  player.stop();
  EXPECT_EQ(player.frame(), 0);
  EXPECT_GT(player.frameSerial(), serial);
  // Half a second is longer than the whole clip; a player still running would have moved.
  world.step(0.5f);
  EXPECT_EQ(player.frame(), 0);
}

TEST(VideoPlayer, PaintsGeneratedFrames) {
  World world;
  Object& o = world.createObject("promo");
  VideoPlayer& player = o.addComponent<VideoPlayer>();
  auto clip = std::make_shared<VideoClip>();
  // Two pixels in one row at four bytes each make 8 bytes, the smallest buffer the painter
  // accepts.
  clip->width = 2;
  clip->height = 1;
  clip->frameCount = 5;
  // Every byte carries the frame number times ten, so frame 3 fills the buffer with 30.
  clip->paint = [](int k, std::span<uint8_t> px) {
    for (auto& b : px) b = static_cast<uint8_t>(k * 10);
  };
  player.setClip(clip);
  // Jumps straight to the frame without a world step.
  player.setFrame(3);
  std::vector<uint8_t> pixels(8);
  ASSERT_TRUE(player.paintCurrentFrame(pixels));
  EXPECT_EQ(pixels[7], 30);
  // Four bytes cannot hold the picture, so painting is refused.
  std::vector<uint8_t> small(4);
  EXPECT_FALSE(player.paintCurrentFrame(small));
  // This clip has a paint function but no frame ids, so the id is empty.
  EXPECT_EQ(player.currentFrameId(), "");
}

}  // namespace
