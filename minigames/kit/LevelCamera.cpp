/*
 * Sets up the view of a level as two separate objects, a tagged camera with optional shake and a
 * directional sun, and returns only the camera.
 */
#include "minigames/kit/LevelCamera.h"

#include "core/CameraShake.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace scenekit {

platform::Camera& buildLevelCamera(platform::World& world, const LevelCameraDef& def) {
  platform::Object& cam = world.createObject("LevelCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(def.position);
  // The aim depends on where the camera stands, so the position has to be set first.
  cam.transform().lookAt(def.lookAt);
  platform::Camera& camera = cam.addComponent<platform::Camera>();
  camera.setFieldOfView(def.fieldOfView);
  camera.setBackgroundColor(def.background);
  if (def.shake) cam.addComponent<CameraShake>();

  platform::Object& sun = world.createObject("Sun");
  sun.transform().setEulerAngles(def.sunEuler);
  sun.addComponent<platform::Light>().setIntensity(def.sunIntensity);
  return camera;
}

}  // namespace scenekit
