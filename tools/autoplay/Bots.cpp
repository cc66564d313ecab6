#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/PaperToss_LevelManager/PaperTossBot.h"
#include "minigames/ShootingTarget_LevelManager/ShootingTargetBot.h"
#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/ParkingCarBot.h"
#include "tools/autoplay/TrafficControlBot.h"

namespace autoplay {

void registerLevelBots(BotRegistry& registry) {
  registry.add(ParkingCarBot::kController, [] { return std::make_unique<ParkingCarBot>(); });
  registry.add(TrafficControlBot::kController, [] { return std::make_unique<TrafficControlBot>(); });
  registry.add(PaperTossBot::kController, [] { return std::make_unique<PaperTossBot>(); });
  registry.add(ShootingTargetBot::kController, [] { return std::make_unique<ShootingTargetBot>(); });
  registry.add(DragPuzzleBot::kController, [] { return std::make_unique<DragPuzzleBot>(); });
}

}  // namespace autoplay
