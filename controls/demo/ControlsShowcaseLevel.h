#pragma once
// The showcase's level controller: starts play at once and mirrors the gauges on the screen (the level
// value as a fill, the needle's zone, the last tap's verdict).
#include "controls/Meter3DIndicator.h"
#include "controls/TabBar.h"
#include "core/LevelManager.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class ControlsShowcaseLevel : public LevelManager {
  PRECINCT_COMPONENT(ControlsShowcaseLevel)
 public:
  platform::Ref<platform::Image> speedFill;
  platform::Ref<platform::Label> needleReadout;
  platform::Ref<platform::Label> tapVerdict;
  platform::Ref<Meter3DIndicator> needle;
  platform::Ref<TabBar> tapBar;

  void Tap();

  void onStart() override { StartLevelPlaying(); }
  void onUpdate() override;
};
