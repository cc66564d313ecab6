/*
 * Passes a tap to the bar and words the answer, and copies the level value and needle zone to the
 * screen every frame.
 */
#include "controls/demo/ControlsShowcaseLevel.h"

#include "platform/render/Palette.h"

namespace palette = platform::palette;

void ControlsShowcaseLevel::Tap() {
  // Outside play, or with no bar bound, a tap changes nothing, not even the old verdict.
  if (!isPlaying || !tapBar) return;
  const bool hit = tapBar->OnPointerClicked();
  if (platform::Label* verdict = tapVerdict.get()) {
    verdict->setText(hit ? "Nice!" : "Missed!");
    verdict->setColour(hit ? palette::kGreen : palette::kRed);
  }
}

void ControlsShowcaseLevel::onUpdate() {
  // Set before the return below, so the fill works without a readout or needle.
  if (platform::Image* fill = speedFill.get()) fill->setFillAmount(levelDifficultySpeed);
  platform::Label* readout = needleReadout.get();
  const Meter3DIndicator* meter = needle.get();
  if (!readout || !meter) return;
  switch (meter->CheckState()) {
    case ColorSelect::green:
      readout->setText("GREEN");
      readout->setColour(palette::kGreen);
      break;
    case ColorSelect::yellow:
      readout->setText("YELLOW");
      readout->setColour(palette::kYellow);
      break;
    case ColorSelect::red:
      readout->setText("RED");
      readout->setColour(palette::kRed);
      break;
  }
}
