#pragma once
// A 3D timing gauge: a pin swings between −pinRotRange and +pinRotRange about its z axis; a tap while
// the pin's Meter3DIndicator reads green freezes it and answers true, any other tap shrinks the gauge
// away and grows it back. ActivateTextEffect shows the points of a tap on a 3D text.
#include <glm/vec3.hpp>

#include "controls/Meter3DIndicator.h"
#include "platform/render/TextMesh3D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class TabBar3D : public platform::Component {
  PRECINCT_COMPONENT(TabBar3D)
 public:
  platform::Ref<platform::TextMesh3D> scoreEffect;
  platform::Ref<platform::Object> movingPin;
  float pinRotRange = 19.0f;  // degrees
  float moveDuration = 1.0f;  // one swing, seconds
  platform::Ref<Meter3DIndicator> meter3DIndicator;
  platform::RoutineHandle movingPinCoroutine;
  glm::vec3 currentScale{1.0f};

  bool OnPointerClicked();
  bool ActivateTextEffect(int amount);

  void onEnable() override;
  void onDisable() override;

  static constexpr float kOpenTime = 0.5f;
  static constexpr float kCloseTime = 0.4f;
  static constexpr float kScoreShowTime = 1.5f;

 private:
  platform::Routine Open();
  platform::Routine CloseAndReopen();
  platform::Routine Swing();
  platform::Routine HideScoreLater();
  void beginSwing();
  void stopSwing();
  bool needleInGreen() const;
  float frameTime() const;

  int resizing_ = 0;  // open / close animations under way
  platform::RoutineHandle hideScore_;
};
