/*
 * Overwrites colorSelect on each trigger callback with a known tag, so the latest zone reported
 * wins and other tags keep the previous colour.
 */
#include "controls/Meter3DIndicator.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Object.h"

void Meter3DIndicator::onTriggerStay(platform::Collider& other) {
  const platform::Object& zone = other.object();
  if (zone.compareTag("green")) {
    colorSelect = ColorSelect::green;
  } else if (zone.compareTag("yellow")) {
    colorSelect = ColorSelect::yellow;
  } else if (zone.compareTag("red")) {
    colorSelect = ColorSelect::red;
  }
}
