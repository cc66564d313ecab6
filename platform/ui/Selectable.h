#pragma once
// Base of the widgets a finger works (buttons, sliders, toggles): the interactable flag and the tint
// its target graphic shows when pressed or disabled.
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Graphic;

struct SelectableColours {
  glm::vec4 normal{1.0f};
  glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Its own flag, enabled and active, and every opacity group above lets it be used.
  bool isInteractable() const;
  bool pressed() const { return pressed_; }

  // The graphic that shows the state; the first graphic on this object unless set.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { target_ = Ref<Graphic>(g); }
  const SelectableColours& colours() const { return colours_; }
  void setColours(const SelectableColours& c) { colours_ = c; }
  void refreshTint() const;
  void refreshTint(bool groupsAllow) const;  // when the opacity groups' verdict is already known

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onEnable() override { refreshTint(); }
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 protected:
  Selectable() = default;
  void setPressed(bool on);

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  SelectableColours colours_;
  Ref<Graphic> target_;
};

}  // namespace platform
