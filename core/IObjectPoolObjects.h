#pragma once
// Implemented by a pooled object's component that must be reset each time the pool hands it out.
#include <glm/vec3.hpp>

class IObjectPoolObjects {
 public:
  virtual ~IObjectPoolObjects() = default;
  virtual void ResetBeforeRespawn() = 0;
  virtual void ResetBeforeRespawn(const glm::vec3& target) = 0;
};
