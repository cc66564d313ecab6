#pragma once
// Blinks a scene sprite flashesCount times (white ↔ half transparent, 0.4 s each way), then fades it
// out over 0.5 s. The object stays active, invisible.
#include <cstddef>  // the render list header uses size_t without including it

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/effects/EffectTools.h"

class SpriteFlashDisappear : public platform::Component {
  PRECINCT_COMPONENT(SpriteFlashDisappear)
 public:
  static constexpr float kHalfFlash = 0.4f;
  static constexpr float kFadeOut = 0.5f;

  platform::Ref<platform::SpriteRenderer> spriteRenderer;  // unset: the sprite on this object
  int flashesCount = 4;

  void onEnable() override;

 private:
  platform::Routine FlashAndFade();
  uifx::OwnRoutine routine_;
};
