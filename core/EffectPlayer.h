#pragma once
// A one-shot visual effect on an object (a particle burst); playing again restarts it. The particle
// system's component implements it; tests use a recording one.
#include "platform/runtime/Component.h"

class EffectPlayer : public platform::Component {
 public:
  virtual void Play() = 0;
};
