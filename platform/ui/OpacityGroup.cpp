#include "platform/ui/OpacityGroup.h"

#include <vector>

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
  std::vector<const Object*> chain;
  for (const Object* o = &object; o; o = o->parent()) chain.push_back(o);
  GroupState s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = applyGroups(**it, s);
  return s;
}

}  // namespace platform
