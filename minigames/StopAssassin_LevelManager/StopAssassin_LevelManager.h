#pragma once
// The stop-the-assassin level's controller: it plays as soon as its scene is shown, keeps the frame's
// first level touch for the director, and gives the standard reactions; the win shows the end particles
// and the win panel (kit/PlayAtOnceLevel).
#include "minigames/kit/PlayAtOnceLevel.h"

class StopAssassin_LevelManager : public PlayAtOnceLevel {
  PRECINCT_COMPONENT(StopAssassin_LevelManager)
};
