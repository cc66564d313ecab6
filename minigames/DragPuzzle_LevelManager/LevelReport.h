#pragma once
// How the level's parts tell the controller what the player did: one place, so the whole level moves
// to the level state machine's entries in one line.
#include "core/LevelManager.h"

inline void reportLevelAction(bool good) {
  if (LevelManager* level = LevelManager::Current("a piece's report")) level->OnLevelAction(good);
}
