#pragma once
// Feeds this object's plane (position, up) to the shared materials of its renderers each frame, so every
// object drawn with those materials is clipped by the same plane; optionally turns onto the ground below.
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class ClippingPlane : public platform::Component {
  PRECINCT_COMPONENT(ClippingPlane)
 public:
  static constexpr const char* kPositionName = "_PlanePos";
  static constexpr const char* kNormalName = "_PlaneNormal";

  std::vector<platform::Ref<platform::MeshRenderer>> renderers;
  bool followGravity = false;

  void onUpdate() override;
};
