#pragma once
// The police car's bumper: the first ram of the criminal's car that the level takes plays the hit effect
// and reports the good action; later contacts (the cars stay pressed together) do nothing.
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class CarChasePolice : public platform::Component {
  PRECINCT_COMPONENT(CarChasePolice)
 public:
  platform::Ref<platform::ParticleSystem> hitEffect;

  void onCollisionEnter(const platform::Collision& collision) override;
  // A contact that began while play was paused is still a ram once play resumes.
  void onCollisionStay(const platform::Collision& collision) override;

  bool rammed() const { return rammed_; }

 private:
  void ram(const platform::Collision& collision);
  bool rammed_ = false;
};
