#pragma once
// A level that exists only in the tests, added to the level table by one row: a tap on the right half
// of the screen wins it, on the left half loses it. Its bot taps the half its goal asks for.
#include "core/LevelManager.h"
#include "minigames/LevelTable.h"
#include "minigames/kit/LevelTouch.h"
#include "tools/autoplay/LevelBot.h"

class TapLevel_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(TapLevel_LevelManager)
 public:
  void onStart() override;
  void onUpdate() override;

 private:
  LevelTouch touch_;
};

class TapLevelBot : public autoplay::LevelBot {
 public:
  void frame(autoplay::BotContext& ctx) override;

 private:
  int frames_ = 0;
};

// The row, as a level's author writes it in the table.
LevelRow tapLevelRow();
