#pragma once
// The level-number and build-index arithmetic of the level chain. sceneCount counts the main scene,
// so the level scenes are 1 … sceneCount − 1. Remainders take the sign of the dividend.

// The level scene that level number `level` plays (valid for any level; sceneCount ≥ 2).
int SceneForLevel(int level, int sceneCount);
// The scene after / before `activeIndex`, skipping the main scene (0 when the result is no level scene).
int NextSceneIndex(int activeIndex, int sceneCount);
int PreviousSceneIndex(int activeIndex, int sceneCount);
// floor(level / sceneCount + 1) in single precision.
int DifficultyForLevel(int level, int sceneCount);
