#pragma once
// The endless road: sections scroll towards +z and the one passing under the camera jumps behind the
// far end of the chain.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class ChaseEnvironmentMover : public platform::Component {
  PRECINCT_COMPONENT(ChaseEnvironmentMover)
 public:
  static constexpr float kRecycleZ = 0.49f;        // local z at which a section has passed the camera
  static constexpr float kSectionSpacing = 0.56f;  // the chain's step along z

  float speed = 1.0f;
  std::vector<platform::Ref<platform::Object>> roadParts;
  platform::Ref<platform::Object> lastOne;

  void onStart() override;
  void onUpdate() override;
};
