#pragma once
// Level bots by the class name of the level controller they play.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

using BotFactory = std::function<std::unique_ptr<LevelBot>()>;

class BotRegistry {
 public:
  void add(const std::string& controllerClass, BotFactory factory) {
    factories_[controllerClass] = std::move(factory);
  }
  bool has(const std::string& controllerClass) const { return factories_.count(controllerClass) != 0; }
  std::unique_ptr<LevelBot> make(const std::string& controllerClass) const;

 private:
  std::map<std::string, BotFactory> factories_;
};

// Every level bot of the game; a new level adds its bot here.
void registerLevelBots(BotRegistry& registry);

}  // namespace autoplay
