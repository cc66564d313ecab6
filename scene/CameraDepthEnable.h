#pragma once
// Switches on the depth textures a camera renders (depth, normals, motion vectors) for effects that read
// them.
#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class CameraDepthEnable : public platform::Component {
  PRECINCT_COMPONENT(CameraDepthEnable)
 public:
  platform::Ref<platform::Camera> mainCamera;  // the camera on this object when empty
  uint32_t depthTextureMode = platform::kDepthTextureDepth;

  void onStart() override;
};
