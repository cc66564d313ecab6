#pragma once
// A float on the sea: lifted while it sits below the surface plus its float height, the lift growing
// with depth, damped by its vertical speed and stirred a little every physics step.
#include <glm/vec2.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/World.h"

class FloatBoat : public platform::Component {
  PRECINCT_COMPONENT(FloatBoat)
 public:
  platform::Ref<platform::Rigidbody> rg;
  float waterLevel = 1.0f;
  float floatHeight = 0.5f;
  float bounceDamp = 0.05f;
  glm::vec2 randomRange{0.0f, 0.0f};
  platform::Ref<platform::Object> characterTransform;
  float forceFactor = 0.0f;

  void onEnable() override;
  void onFixedUpdate() override;
  // A float copied from its template drives its own body and person.
  void onCloned(const platform::CloneMap& map) override {
    map.remap(rg);
    map.remap(characterTransform);
  }
};
