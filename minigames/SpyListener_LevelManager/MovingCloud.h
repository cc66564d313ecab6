#pragma once
// Clouds drifting across the sky in local x, each at its own speed, starting over at the end.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class MovingCloud : public platform::Component {
  PRECINCT_COMPONENT(MovingCloud)
 public:
  float lerpSpeed = 0.05f;
  glm::vec2 speedRanges{1.0f, 3.0f};
  glm::vec2 movingXRange{-0.5f, -0.1f};  // local x at the start and at the end of a drift
  std::vector<platform::Ref<platform::Object>> clouds;
  std::vector<float> cloudSpeeds;
  std::vector<float> cloudsLerpFloat;

  void onStart() override;
  void onUpdate() override;

  // Where `in` lies between range.x and range.y, as 0..1 unclamped; 0 for an empty range.
  static float RemapFloat01(float in, glm::vec2 range);
};
