#pragma once
// Level bots by an explicit key: the name of the level scene they play (the level table fills it).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

using BotFactory = std::function<std::unique_ptr<LevelBot>()>;

class BotRegistry {
 public:
  void add(const std::string& sceneName, BotFactory factory) { factories_[sceneName] = std::move(factory); }
  bool has(const std::string& sceneName) const { return factories_.count(sceneName) != 0; }
  std::unique_ptr<LevelBot> make(const std::string& sceneName) const;

 private:
  std::map<std::string, BotFactory> factories_;
};

}  // namespace autoplay
