#pragma once
// Shorthands that build common UI pieces as objects with the right components. Every piece is a
// named object, and the name is how scripts press it.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {

class World;

// A root object with a Canvas and its RectTransform.
Canvas& makeCanvas(World& world, std::string name, const CanvasDef& def = {});
// An empty element (a panel or group) under parent.
RectTransform& makeElement(World& world, std::string name, Object& parent, const RectTransformDef& rect = {});
Image& makeImage(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                 const ImageDef& image = {});
Label& makeLabel(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                 const LabelDef& text);
// A button: background image on the named object, label in a stretched child "Label" (when text is set).
Button& makeButton(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                   const ImageDef& background = {}, const LabelDef& label = {});
// A slider: background image, and a child "Fill" image that stretches to the value.
Slider& makeSlider(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                   const SliderDef& slider, const ImageDef& background, const ImageDef& fill);
// A toggle: background image, and a child "Check" image shown while on.
Toggle& makeToggle(World& world, std::string name, Object& parent, const RectTransformDef& rect, bool isOn,
                   const ImageDef& background, const ImageDef& check);

}  // namespace platform
