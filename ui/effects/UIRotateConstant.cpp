/*
 * Adds speed times the scaled frame time to the angle, so time scale 0 halts the turning.
 */
#include "ui/effects/UIRotateConstant.h"

#include "platform/runtime/Object.h"
#include "ui/effects/EffectTools.h"

void UIRotateConstant::onUpdate() {
  platform::RectTransform* rect = rectTransform.get();
  uifx::turnBy(rect ? rect->object() : object(), speed * uifx::frameTime(*this));
}
