#pragma once
// One opacity value for a panel and everything under it, plus switches that make the whole panel
// ignore presses (interactable) or let touches pass through it (blocksRaycasts).
#include "platform/runtime/Component.h"

namespace platform {

struct OpacityGroupDef {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // start afresh instead of inheriting the groups above
};

class OpacityGroup : public Component {
  PRECINCT_COMPONENT(OpacityGroup)
 public:
  explicit OpacityGroup(const OpacityGroupDef& def = {}) : def_(def) { setAlpha(def.alpha); }

  float alpha() const { return def_.alpha; }
  void setAlpha(float a) { def_.alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  bool interactable() const { return def_.interactable; }
  void setInteractable(bool on) { def_.interactable = on; }
  bool blocksRaycasts() const { return def_.blocksRaycasts; }
  void setBlocksRaycasts(bool on) { def_.blocksRaycasts = on; }
  bool ignoreParentGroups() const { return def_.ignoreParentGroups; }
  void setIgnoreParentGroups(bool on) { def_.ignoreParentGroups = on; }

 private:
  OpacityGroupDef def_;
};

// What the groups above an element (and on it) add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Folds one object's enabled groups into the state inherited from its parent.
GroupState applyGroups(const Object& object, GroupState inherited);
// The state of an element from its whole parent chain.
GroupState groupStateOf(const Object& object);

}  // namespace platform
