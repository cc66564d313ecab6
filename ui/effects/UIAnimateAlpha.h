#pragma once
// A twinkle: the image turns to a random angle, fades in to white and out again over random times
// of 1–3 s each, endlessly while enabled.
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectTools.h"

class UIAnimateAlpha : public platform::Component {
  PRECINCT_COMPONENT(UIAnimateAlpha)
 public:
  platform::Ref<platform::Image> image;  // unset: the image on this object
  uifx::OwnRoutine routine;
  glm::vec4 clearColor = uifx::kWhiteClear;

  void onEnable() override;
  void onDisable() override;

 private:
  platform::Routine Twinkle();
};
