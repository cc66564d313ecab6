#pragma once
// The effects other code can start and pause (the HUD's shakers and pulses, spin-ins, picture flips).
#include "platform/runtime/Component.h"

class IUiEffect : public platform::Component {
 public:
  virtual void PauseEffect() = 0;
  virtual void StartEffect() = 0;
};
