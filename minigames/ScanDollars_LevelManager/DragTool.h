#pragma once
// What the magnifier and the scanner share: a tool picked on its own collider that glides over the table
// at its own height (x and z follow the finger, z clamped), takes its press rotation while held and glides
// home in 0.2 s when let go. It works whether or not the level is playing.
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "minigames/kit/FingerFollower.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

struct DragToolDef {
  glm::vec2 zClamp{-0.1f, 0.1f};
  glm::vec3 holdOffset{0.0f};
  glm::vec3 pressEuler{0.0f};
  uint32_t toolLayers = ~0u;
  std::function<void(FingerFollower&)> onPressed, onReleased;
};

// The follower that moves such a tool.
FingerFollowerDef dragToolFollower(const DragToolDef& tool);

// Adds that follower to a tool component (its `zClamp`, `holdOffset` and `kPressEuler`), picked on
// `toolLayers`; the tool's `showHeld(bool)` hears the press and the lift while the tool lives.
template <class Tool>
FingerFollower& connectDragTool(Tool& tool, uint32_t toolLayers) {
  platform::Ref<Tool> self(&tool);
  return tool.object().template addComponent<FingerFollower>(
      dragToolFollower(DragToolDef{.zClamp = tool.zClamp,
                                   .holdOffset = tool.holdOffset,
                                   .pressEuler = Tool::kPressEuler,
                                   .toolLayers = toolLayers,
                                   .onPressed =
                                       [self](FingerFollower&) {
                                         if (self) self->showHeld(true);
                                       },
                                   .onReleased =
                                       [self](FingerFollower&) {
                                         if (self) self->showHeld(false);
                                       }}));
}
