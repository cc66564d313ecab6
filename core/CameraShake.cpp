#include "core/CameraShake.h"

#include "platform/runtime/World.h"

platform::Ref<CameraShake> CameraShake::instance;

namespace {
constexpr float kShakeInterval = 0.005f;
}

void CameraShake::onCreate() {
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = this;
}

void CameraShake::onStart() {
  if (!mainCamera) mainCamera = object().getComponent<platform::Camera>();
}

platform::Object& CameraShake::camera() {
  platform::Camera* cam = mainCamera.get();
  return cam ? cam->object() : object();
}

void CameraShake::jitter(float m) {
  platform::Random& random = world().random();
  const float a = random.value();
  const float b = random.value();
  platform::Transform& t = camera().transform();
  t.setPosition(t.position() + glm::vec3(2.0f * a * m - m, 2.0f * b * m - m, 0.0f));
}

platform::Routine CameraShake::ShakeItIEnumerator() {
  cameraInitialPosition = camera().transform().position();
  float t = 0.0f;
  while (t < shakeTime) {
    jitter(shakeMagnitude);
    co_await platform::waitFrame();
    t += world().time().deltaTime;
  }
  // The shared rest position: a shake started meanwhile moved it to where that one began.
  camera().transform().setPosition(cameraInitialPosition);
}

void CameraShake::ShakeIt() {
  cameraInitialPosition = camera().transform().position();
  invokeRepeating("StartCameraShaking", 0.0f, kShakeInterval, [this] { StartCameraShaking(); });
  invoke("StopCameraShaking", shakeTime, [this] { StopCameraShaking(); });
}

void CameraShake::ShakeItDeath() {
  cameraInitialPosition = camera().transform().position();
  invokeRepeating("StartEndCameraShaking", 0.0f, kShakeInterval, [this] { StartEndCameraShaking(); });
  invoke("StopEndCameraShaking", endshakeTime, [this] { StopEndCameraShaking(); });
}

void CameraShake::StartShaking() {
  cameraInitialPosition = camera().transform().position();
  invokeRepeating("StartCameraShaking", 0.0f, kShakeInterval, [this] { StartCameraShaking(); });
}

void CameraShake::StopShaking() {
  invoke("StopCameraShaking", 0.1f, [this] { StopCameraShaking(); });
}

void CameraShake::StartCameraShaking() { jitter(shakeMagnitude); }

void CameraShake::StopCameraShaking() {
  cancelInvoke("StartCameraShaking");
  camera().transform().setPosition(cameraInitialPosition);
}

void CameraShake::StartEndCameraShaking() { jitter(endShakeMagnitude); }

void CameraShake::StopEndCameraShaking() {
  cancelInvoke("StartEndCameraShaking");
  camera().transform().setPosition(cameraInitialPosition);
}
