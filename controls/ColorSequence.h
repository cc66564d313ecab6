#pragma once
// The zones of a gauge in order.
#include <vector>

#include "controls/ColorBar.h"

struct ColorSequence {
  std::vector<ColorBar> colorBars;
};
