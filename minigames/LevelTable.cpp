// One row per level that exists, by build index (see LevelTable.h); a new level adds its row here.
#include "minigames/LevelTable.h"

#include <memory>

#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarBot.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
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
      {16, "DragPuzzle", buildDragPuzzleScene, bot<autoplay::DragPuzzleBot>},
  };
  return table;
}
