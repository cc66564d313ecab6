// One row per level that exists, by build index (see LevelTable.h); a new level adds its row here.
#include "minigames/LevelTable.h"

#include <memory>

#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/LineUp_LevelManager/LineUpBot.h"
#include "minigames/LineUp_LevelManager/LineUpScene.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarBot.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
#include "minigames/ScanDollars_LevelManager/ScanDollarsBot.h"
#include "minigames/ScanDollars_LevelManager/ScanDollarsScene.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheckBot.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheckScene.h"
#include "minigames/SpyListener_LevelManager/SpyListenerBot.h"
#include "minigames/SpyListener_LevelManager/SpyListenerScene.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlBot.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlScene.h"

template <class Bot>
static std::unique_ptr<autoplay::LevelBot> bot() {
  return std::make_unique<Bot>();
}

std::vector<LevelRow>& levelTable() {
  static std::vector<LevelRow> table = {
      {1, "ParkingCar", buildParkingCarScene, bot<autoplay::ParkingCarBot>},
      {2, "TrafficControl", buildTrafficControlScene, bot<autoplay::TrafficControlBot>},
      {9, "LineUp", buildLineUpScene, bot<autoplay::LineUpBot>},
      {10, "SecurityCheck", buildSecurityCheckScene, bot<autoplay::SecurityCheckBot>},
      {11, "ScanDollars", buildScanDollarsScene, bot<autoplay::ScanDollarsBot>},
      {13, "SpyListener", buildSpyListenerScene, bot<autoplay::SpyListenerBot>},
      {16, "DragPuzzle", buildDragPuzzleScene, bot<autoplay::DragPuzzleBot>},
  };
  return table;
}
