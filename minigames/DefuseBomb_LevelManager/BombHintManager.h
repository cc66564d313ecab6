#pragma once
// The level's picture panels: one slot per target part, filled in the order the targets are drawn, each
// in its own parent panel that shrinks away when its part is done.
#include <vector>

#include "minigames/DefuseBomb_LevelManager/BombPicture.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"

class BombHintManager : public platform::Component {
  PRECINCT_COMPONENT(BombHintManager)
 public:
  static constexpr float kCloseSeconds = 0.3f;

  static platform::Ref<BombHintManager> instance;

  std::vector<platform::Ref<platform::Image>> hintText;
  int currentHintIndex = 0;

  void onCreate() override;

  // The next free slot shows the picture; with every slot taken the picture is dropped (logged).
  void AddHint(const BombPicture& hint);
  // Slot id's panel shrinks to nothing and hides; a slot that does not exist is ignored.
  void CloseHint(int id);

 private:
  platform::Routine ClosseHintWithID(int id);
};
