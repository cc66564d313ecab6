#pragma once
// Clicks the button on its object when a key goes down, so the keyboard can drive the showcase too.
#include "platform/runtime/Component.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"

class ClickOnKey : public platform::Component {
  PRECINCT_COMPONENT(ClickOnKey)
 public:
  explicit ClickOnKey(platform::Key key) : key_(key) {}

  void onUpdate() override {
    if (!world().input().getKeyDown(key_)) return;
    platform::Button* button = object().getComponent<platform::Button>();
    if (button && button->isInteractable()) button->onClick().invoke();
  }

 private:
  platform::Key key_;
};
