/*
 * Fills a registry with one factory per bot class, keyed by that class's kController. A bot is
 * found only when the scene name passed to make equals that key, and each successful make builds a
 * new bot rather than sharing one.
 */
#include "minigames/Donutes_LevelManager/DonutesBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/StampApproval_LevelManager/StampApprovalBot.h"
#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/ParkingCarBot.h"
#include "tools/autoplay/TrafficControlBot.h"

namespace autoplay {

void registerLevelBots(BotRegistry& registry) {
  registry.add(ParkingCarBot::kController, [] { return std::make_unique<ParkingCarBot>(); });
  registry.add(TrafficControlBot::kController, [] { return std::make_unique<TrafficControlBot>(); });
  registry.add(DragPuzzleBot::kController, [] { return std::make_unique<DragPuzzleBot>(); });
  registry.add(DonutesBot::kController, [] { return std::make_unique<DonutesBot>(); });
  registry.add(StampApprovalBot::kController, [] { return std::make_unique<StampApprovalBot>(); });
}

}  // namespace autoplay
