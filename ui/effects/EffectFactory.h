#pragma once
// The praise-word layer as the HUD carries it: an overlay canvas with a hidden holder, its bold label
// and two background bursts (sparks, happy faces) that only play when picked.
#include <memory>
#include <string>

#include "platform/runtime/World.h"
#include "ui/effects/TextEffect.h"

// Objects: canvas "TextEffectCanvas", holder "TextEffectHolder", label "TextEffectText".
TextEffect& makeTextEffect(platform::World& world, std::shared_ptr<const TextEffectData> phrases,
                           int sortOrder = 40);
// A few words of praise for levels that bring none of their own.
std::shared_ptr<const TextEffectData> defaultPraise();
