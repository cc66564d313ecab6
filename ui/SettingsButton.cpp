/*
 * Runs the gear's fold-out and its switches. A switch press flips its flag and sprite, passes the
 * new state to the audio manager or the haptics service when there is one, and folds the holder
 * up. Opening and closing drive one scale routine, whose handle lets a new fold cancel the old.
 */
#include "ui/SettingsButton.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/AudioManagerMain.h"
#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

namespace {

void click() {
  if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("button");
}

void setSprite(const platform::Ref<platform::Image>& image, const platform::UiSprite& sprite) {
  if (platform::Image* img = image.get()) img->setSprite(sprite);
}

}  // namespace

void SettingsButton::OnSettingsButtonPressed() {
  click();
  if (isOpen) {
    close();
  } else {
    open();
  }
}

void SettingsButton::open() {
  isOpen = true;
  // The holder must be active before it grows; close() only shrinks it to scale 0 and leaves it
  // active.
  if (platform::Object* holder = buttonsHolder.get()) holder->setActive(true);
  fold(0.0f, 1.0f);
  setSprite(settingsImage, settingsOpen);
  platform::trace::emit("panel", {{"name", "settings"}, {"shown", true}});
}

void SettingsButton::close() {
  // Without this check, a close while already folded would replay the shrink from full size and
  // emit a second event.
  if (!isOpen) return;
  isOpen = false;
  fold(1.0f, 0.0f);
  setSprite(settingsImage, SettingsClose);
  platform::trace::emit("panel", {{"name", "settings"}, {"shown", false}});
}

// Opening and closing share one routine, so a quick second press turns the fold around cleanly.
void SettingsButton::fold(float from, float to) {
  if (fold_) stopRoutine(fold_);
  fold_ = startRoutine(Scale(from, to));
}

platform::Routine SettingsButton::Scale(float from, float to) {
  // At k = 0.25 an opening fold has scale 0.25 and a closing one 0.75.
  co_await platform::tween(kFoldSeconds, [this, from, to](float k) {
    if (platform::Object* holder = buttonsHolder.get())
      holder->transform().setLocalScale(glm::vec3(glm::mix(from, to, k)));
  });
  fold_ = {};
}

void SettingsButton::OnSoundButtonPressed() {
  click();
  AudioManagerMain* audio = AudioManagerMain::instance.get();
  if (isVolumeOff) {
    setSprite(volumeImage, volumeOn);
    isVolumeOff = false;
    if (audio) audio->EnableAudioListener();
  } else {
    setSprite(volumeImage, volumeOff);
    isVolumeOff = true;
    if (audio) audio->DisableAudioListener();
  }
  if (!audio) platform::log::warning("No audio manager: the sound switch changes only its icon");
  close();
}

void SettingsButton::OnVibrateButtonPressed() {
  click();
  auto* haptics = world().system<platform::Haptics>();
  if (isVibrateOff) {
    setSprite(vibrateImage, vibrateOn);
    isVibrateOff = false;
  } else {
    setSprite(vibrateImage, vibrateOff);
    isVibrateOff = true;
  }
  if (haptics) {
    // The flag was flipped above, so switching vibration back on passes true here.
    haptics->setEnabled(!isVibrateOff);
  } else {
    platform::log::warning("No haptics service: the vibration switch changes only its icon");
  }
  close();
}

void SettingsButton::OnReloadButtonPressed() {
  // Cleared before the replay is requested, and it stays cleared even if RequestReplay refuses
  // because the level is already being left.
  if (UIManager* ui = UIManager::instance.get()) ui->allowTimerToStart = false;
  click();
  if (UIManager* ui = UIManager::instance.get()) {
    ui->RequestReplay("settings replay");
  } else if (GameManager* game = GameManager::instance.get()) {
    game->ReloadCurrentLevel();
  }
  close();
}
