/*
 * Maps level numbers and steps onto build indexes, keeping 0 out of the cycle.
 */
#include "core/LevelFlow.h"

#include <algorithm>
#include <cassert>
#include <cmath>

// With five scenes, level 4 gives scene 4 and level 5 gives scene 1.
int SceneForLevel(int level, int sceneCount) {
  assert(sceneCount >= 2);
  int s = level % (sceneCount - 1);
  if (s == 0) s = sceneCount - 1;
  return std::max(1, s);
}

int NextSceneIndex(int activeIndex, int sceneCount) {
  int next = (activeIndex + 1) % sceneCount;
  return next == 0 ? 1 : next;
}

// From 0 the result is -1, which isLevelScene refuses.
int PreviousSceneIndex(int activeIndex, int sceneCount) {
  int prev = (activeIndex - 1) % sceneCount;
  return prev == 0 ? sceneCount - 1 : prev;
}

// Level 7 of five scenes: 1.4 + 1 floors to 2.
int DifficultyForLevel(int level, int sceneCount) {
  return static_cast<int>(std::floor(static_cast<float>(level) / static_cast<float>(sceneCount) + 1.0f));
}
