/*
 * Builds the hint element and its hand image and ties them together. The holder is stretched over
 * the parent, and the hand sits under it with a square size and the fingertip as pivot.
 */
#include "ui/hints/HintFactory.h"

#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"

namespace {
// The tip of the index finger in the hand icon, as a fraction of the picture.
constexpr glm::vec2 kFingertip{0.425f, 0.93f};
}  // namespace

SwipeHintImage& makeSwipeHintImage(platform::World& world, platform::Object& parent, std::string name,
                                   float handSize) {
  platform::RectTransform& holder = platform::makeElement(world, std::move(name), parent, {});
  holder.stretch();
  platform::RectTransformDef handRect;
  // Positions set on the hand place its pivot. At the default size of 240 that point lies 102 and
  // 223.2 units along the sides of the square.
  handRect.pivot = kFingertip;
  handRect.sizeDelta = glm::vec2(handSize);
  // Added before the hand is made, because the hand takes its first tint from hint.whiteColor.
  SwipeHintImage& hint = holder.object().addComponent<SwipeHintImage>();
  platform::Image& hand = platform::makeImage(world, "HintHand", holder.object(), handRect,
                                              {.colour = hint.whiteColor,
                                               .sprite = platform::uiIcon(platform::Icon::Hand),
                                               .raycastTarget = false,
                                               .preserveAspect = true});
  hand.object().setActive(false);
  // The hint reaches the hand through this reference; unset, its calls would show and move
  // nothing.
  hint.targetImgRect = &hand;
  return hint;
}
