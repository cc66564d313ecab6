#pragma once
// A scene's button wired to its level controller: the click calls the member while the controller
// lives, and nothing once it is gone (a button can outlive a level being unloaded).
//   scenekit::bindButton(start, level, &TrafficControl_LevelManager::OnStartButtonPressed);
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"

namespace scenekit {

template <class Level>
void bindButton(platform::Button& button, Level& level, void (Level::*onClick)()) {
  platform::Ref<Level> ref(&level);
  button.onClick().addListener([ref, onClick] {
    if (Level* l = ref.get()) (l->*onClick)();
  });
}

}  // namespace scenekit
