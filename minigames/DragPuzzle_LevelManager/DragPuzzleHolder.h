#pragma once
// The root of one puzzle template: the pieces it is made of, in order.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class DragPuzzleHolder : public platform::Component {
  PRECINCT_COMPONENT(DragPuzzleHolder)
 public:
  std::vector<platform::Ref<platform::Object>> puzzleItem;

  void onCloned(const platform::CloneMap& map) override;
};
