#pragma once
// The finger a level follows, from its Began (away from the UI) to its Ended or Canceled; later frames
// of that finger stay the level's wherever they move. Read it once every frame so no end is missed.
#include <optional>

#include "platform/runtime/Input.h"

namespace standin {

class LevelTouch {
 public:
  std::optional<platform::Touch> read(const platform::Input& input) {
    const platform::Touch* mine = nullptr;
    for (const platform::Touch& t : input.touches()) {
      if (finger_ ? t.fingerId == *finger_ : t.phase == platform::TouchPhase::Began) {
        mine = &t;
        break;
      }
    }
    if (!finger_) {
      if (!mine || input.touches().front().fingerId != mine->fingerId || input.isOverUi(mine->position))
        return std::nullopt;
      finger_ = mine->fingerId;
    }
    if (!mine) {  // vanished without an end (focus lost): a cancel where it was last seen
      finger_.reset();
      last_.phase = platform::TouchPhase::Canceled;
      return last_;
    }
    last_ = *mine;
    if (mine->phase == platform::TouchPhase::Ended || mine->phase == platform::TouchPhase::Canceled)
      finger_.reset();
    return last_;
  }
  bool following() const { return finger_.has_value(); }

 private:
  std::optional<int> finger_;
  platform::Touch last_;
};

}  // namespace standin
