/*
 * Checks properties that hold for synthesized clips in general rather than exact waveforms. Two
 * tests loop over the list of names, so a clip added to that list is covered without a change
 * here: one checks length, level and repeatability, the other how the clip's ends behave. The last
 * test covers names that match no clip.
 */
#include "platform/audio/SynthClips.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClips.h"

namespace {

using platform::SynthClips;

TEST(SynthClips, EveryClipIsAudibleBoundedAndRepeatable) {
  platform::AudioClips clips = platform::AudioClips::synthesized();
  ASSERT_EQ(clips.all().size(), SynthClips::names().size());
  for (const std::string& name : SynthClips::names()) {
    platform::ClipPtr clip = clips.find(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->duration(), 0.01) << name;
    EXPECT_LT(clip->duration(), 10.0) << name;
    double energy = 0.0;
    float peak = 0.0f;
    for (float s : clip->samples()) {
      ASSERT_TRUE(std::isfinite(s)) << name;
      energy += static_cast<double>(s) * s;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f) << name;
    // Root mean square rather than peak, so a lone click in silence fails: one full-scale sample
    // among 10,000 gives only 0.01.
    EXPECT_GT(std::sqrt(energy / clip->samples().size()), 0.02) << name;
    EXPECT_EQ(SynthClips::make(name)->samples(), clip->samples()) << name;
  }
}

TEST(SynthClips, OneShotsStartAndEndQuietLoopsJoinSmoothly) {
  for (const std::string& name : SynthClips::names()) {
    platform::ClipPtr clip = SynthClips::make(name);
    const std::vector<float>& s = clip->samples();
    if (SynthClips::loopable(name)) {
      // The step across the seam is no bigger than the largest step inside the clip.
      float largest = 0.0f;
      for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
      EXPECT_LE(std::fabs(s.front() - s.back()), largest) << name;
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01f) << name;
      EXPECT_LT(std::fabs(s.back()), 0.01f) << name;
    }
  }
}

TEST(SynthClips, UnknownNamesGiveNothing) {
  EXPECT_EQ(SynthClips::make("Button"), nullptr);
  EXPECT_FALSE(SynthClips::loopable("nope"));
  // The trailing space is deliberate: lookup must match the whole name, without trimming.
  EXPECT_EQ(platform::AudioClips::synthesized().find("click "), nullptr);
}

}  // namespace
