#pragma once
// An on/off switch (sound, vibration). A click flips it; the check graphic shows while it is on.
#include "platform/runtime/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;

class Toggle : public Selectable {
  PRECINCT_COMPONENT(Toggle)
 public:
  explicit Toggle(bool isOn = true) : isOn_(isOn) {}

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);  // fires onValueChanged when it changes
  void setIsOnWithoutNotify(bool on);
  Event<bool>& onValueChanged() { return onValueChanged_; }

  void setCheckGraphic(Graphic* g);
  Graphic* checkGraphic() const { return check_.get(); }

  void onEnable() override;
  void onPointerClick(const PointerEvent& e) override;
  void onCloned(const CloneMap& map) override;

 private:
  void updateVisuals();

  bool isOn_;
  Event<bool> onValueChanged_;
  Ref<Graphic> check_;
};

}  // namespace platform
