/*
 * Keeps a small list of clips that is searched linearly by name, and can fill one from SynthClips.
 */
#include "platform/audio/AudioClips.h"

#include <utility>

#include "platform/audio/SynthClips.h"

namespace platform {

void AudioClips::add(ClipPtr clip) {
  if (!clip) return;
  // Replacing in place keeps names unique and the order stable; holders of the old pointer keep
  // their clip.
  for (ClipPtr& c : clips_) {
    if (c->name() == clip->name()) {
      c = std::move(clip);
      return;
    }
  }
  clips_.push_back(std::move(clip));
}

ClipPtr AudioClips::find(std::string_view name) const {
  for (const ClipPtr& c : clips_) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

AudioClips AudioClips::synthesized() {
  AudioClips clips;
  SynthClips::addAll(clips);
  return clips;
}

}  // namespace platform
