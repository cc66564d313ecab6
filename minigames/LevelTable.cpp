// One row per level that exists, by build index (see LevelTable.h); a new level adds its row here.
#include "minigames/LevelTable.h"

#include <memory>

#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingBot.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingScene.h"
#include "minigames/BalancedLine_LevelManager/BalancedLineBot.h"
#include "minigames/BalancedLine_LevelManager/BalancedLineScene.h"
#include "minigames/CarChase_LevelManager/CarChaseBot.h"
#include "minigames/CarChase_LevelManager/CarChaseScene.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBombBot.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBombScene.h"
#include "minigames/Donutes_LevelManager/DonutesBot.h"
#include "minigames/Donutes_LevelManager/DonutesScene.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/Helicopter_LevelManager/HelicopterBot.h"
#include "minigames/Helicopter_LevelManager/HelicopterScene.h"
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleBot.h"
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleScene.h"
#include "minigames/LineUp_LevelManager/LineUpBot.h"
#include "minigames/LineUp_LevelManager/LineUpScene.h"
#include "minigames/PaperToss_LevelManager/PaperTossBot.h"
#include "minigames/PaperToss_LevelManager/PaperTossScene.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarBot.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
#include "minigames/ScanDollars_LevelManager/ScanDollarsBot.h"
#include "minigames/ScanDollars_LevelManager/ScanDollarsScene.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheckBot.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheckScene.h"
#include "minigames/ShootingTarget_LevelManager/ShootingTargetBot.h"
#include "minigames/ShootingTarget_LevelManager/ShootingTargetScene.h"
#include "minigames/SpyListener_LevelManager/SpyListenerBot.h"
#include "minigames/SpyListener_LevelManager/SpyListenerScene.h"
#include "minigames/StampApproval_LevelManager/StampApprovalBot.h"
#include "minigames/StampApproval_LevelManager/StampApprovalScene.h"
#include "minigames/StopAssassin_LevelManager/StopAssassinBot.h"
#include "minigames/StopAssassin_LevelManager/StopAssassinScene.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlBot.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlScene.h"
#include "minigames/TrafficWarden_LevelManager/TrafficWardenBot.h"
#include "minigames/TrafficWarden_LevelManager/TrafficWardenScene.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneBot.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneScene.h"

// Gives each bot class a plain function with the signature the table's factory column takes. A row
// names bot<autoplay::ParkingCarBot> without calling it, so filling the table creates no bot; each
// later call through makeBot builds a fresh one. Bot must be default constructible and derive
// publicly from autoplay::LevelBot, or its row does not compile.
template <class Bot>
static std::unique_ptr<autoplay::LevelBot> bot() {
  // The unique_ptr to Bot converts to one to LevelBot on return, so the caller owns the bot and
  // destroys it through the base class.
  return std::make_unique<Bot>();
}

// Hands out the one shared table by mutable reference, so an appended row is seen by every later
// reader in the process. Appending can reallocate the vector, which leaves the row pointers in
// earlier RegisteredLevel results dangling; append first, then call registeredLevels again.
std::vector<LevelRow>& levelTable() {
  // Built on the first call, so code running during static initialisation can use it too. That
  // first construction is thread-safe by the language, but later edits are not synchronised. With
  // these twenty rows alone, scene index and build index agree: KeyPuzzle is 17 in both. Were
  // Helicopter's row (5) removed, Donutes would register as scene 5 and StopAssassin as 19. An
  // appended row that reuses 17 is skipped, because KeyPuzzle comes earlier in the table.
  static std::vector<LevelRow> table = {
      {1, "ParkingCar", buildParkingCarScene, bot<autoplay::ParkingCarBot>},
      {2, "TrafficControl", buildTrafficControlScene, bot<autoplay::TrafficControlBot>},
      {3, "TrafficWarden", buildTrafficWardenScene, bot<autoplay::TrafficWardenBot>},
      {4, "CarChase", buildCarChaseScene, bot<autoplay::CarChaseBot>},
      {5, "Helicopter", buildHelicopterScene, bot<autoplay::HelicopterBot>},
      {6, "Donutes", buildDonutesScene, bot<autoplay::DonutesBot>},
      {7, "WirelessPhone", buildWirelessPhoneScene, bot<autoplay::WirelessPhoneBot>},
      {8, "DefuseBomb", buildDefuseBombScene, bot<autoplay::DefuseBombBot>},
      {9, "LineUp", buildLineUpScene, bot<autoplay::LineUpBot>},
      {10, "SecurityCheck", buildSecurityCheckScene, bot<autoplay::SecurityCheckBot>},
      {11, "ScanDollars", buildScanDollarsScene, bot<autoplay::ScanDollarsBot>},
      {12, "StampApproval", buildStampApprovalScene, bot<autoplay::StampApprovalBot>},
      {13, "SpyListener", buildSpyListenerScene, bot<autoplay::SpyListenerBot>},
      {14, "PaperToss", buildPaperTossScene, bot<autoplay::PaperTossBot>},
      {15, "ShootingTarget", buildShootingTargetScene, bot<autoplay::ShootingTargetBot>},
      {16, "DragPuzzle", buildDragPuzzleScene, bot<autoplay::DragPuzzleBot>},
      {17, "KeyPuzzle", buildKeyPuzzleScene, bot<autoplay::KeyPuzzleBot>},
      {18, "ArchivingSorting", buildArchivingSortingScene, bot<autoplay::ArchivingSortingBot>},
      {19, "BalancedLine", buildBalancedLineScene, bot<autoplay::BalancedLineBot>},
      {20, "StopAssassin", buildStopAssassinScene, bot<autoplay::StopAssassinBot>},
  };
  // A caller that stores this by value edits a private copy, and rows added there never reach
  // registration through the default argument.
  return table;
}
