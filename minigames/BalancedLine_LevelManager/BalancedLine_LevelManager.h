#pragma once
// The balanced-line level's controller: it plays as soon as its scene is shown, keeps the frame's first
// level touch for the walker, and gives the standard reactions; the win shows the end particles and the
// win panel only (kit/PlayAtOnceLevel).
#include "minigames/kit/PlayAtOnceLevel.h"

class BalancedLine_LevelManager : public PlayAtOnceLevel {
  PRECINCT_COMPONENT(BalancedLine_LevelManager)
};
