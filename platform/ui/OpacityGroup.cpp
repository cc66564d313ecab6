#include "platform/ui/OpacityGroup.h"

#include "platform/runtime/Object.h"

namespace platform {

GroupState applyGroups(const Object& object, GroupState s) {
  for (const auto& c : object.components()) {
    const auto* g = dynamic_cast<const OpacityGroup*>(c.get());
    if (!g || !g->enabled()) continue;
    if (g->ignoreParentGroups()) s = GroupState{};
    s.alpha *= g->alpha();
    s.interactable = s.interactable && g->interactable();
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
  }
  return s;
}

GroupState groupStateOf(const Object& object) {
  // Root first, so a group that ignores its parents resets what lies above it.
  const GroupState above = object.parent() ? groupStateOf(*object.parent()) : GroupState{};
  return applyGroups(object, above);
}

}  // namespace platform
