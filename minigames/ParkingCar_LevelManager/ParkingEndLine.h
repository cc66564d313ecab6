#pragma once
// On the finish line: a burst when the car drives in.
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class ParkingEndLine : public platform::Component {
  PRECINCT_COMPONENT(ParkingEndLine)
 public:
  platform::Ref<platform::ParticleSystem> arriveParticles;

  void onTriggerEnter(platform::Collider& other) override;
};
