#pragma once
// Pops a praising word at a random place on the screen for 2 s, over a random background burst.
// The first one created is `instance`; levels call TextEffect::instance->Play(). A word played while
// another shows replaces it and gets its own full 2 s.
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/EffectTools.h"
#include "ui/effects/TextEffectData.h"

class TextEffect : public platform::Component {
  PRECINCT_COMPONENT(TextEffect)
 public:
  static constexpr float kShowSeconds = 2.0f;
  static constexpr int kMinX = -250, kMaxX = 250;  // anchored position, upper bounds excluded
  static constexpr int kMinY = -325, kMaxY = 400;
  static constexpr float kPlaneDistance = 0.1f;

  static platform::Ref<TextEffect> instance;

  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::Label> effectText;
  platform::Ref<platform::RectTransform> holder;
  std::shared_ptr<const TextEffectData> textEffectData;
  std::vector<platform::Ref<platform::ParticleSystem>> wordsBgParticles;

  void onCreate() override;
  void onDestroy() override;

  void Play();                         // a random phrase over a random background burst
  void Play(const std::string& data);  // exactly this text, no burst
  void Setup();                        // puts the canvas in front of the current main camera

 private:
  bool show(const std::string& text);
  platform::Routine HideLater();
  uifx::OwnRoutine hide_;
};
