#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/LineUp_LevelManager/LineUpBot.h"
#include "minigames/ScanDollars_LevelManager/ScanDollarsBot.h"
#include "minigames/SpyListener_LevelManager/SpyListenerBot.h"
#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/ParkingCarBot.h"
#include "tools/autoplay/TrafficControlBot.h"

namespace autoplay {

void registerLevelBots(BotRegistry& registry) {
  registry.add(ParkingCarBot::kController, [] { return std::make_unique<ParkingCarBot>(); });
  registry.add(TrafficControlBot::kController, [] { return std::make_unique<TrafficControlBot>(); });
  registry.add(DragPuzzleBot::kController, [] { return std::make_unique<DragPuzzleBot>(); });
  registry.add(LineUpBot::kController, [] { return std::make_unique<LineUpBot>(); });
  registry.add(ScanDollarsBot::kController, [] { return std::make_unique<ScanDollarsBot>(); });
  registry.add(SpyListenerBot::kController, [] { return std::make_unique<SpyListenerBot>(); });
}

}  // namespace autoplay
