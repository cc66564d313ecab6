/*
 * Builds UI pieces by stacking helpers: an element is an object with a rect, an image or label is
 * an element with a graphic, and a control is an image with a behaviour component and usually a
 * child. The caller's name goes to the object carrying the control itself, so a press by that name
 * reaches it, while the inner children get fixed names shared by all controls of that kind.
 */
#include "platform/ui/UiFactory.h"

#include "platform/runtime/World.h"

namespace platform {

namespace {

// Anchors span the whole parent, and the margin is taken off twice per axis, once for each side: a
// margin of 8 gives a sizeDelta of (-16, -16).
RectTransformDef stretched(float margin = 0.0f) {
  RectTransformDef d;
  d.anchorMin = glm::vec2(0.0f);
  d.anchorMax = glm::vec2(1.0f);
  d.sizeDelta = glm::vec2(-2.0f * margin);
  return d;
}

}  // namespace

Canvas& makeCanvas(World& world, std::string name, const CanvasDef& def) {
  Object& o = world.createObject(std::move(name));
  o.addComponent<RectTransform>();
  return o.addComponent<Canvas>(def);
}

RectTransform& makeElement(World& world, std::string name, Object& parent, const RectTransformDef& rect) {
  Object& o = world.createObject(std::move(name), &parent);
  RectTransform& rt = o.addComponent<RectTransform>(rect);
  rt.syncTransform();
  return rt;
}

Image& makeImage(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                 const ImageDef& image) {
  return makeElement(world, std::move(name), parent, rect).object().addComponent<Image>(image);
}

Label& makeLabel(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                 const LabelDef& text) {
  return makeElement(world, std::move(name), parent, rect).object().addComponent<Label>(text);
}

Button& makeButton(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                   const ImageDef& background, const LabelDef& label) {
  Image& image = makeImage(world, std::move(name), parent, rect, background);
  Button& button = image.object().addComponent<Button>();
  button.setTargetGraphic(&image);
  // Empty text creates no child at all, so code looking for "Label" under a button must allow for
  // its absence.
  if (!label.text.empty()) makeLabel(world, "Label", image.object(), stretched(), label);
  return button;
}

Slider& makeSlider(World& world, std::string name, Object& parent, const RectTransformDef& rect,
                   const SliderDef& slider, const ImageDef& background, const ImageDef& fill) {
  Image& back = makeImage(world, std::move(name), parent, rect, background);
  ImageDef fillDef = fill;
  fillDef.raycastTarget = false;  // the slider's own rect takes the touches
  Image& fillImage = makeImage(world, "Fill", back.object(), stretched(), fillDef);
  Slider& s = back.object().addComponent<Slider>(slider);
  s.setTargetGraphic(&back);
  // The slider drives this child's rect, so the stretched rect it was built with is just a
  // starting point.
  s.setFillRect(fillImage.rectTransform());
  return s;
}

Toggle& makeToggle(World& world, std::string name, Object& parent, const RectTransformDef& rect, bool isOn,
                   const ImageDef& background, const ImageDef& check) {
  Image& back = makeImage(world, std::move(name), parent, rect, background);
  ImageDef checkDef = check;
  // With the check mark out of raycasts, touches over it hit the background, which is on the
  // toggle's own object.
  checkDef.raycastTarget = false;
  Image& checkImage = makeImage(world, "Check", back.object(), stretched(8.0f), checkDef);
  Toggle& t = back.object().addComponent<Toggle>(isOn);
  t.setTargetGraphic(&back);
  t.setCheckGraphic(&checkImage);
  return t;
}

}  // namespace platform
