#pragma once
// The hint hand as the HUD carries it: an element filling its parent with a SwipeHintImage, and the
// hidden hand image under it: tinted visible (a parked hand keeps its tint), its pivot on the fingertip
// so the tip lands on the point shown, letting touches through to what it points at.
#include <string>

#include "platform/runtime/World.h"
#include "ui/hints/SwipeHintImage.h"

// The hand is the child "HintHand"; mainCamera is left for the scene's main camera.
SwipeHintImage& makeSwipeHintImage(platform::World& world, platform::Object& parent,
                                   std::string name = "SwipeHint", float handSize = 240.0f);
