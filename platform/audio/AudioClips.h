#pragma once
// Clips by name. The game asks for sounds by name; a missing one reads as null and the caller decides
// what to log.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClips {
 public:
  void add(ClipPtr clip);  // replaces a clip of the same name
  ClipPtr find(std::string_view name) const;
  const std::vector<ClipPtr>& all() const { return clips_; }

  // Every clip of SynthClips.
  static AudioClips synthesized();

 private:
  std::vector<ClipPtr> clips_;
};

}  // namespace platform
