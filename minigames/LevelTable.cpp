// One row per level that exists, by build index (see LevelTable.h); a new level adds its row here.
#include "minigames/LevelTable.h"

#include <memory>

#include "minigames/DefuseBomb_LevelManager/DefuseBombBot.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBombScene.h"
#include "minigames/Donutes_LevelManager/DonutesBot.h"
#include "minigames/Donutes_LevelManager/DonutesScene.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarBot.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
#include "minigames/StampApproval_LevelManager/StampApprovalBot.h"
#include "minigames/StampApproval_LevelManager/StampApprovalScene.h"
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
      {6, "Donutes", buildDonutesScene, bot<autoplay::DonutesBot>},
      {7, "WirelessPhone", buildWirelessPhoneScene, bot<autoplay::WirelessPhoneBot>},
      {8, "DefuseBomb", buildDefuseBombScene, bot<autoplay::DefuseBombBot>},
      {12, "StampApproval", buildStampApprovalScene, bot<autoplay::StampApprovalBot>},
      {16, "DragPuzzle", buildDragPuzzleScene, bot<autoplay::DragPuzzleBot>},
  };
  return table;
}
