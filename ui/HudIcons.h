#pragma once
// The HUD's own pictograms (gear, speaker, phone buzz, replay arrow), drawn as code so they stay sharp
// at any size. The picture follows the sprite name of a source image, so swapping that image's sprite
// swaps the pictogram.
#include <string>

#include <glm/vec4.hpp>

#include "platform/runtime/Object.h"
#include "platform/ui/CustomGraphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hudicon {
inline const platform::UiSprite kGear{"hud:gear", {1, 1}};
inline const platform::UiSprite kGearOpen{"hud:gearOpen", {1, 1}};
inline const platform::UiSprite kSoundOn{"hud:soundOn", {1, 1}};
inline const platform::UiSprite kSoundOff{"hud:soundOff", {1, 1}};
inline const platform::UiSprite kVibrateOn{"hud:vibrateOn", {1, 1}};
inline const platform::UiSprite kVibrateOff{"hud:vibrateOff", {1, 1}};
inline const platform::UiSprite kReplay{"hud:replay", {1, 1}};
inline const platform::UiSprite kVideo{"hud:video", {1, 1}};
}  // namespace hudicon

// A stretched child of `source`'s object that draws the pictogram named by source's sprite, in `ink`
// over a face of colour `face` (the holes and cut-outs take the face colour).
platform::CustomGraphic& makeHudIcon(platform::World& world, const std::string& name, platform::Image& source,
                                     glm::vec4 ink, glm::vec4 face, float inset = 0.0f);
