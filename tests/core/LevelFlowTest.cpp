// Level number → build index arithmetic of the level chain.
#include <gtest/gtest.h>

#include "core/LevelFlow.h"

namespace {

struct LevelCase {
  int sceneCount;
  int level;
  int scene;
};

TEST(LevelFlowTest, LevelNumberPicksItsScene) {
  const LevelCase cases[] = {
      {11, 1, 1},    {11, 10, 10},  {11, 11, 1},  {11, 20, 10}, {11, 21, 1}, {11, 0, 10}, {11, -3, 1},
      {11, -10, 10}, {11, -20, 10}, {21, 1, 1},   {21, 20, 20}, {21, 21, 1}, {21, 41, 1}, {21, 40, 20},
      {21, 0, 20},   {21, -1, 1},   {21, -19, 1}, {2, 1, 1},    {2, 7, 1},   {2, 0, 1},
  };
  for (const LevelCase& c : cases) {
    EXPECT_EQ(SceneForLevel(c.level, c.sceneCount), c.scene) << "N=" << c.sceneCount << " level " << c.level;
  }
}

TEST(LevelFlowTest, NextAndPreviousSkipTheMainScene) {
  struct StepCase {
    int sceneCount, active, next, previous;
  };
  const StepCase cases[] = {
      {11, 1, 2, 10},  // previous from the first level wraps to the last
      {11, 10, 1, 9},  // next from the last level wraps to the first
      {11, 5, 6, 4},  {21, 20, 1, 19}, {21, 1, 2, 20}, {2, 1, 1, 1},  // one level scene: it follows itself
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(NextSceneIndex(c.active, c.sceneCount), c.next) << "N=" << c.sceneCount << " from " << c.active;
    EXPECT_EQ(PreviousSceneIndex(c.active, c.sceneCount), c.previous)
        << "N=" << c.sceneCount << " from " << c.active;
  }
  // From the main scene there is no previous level.
  EXPECT_LE(PreviousSceneIndex(0, 11), 0);
}

TEST(LevelFlowTest, DifficultyStepsEveryNLevels) {
  struct DifficultyCase {
    int sceneCount, fromLevel, toLevel, difficulty;
  };
  const DifficultyCase cases[] = {
      {21, 1, 20, 1}, {21, 21, 41, 2}, {21, 42, 62, 3}, {11, 1, 10, 1}, {11, 11, 21, 2},
  };
  for (const DifficultyCase& c : cases) {
    for (int level = c.fromLevel; level <= c.toLevel; ++level) {
      EXPECT_EQ(DifficultyForLevel(level, c.sceneCount), c.difficulty)
          << "N=" << c.sceneCount << " level " << level;
    }
  }
}

}  // namespace
