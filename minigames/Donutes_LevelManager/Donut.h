#pragma once
// The donut that travels through the stations; tagged "Player", so sprinkles stick to it.
#include <glm/vec4.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Donut : public platform::Component {
  PRECINCT_COMPONENT(Donut)
 public:
  platform::Ref<platform::MeshRenderer> syrupRender;  // the icing, hidden until the dip

  void ChangeSyrupColor(const glm::vec4& newColor);
};
