#pragma once
// Shows the defect marks only where a lens covers them on screen: each frame every mark is drawn when its
// screen point lies within the lens's screen radius.
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class LensReveal : public platform::Component {
  PRECINCT_COMPONENT(LensReveal)
 public:
  platform::Ref<platform::Object> lensCentre;
  float lensRadius = 0.3f;  // world units, in the lens's plane
  std::vector<platform::Ref<platform::MeshRenderer>> marks;
  platform::Ref<platform::Camera> camera;

  void onLateUpdate() override;
};
