// One row per level that exists, by build index (see LevelTable.h); a new level adds its row here.
#include "minigames/LevelTable.h"

#include <memory>

#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingBot.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingScene.h"
#include "minigames/BalancedLine_LevelManager/BalancedLineBot.h"
#include "minigames/BalancedLine_LevelManager/BalancedLineScene.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBombBot.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBombScene.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleBot.h"
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleScene.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarBot.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
#include "minigames/StopAssassin_LevelManager/StopAssassinBot.h"
#include "minigames/StopAssassin_LevelManager/StopAssassinScene.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlBot.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlScene.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneBot.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneScene.h"

template <class Bot>
static std::unique_ptr<autoplay::LevelBot> bot() {
  return std::make_unique<Bot>();
}

std::vector<LevelRow>& levelTable() {
  static std::vector<LevelRow> table = {
      {1, "ParkingCar", buildParkingCarScene, bot<autoplay::ParkingCarBot>},
      {2, "TrafficControl", buildTrafficControlScene, bot<autoplay::TrafficControlBot>},
      {7, "WirelessPhone", buildWirelessPhoneScene, bot<autoplay::WirelessPhoneBot>},
      {8, "DefuseBomb", buildDefuseBombScene, bot<autoplay::DefuseBombBot>},
      {16, "DragPuzzle", buildDragPuzzleScene, bot<autoplay::DragPuzzleBot>},
      {17, "KeyPuzzle", buildKeyPuzzleScene, bot<autoplay::KeyPuzzleBot>},
      {18, "ArchivingSorting", buildArchivingSortingScene, bot<autoplay::ArchivingSortingBot>},
      {19, "BalancedLine", buildBalancedLineScene, bot<autoplay::BalancedLineBot>},
      {20, "StopAssassin", buildStopAssassinScene, bot<autoplay::StopAssassinBot>},
  };
  return table;
}
