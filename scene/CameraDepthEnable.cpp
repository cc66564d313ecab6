/*
 * Applies the chosen depth mode once at start, to the given camera or the one found here, and logs
 * a warning without one.
 */
#include "scene/CameraDepthEnable.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

void CameraDepthEnable::onStart() {
  if (!mainCamera) mainCamera = object().getComponent<platform::Camera>();
  if (platform::Camera* camera = mainCamera.get()) {
    camera->setDepthTextureMode(depthTextureMode);
  } else {
    platform::log::warning("Camera depth: no camera on " + object().name());
  }
}
