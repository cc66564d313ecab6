#pragma once
// The game's named log items: what a test checks about a log line is its item, whatever its wording.
// Lines keep their texts for people reading the log.
#include <string_view>

#include "platform/runtime/Log.h"

enum class LogItem : platform::LogItemCode {
  LevelManagerSingleton = 1,  // a second level controller in one scene
  NoLevelController,          // a use of the level between two levels, skipped
  NoUIManager,
  NoWallet,
  SecondUIManager,
  // The four causes of "Level Index error".
  LevelIndexNoLevelScenes,          // the build has no level scene
  LevelIndexStepOutsideLevels,      // next / previous from the active scene is not a level scene
  LevelIndexTestStepOutsideLevels,  // the same in test mode
  LevelIndexNoActiveScene,          // test mode's reload with no active scene
  ReplayRefused,
  StoredProgressOutOfRange,
  SoundNotFound,
  PoolMissing,
  NoReactionEffect,
  AnalyticsSingleton,
  AdsSingleton,
  DailyClaim,
  DailyWrongDayFormat,
  DailyNullAnswer,
  DailyNoEndpoint,  // no server-time URL or no HTTP: the calendar stays idle
  SoundHasNoVariants,
  RandomizeNoClips,
  // The ad service's events, one item each.
  AdLoaded,
  AdFailedToReceive,
  AdOpened,
  AdClosed,
  AdLeavingApplication,
  RewardedAdLoaded,
  RewardedAdFailedToLoad,
  RewardedAdOpening,
  RewardedAdFailedToShow,
  RewardedAdClosed,
  RewardedAdRewarded,
  EndOfItems,  // keep last
};
static_assert(static_cast<int>(LogItem::EndOfItems) <= 1000,
              "the game's items stay below 1000, where the engine's start (platform/runtime/EngineLogItems.h)");

namespace gamelog {

inline void write(platform::LogLevel level, LogItem item, std::string_view text) {
  platform::log::write(level, text, static_cast<platform::LogItemCode>(item));
}
inline void info(LogItem item, std::string_view text) { write(platform::LogLevel::Info, item, text); }
inline void warning(LogItem item, std::string_view text) { write(platform::LogLevel::Warning, item, text); }
inline void error(LogItem item, std::string_view text) { write(platform::LogLevel::Error, item, text); }

}  // namespace gamelog
