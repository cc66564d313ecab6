/*
 * Moves a camera by small random steps, driven either by a per-frame routine or by repeating named
 * invokes. Every shake records the rest position before it registers itself, and one that runs its
 * course unregisters before asking for the camera to return. Both checks go through shaking(),
 * which joins the routine count with the two invoke names.
 */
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

// For draws between 0 and 1, x and y each move by -m to m: with m = 0.05, a draw of 0.25 gives
// 0.025 - 0.05 = -0.025.
void CameraShake::jitter(float m) {
  platform::Random& random = world().random();
  const float a = random.value();
  const float b = random.value();
  platform::Transform& t = camera().transform();
  t.setPosition(t.position() + glm::vec3(2.0f * a * m - m, 2.0f * b * m - m, 0.0f));
}

// The names must match those passed to invokeRepeating, or a running shake goes unseen and its
// displaced camera could be taken as the rest position.
bool CameraShake::shaking() const {
  return timedShakes_ > 0 || isInvoking("StartCameraShaking") || isInvoking("StartEndCameraShaking");
}

void CameraShake::rememberRest() {
  if (!shaking()) cameraInitialPosition = camera().transform().position();
}

void CameraShake::restoreIfLast() {
  if (!shaking()) camera().transform().setPosition(cameraInitialPosition);
}

// Counts a timed shake while its routine lives, also when the routine is stopped early.
struct TimedShakeCount {
  CameraShake& shake;
  bool counted = true;
  explicit TimedShakeCount(CameraShake& s) : shake(s) { ++shake.timedShakes_; }
  void end() {
    // The flag stops the destructor from lowering the count again after end().
    if (counted) --shake.timedShakes_;
    counted = false;
  }
  ~TimedShakeCount() { end(); }
};

platform::Routine CameraShake::ShakeItIEnumerator() {
  rememberRest();
  TimedShakeCount count(*this);
  float t = 0.0f;
  // Time is added after the wait: with shakeTime 0.5 and frames of 0.25, the camera jitters twice.
  while (t < shakeTime) {
    jitter(shakeMagnitude);
    co_await platform::waitFrame();
    t += world().time().deltaTime;
  }
  count.end();
  restoreIfLast();
}

void CameraShake::ShakeIt() {
  rememberRest();
  invokeRepeating("StartCameraShaking", 0.0f, kShakeInterval, [this] { StartCameraShaking(); });
  invoke("StopCameraShaking", shakeTime, [this] { StopCameraShaking(); });
}

void CameraShake::ShakeItDeath() {
  rememberRest();
  invokeRepeating("StartEndCameraShaking", 0.0f, kShakeInterval, [this] { StartEndCameraShaking(); });
  invoke("StopEndCameraShaking", endshakeTime, [this] { StopEndCameraShaking(); });
}

void CameraShake::StartShaking() {
  rememberRest();
  invokeRepeating("StartCameraShaking", 0.0f, kShakeInterval, [this] { StartCameraShaking(); });
}

void CameraShake::StopShaking() {
  invoke("StopCameraShaking", 0.1f, [this] { StopCameraShaking(); });
}

void CameraShake::StartCameraShaking() { jitter(shakeMagnitude); }

void CameraShake::StopCameraShaking() {
  cancelInvoke("StartCameraShaking");
  restoreIfLast();
}

void CameraShake::StartEndCameraShaking() { jitter(endShakeMagnitude); }

// Cancels only the stronger shake's name, so an ordinary shake goes on and delays the restore.
void CameraShake::StopEndCameraShaking() {
  cancelInvoke("StartEndCameraShaking");
  restoreIfLast();
}
