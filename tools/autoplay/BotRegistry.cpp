#include "tools/autoplay/BotRegistry.h"

namespace autoplay {

std::unique_ptr<LevelBot> BotRegistry::make(const std::string& controllerClass) const {
  auto it = factories_.find(controllerClass);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace autoplay
