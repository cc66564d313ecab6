#pragma once
// A part of the bomb the player can act on once: a button to press or a wire to cut. A part is used by a
// tap of the level's own while it plays: a press the UI took, or one that turns into a drag, is not a tap.
#include "minigames/DefuseBomb_LevelManager/BombPicture.h"
#include "platform/runtime/Component.h"

class IBombItem : public platform::Component {
 public:
  static constexpr float kTapSlop = 24.0f;  // screen pixels a tap may travel

  bool selected = false;
  bool done = false;  // used up, rightly or wrongly
  BombPicture spriteToShow;

  virtual void ItemSelected(int i);
  virtual void PreState() {}
  virtual void PressState() {}

  int index() const { return itemIndex; }

  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerDrag(const platform::PointerEvent& e) override;
  void onPointerClick(const platform::PointerEvent& e) override;

 protected:
  // Once the part's own effect has run: a target counts and closes its panel, any other part costs.
  void Report();

  int itemIndex = 0;

 private:
  bool armed_ = false;  // the press began on this part as the level's own, in play
};
