#include "minigames/DefuseBomb_LevelManager/DefuseBombBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneBot.h"
#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/ParkingCarBot.h"
#include "tools/autoplay/TrafficControlBot.h"

namespace autoplay {

void registerLevelBots(BotRegistry& registry) {
  registry.add(ParkingCarBot::kController, [] { return std::make_unique<ParkingCarBot>(); });
  registry.add(TrafficControlBot::kController, [] { return std::make_unique<TrafficControlBot>(); });
  registry.add(WirelessPhoneBot::kController, [] { return std::make_unique<WirelessPhoneBot>(); });
  registry.add(DefuseBombBot::kController, [] { return std::make_unique<DefuseBombBot>(); });
  registry.add(DragPuzzleBot::kController, [] { return std::make_unique<DragPuzzleBot>(); });
}

}  // namespace autoplay
