#pragma once
// The gear of the HUD and its fold-out switches: sound, vibration and replay. The switches keep their
// state for the run and are not stored.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"

class SettingsButton : public platform::Component {
  PRECINCT_COMPONENT(SettingsButton)
 public:
  static constexpr float kFoldSeconds = 0.3f;

  platform::Ref<platform::Object> buttonsHolder;
  bool isOpen = false;
  platform::Ref<platform::Image> settingsImage;
  platform::UiSprite settingsOpen;
  platform::UiSprite SettingsClose;
  platform::Ref<platform::Image> volumeImage;
  platform::UiSprite volumeOn;
  platform::UiSprite volumeOff;
  bool isVolumeOff = false;
  platform::Ref<platform::Image> vibrateImage;
  platform::UiSprite vibrateOn;
  platform::UiSprite vibrateOff;
  bool isVibrateOff = false;

  void OnSettingsButtonPressed();
  void OnSoundButtonPressed();
  void OnVibrateButtonPressed();
  void OnReloadButtonPressed();

 private:
  void open();
  void close();
  void fold(float from, float to);
  platform::Routine Scale(float from, float to);
  platform::RoutineHandle fold_;
};
