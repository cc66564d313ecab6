/*
 * Looks up a bot factory by scene name; an unknown name gives null.
 */
#include "tools/autoplay/BotRegistry.h"

namespace autoplay {

std::unique_ptr<LevelBot> BotRegistry::make(const std::string& sceneName) const {
  auto it = factories_.find(sceneName);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace autoplay
