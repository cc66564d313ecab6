#pragma once
// The fortune wheel: sectors pop in when the screen shows, one spin turns the wheel by a random angle
// and the sector that stops under the pointer wins; its reward window then opens.
//
// Sector k covers the angles [k, k + 1) × 360 / n measured clockwise from the pointer at the top, in
// the wheel's own frame, so the winner is read from the angle the wheel stopped at.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/effects/CanvasGroupAlphaAnim.h"

class FortuneWheel : public platform::Component {
  PRECINCT_COMPONENT(FortuneWheel)
 public:
  struct WheelItem {
    std::string id;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Label> text;
    platform::Ref<platform::Animator> appearFX;
    platform::Event<> OnChosen;

    const std::string& Id() const { return id; }
    platform::Image* Image() const { return image.get(); }
    platform::Label* Text() const { return text.get(); }
    platform::Animator* AppearFX() const { return appearFX.get(); }
  };

  FortuneWheel() = default;
  FortuneWheel(const FortuneWheel&) = delete;

  platform::Event<> onRotationComplete;
  platform::Ref<platform::Animator> lanterns;
  platform::Ref<platform::Object> rotationRoot;
  std::vector<WheelItem> items;
  float minAngle = 360.0f;
  float maxAngle = 1080.0f;
  float rotationSpeed = 50.0f;  // degrees per second: the spin lasts angle / rotationSpeed
  float appearDelay = 0.25f;
  float itemShowDelay = 0.1f;
  float itemScaleAmount = 1.1f;
  float itemScaleDuration = 0.25f;
  platform::AnimationCurve spinCurve = platform::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  platform::Ref<platform::AudioSource> rotationSource;
  float angleToProduceSound = 5.0f;
  platform::Ref<platform::Button> spinButton;
  platform::Ref<CanvasGroupAlphaAnim> spinButtonAlphaAnim;  // the spin button's fade
  platform::Ref<platform::Object> rewardWindow;
  platform::RoutineHandle spinRoutine;

  void onEnable() override;
  void Spin();
  WheelItem& GetWheelItem(int index);
  WheelItem* GetWheelItem(std::string_view id);

  // The last spin, for the trace and the tests.
  float lastTargetAngle() const { return targetAngle_; }
  int lastWinner() const { return winner_; }
  // Which sector a wheel turned to z degrees (about the screen axis) has under the pointer.
  static int sectorAt(float z0, float angle, int sectorCount);

 private:
  platform::Routine Appear();
  platform::Routine ShowItemLater(int index);
  platform::Routine SpinWheel();
  void setItemScale(WheelItem& item, float scale);

  float targetAngle_ = 0.0f;
  int winner_ = -1;
};
