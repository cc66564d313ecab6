#pragma once
// What the game flow forwards to the chest screen; the screen itself is filled in by the rewards work.
#include "platform/runtime/Component.h"

class ChestsController : public platform::Component {
 public:
  virtual void WatchVideoCallBack() = 0;
  virtual void OpenGoldChest() = 0;
};
