#pragma once
// Slides the clip plane of its renderer's own material up and down, so the cut shows as it moves.
#include <cmath>

#include <glm/vec4.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

class ClipSweep : public platform::Component {
  PRECINCT_COMPONENT(ClipSweep)
 public:
  ClipSweep(float amplitude, float period) : amplitude_(amplitude), period_(period) {}

  void onUpdate() override {
    platform::MeshRenderer* mesh = object().getComponent<platform::MeshRenderer>();
    if (!mesh) return;
    const float phase = static_cast<float>(world().time().time) * 6.2831853f / period_;
    const glm::vec3 centre = object().transform().position();
    mesh->material().setVector("_PlanePos",
                               glm::vec4(centre.x, centre.y + amplitude_ * std::sin(phase), centre.z, 0.0f));
  }

 private:
  float amplitude_, period_;
};
