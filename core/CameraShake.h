#pragma once
// Jitters the level's camera. The steps add up, so the camera wanders from where the shake began and
// only the end of the shake brings it back. Shakes that overlap share one rest position, taken when the
// first began, and the last to end puts the camera back there, so back-to-back shakes never drift it.
// Start the timed shake on the shake itself:
//   shake->startRoutine(shake->ShakeItIEnumerator());
#include <glm/vec3.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class CameraShake : public platform::Component {
  PRECINCT_COMPONENT(CameraShake)
 public:
  static platform::Ref<CameraShake> instance;

  float shakeTime = 0.5f;
  float shakeMagnitude = 0.05f;
  platform::Ref<platform::Camera> mainCamera;  // unset: the camera on this object
  float endshakeTime = 0.5f;
  float endShakeMagnitude = 0.1f;
  glm::vec3 cameraInitialPosition{0.0f};

  void onCreate() override;
  void onStart() override;

  platform::Routine ShakeItIEnumerator();
  void ShakeIt();
  void WeakShake() { ShakeIt(); }
  void ShakeItDeath();
  void StartShaking();
  void StopShaking();
  void StartCameraShaking();
  void StopCameraShaking();
  void StartEndCameraShaking();
  void StopEndCameraShaking();

 private:
  platform::Object& camera();  // the shaken object: the camera's, else this one
  void jitter(float magnitude);
  bool shaking() const;  // a timed or scheduled shake is under way
  void rememberRest();   // the rest position, unless a shake under way already holds it
  void restoreIfLast();  // back to rest once no shake is under way

  friend struct TimedShakeCount;
  int timedShakes_ = 0;
};
