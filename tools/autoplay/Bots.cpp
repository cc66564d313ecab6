#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/ParkingCarBot.h"

namespace autoplay {

void registerLevelBots(BotRegistry& registry) {
  registry.add(ParkingCarBot::kController, [] { return std::make_unique<ParkingCarBot>(); });
}

}  // namespace autoplay
