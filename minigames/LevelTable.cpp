// One row per level that exists, by build index (see LevelTable.h); a new level adds its row here.
#include "minigames/LevelTable.h"

#include <memory>

#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarBot.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlBot.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlScene.h"

std::vector<LevelRow>& levelTable() {
  static std::vector<LevelRow> table = {
      {1, "ParkingCar", buildParkingCarScene, [] { return std::make_unique<autoplay::ParkingCarBot>(); }},
      {2, "TrafficControl", buildTrafficControlScene,
       [] { return std::make_unique<autoplay::TrafficControlBot>(); }},
      {16, "DragPuzzle", buildDragPuzzleScene, [] { return std::make_unique<autoplay::DragPuzzleBot>(); }},
  };
  return table;
}
