#include "minigames/CarChase_LevelManager/CarChaseBot.h"
#include "minigames/TrafficWarden_LevelManager/TrafficWardenBot.h"
#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/ParkingCarBot.h"
#include "tools/autoplay/TrafficControlBot.h"

namespace autoplay {

void registerLevelBots(BotRegistry& registry) {
  registry.add(ParkingCarBot::kController, [] { return std::make_unique<ParkingCarBot>(); });
  registry.add(TrafficControlBot::kController, [] { return std::make_unique<TrafficControlBot>(); });
  registry.add(TrafficWardenBot::kController, [] { return std::make_unique<TrafficWardenBot>(); });
  registry.add(CarChaseBot::kController, [] { return std::make_unique<CarChaseBot>(); });
}

}  // namespace autoplay
