/*
 * Drifts clouds by a progress value per cloud: onStart derives it from the cloud's placed x, and
 * onUpdate advances it and writes x back. The three lists share one index and are sized in onStart
 * only, so clouds must be complete by then.
 */
#include "minigames/SpyListener_LevelManager/MovingCloud.h"

#include <algorithm>

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

float MovingCloud::RemapFloat01(float in, glm::vec2 range) {
  const float span = range.y - range.x;
  if (span == 0.0f) return 0.0f;  // a drift that goes nowhere starts, and stays, at its start
  return (in - range.x) / span;
}

void MovingCloud::onStart() {
  cloudSpeeds.assign(clouds.size(), 0.0f);
  cloudsLerpFloat.assign(clouds.size(), 0.0f);
  for (size_t i = 0; i < clouds.size(); ++i) {
    cloudSpeeds[i] = world().random().range(speedRanges.x, speedRanges.y);
    if (platform::Object* cloud = clouds[i].get())
      cloudsLerpFloat[i] = RemapFloat01(cloud->transform().localPosition().x, movingXRange);
  }
}

void MovingCloud::onUpdate() {
  const float dt = world().time().deltaTime;
  for (size_t i = 0; i < clouds.size(); ++i) {
    // At lerpSpeed 0.05 and speed 2 this adds 0.1 a second, a ten-second drift.
    cloudsLerpFloat[i] += dt * lerpSpeed * cloudSpeeds[i];
    if (platform::Object* cloud = clouds[i].get()) {
      glm::vec3 p = cloud->transform().localPosition();
      // The clamp holds an overshooting cloud at the end for this frame; the reset below shows on
      // the next.
      p.x = movingXRange.x + (movingXRange.y - movingXRange.x) * std::clamp(cloudsLerpFloat[i], 0.0f, 1.0f);
      cloud->transform().setLocalPosition(p);
    }
    if (cloudsLerpFloat[i] > 1.0f) {
      cloudSpeeds[i] = world().random().range(speedRanges.x, speedRanges.y);
      cloudsLerpFloat[i] = 0.0f;
    }
  }
}
