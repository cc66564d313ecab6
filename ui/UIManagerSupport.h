#pragma once
// What the UI manager's files share: a HUD image's screen point, a slot by index, a named sound, the
// game manager.
#include <array>
#include <cstddef>

#include <glm/vec2.hpp>

#include "core/AudioManagerMain.h"
#include "core/GameManager.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hud {

inline glm::vec2 screenPositionOf(const platform::Ref<platform::Image>& image) {
  const platform::Image* img = image.get();
  const platform::RectTransform* rect = img ? img->rectTransform() : nullptr;
  return rect ? rect->screenCenter() : glm::vec2(0.0f);
}

template <class T>
T* slot(std::array<platform::Ref<T>, 3>& slots, int index) {
  return index >= 0 && index < 3 ? slots[static_cast<std::size_t>(index)].get() : nullptr;
}

inline void play(const char* sound, bool randomized = false) {
  AudioManagerMain* audio = AudioManagerMain::instance.get();
  if (!audio) return;
  if (randomized) {
    audio->PlayRandomized(sound);
  } else {
    audio->Play(sound);
  }
}

inline GameManager* game() { return GameManager::instance.get(); }

}  // namespace hud
