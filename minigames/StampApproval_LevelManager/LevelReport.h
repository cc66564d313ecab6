#pragma once
// The one way this level's components report to its controller.
#include "core/LevelManager.h"

inline void reportLevelAction(bool good) {
  if (LevelManager* level = LevelManager::Current("a document's answer")) level->OnLevelAction(good);
}
