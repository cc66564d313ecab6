#pragma once
// Counts the presses of its PressToMove members (screws: those whose def names it) and, when all are out,
// slides its own object by a local offset (the cover) and calls back. `moveBack()` closes it again, then
// returns every member.
//   auto& cover = coverObject.addComponent<PressToMoveGroup>(PressToMoveGroupDef{
//       .moveBy = {0, -0.03f, 0}, .onAllDone = [](PressToMoveGroup&) { /* camera closer */ }});
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class PressToMove;
class PressToMoveGroup;

struct PressToMoveGroupDef {
  int count = 0;           // presses that open the group; 0: every member
  glm::vec3 moveBy{0.0f};  // the group's own object slides by this local offset when all are done
  float seconds = 0.5f;
  std::function<void(PressToMoveGroup&)> onAllDone;  // after the slide
};

class PressToMoveGroup : public platform::Component {
  PRECINCT_COMPONENT(PressToMoveGroup)
 public:
  PressToMoveGroupDef def;

  PressToMoveGroup() = default;
  explicit PressToMoveGroup(PressToMoveGroupDef d) : def(std::move(d)) {}

  // Every PressToMove whose def names this group, active or not, wherever it sits in the scene.
  std::vector<PressToMove*> members() const;
  void memberDone(PressToMove& member);

  int done() const { return done_; }
  int needed() const;
  bool opened() const { return opened_; }
  // The object back to its closed place, then every member back (not waited for).
  platform::Routine moveBack();

 private:
  platform::Routine open();

  std::vector<const PressToMove*> counted_;
  int done_ = 0;
  bool opened_ = false;
  glm::vec3 closed_{0.0f};
};
