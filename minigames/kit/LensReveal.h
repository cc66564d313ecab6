#pragma once
// Things seen only through a lens (a magnifier, a detector): each frame every hidden renderer is drawn when
// its screen point lies within the lens's screen circle. A renderer whose material has "_StencilRef" set to
// 0 is no longer hidden and is always drawn.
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
  static constexpr const char* kStencilRef = "_StencilRef";
  platform::Ref<platform::Camera> camera;

  void onLateUpdate() override;
};
