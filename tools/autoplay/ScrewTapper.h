#pragma once
// Taps a row of screws in turn, each until it is seen to move: a tapped screw that has not begun to back
// out within `recheckFrames` (the tap came while the level was not listening) is tapped again. Screws the
// scene does not show are skipped.
//   ScrewTapper screws_{{.count = 4}};  // a member of the bot
//   if (!screws_.tapNext(ctx, [&](int i) { return world.find("Screw" + std::to_string(i)); })) next();
#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace platform {
class Object;
}

namespace autoplay {

struct ScrewTapperDef {
  int count = 4;
  int recheckFrames = 20;
};

class ScrewTapper {
 public:
  explicit ScrewTapper(ScrewTapperDef def = {}) : def_(def) {}

  // Taps (or waits on) the next screw still in; false once every screw has moved or there is no main
  // camera. `screwAt(i)` finds screw i in the scene, or null.
  template <class ScrewAt>
  bool tapNext(BotContext& ctx, ScrewAt&& screwAt) {
    if (!hasCamera(ctx)) return false;
    for (; next_ < def_.count; ++next_) {
      const platform::Object* screw = screwAt(next_);
      if (screw && tapOrWait(ctx, *screw)) return true;
    }
    return false;
  }

 private:
  static bool hasCamera(BotContext& ctx);
  // True while this screw is tapped or waited on; false once it has moved.
  bool tapOrWait(BotContext& ctx, const platform::Object& screw);

  ScrewTapperDef def_;
  int next_ = 0;
  int waited_ = 0;
  glm::vec3 was_{0.0f};
};

}  // namespace autoplay
