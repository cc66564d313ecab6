#pragma once
// A folder of the archive: its colour number, the shelf it stands in, and its state (standing, pulled out,
// sorted onto a shelf of its colour).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class ArchivesHolder;

enum class ArchiveState { pre = 0, selected = 1, inPlace = 2 };

class ArchiveItem : public platform::Component {
  PRECINCT_COMPONENT(ArchiveItem)
 public:
  static constexpr float kPullOut = 0.02f;  // along the parent's forward
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kFlightHeight = 0.02f;

  int colorID = 0;
  platform::Ref<ArchivesHolder> currentHolder;
  ArchiveState archiveState = ArchiveState::pre;
  platform::Ref<platform::Object> highlight;  // shown while pulled out

  // Pulls it out of its slot (state pre only); true when it did.
  bool TouchPressed();
  // Back into its slot (when pulled out), or to the free slot `newPos` (x, y, z, index) of another shelf,
  // leaving the old one; the caller enters it in the new shelf's slot list (AddAt).
  void AddArchiveToOther(ArchivesHolder& holder, const glm::vec4& newPos);
  platform::Routine MovePaper(glm::vec3 targetPos);

 private:
  void showHighlight(bool on);
  bool pulled_ = false;
};
