// The parking-car bot: every placement the level can draw leaves it a way to the finish without a cone.
#include <gtest/gtest.h>

#include <memory>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/LevelTable.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "tools/autoplay/Autoplayer.h"
#include "ui/UIManager.h"

namespace {

// The parking scene alone, with the placement forced after the level has made its own.
// Crashes show as long vibrations.
class ForcedPlacement : public leveltest::LevelSession {
 public:
  // The base constructor builds the scene and runs one frame, so by the time this body starts the
  // level has placed things itself and nothing here is overwritten by that. Each bit of turns,
  // lowest first, turns one cone group: 5 is binary 101, which turns ConesLow and ConesHigh and
  // leaves ConesMiddle straight.
  ForcedPlacement(int turns, bool finishRight)
      : LevelSession({.sceneName = "ParkingCar",
                      .build = buildParkingCarScene,
                      .resetCanvas = true,
                      .firstFrames = 1}) {
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    int bit = 0;
    for (const char* name : {"ConesLow", "ConesMiddle", "ConesHigh"}) {
      const bool turned = (turns >> bit++) & 1;
      // The straight case writes the identity rotation too, because the level's own draw may
      // already have turned this group.
      world().find(name)->transform().setLocalRotation(turned ? quarter : glm::quat(1, 0, 0, 0));
    }
    platform::Object* line = world().find("EndLine");
    glm::vec3 p = line->transform().localPosition();
    p.x = finishRight ? 0.13f : -0.13f;
    line->transform().setLocalPosition(p);
  }
};

}  // namespace

// Three groups with two orientations and two finish sides give 16 placements, each in a fresh
// level.
TEST(ParkingCarLayout, EveryPlacementLeavesTheBotAWayToTheFinish) {
  for (int turns = 0; turns < 8; ++turns) {
    for (bool right : {false, true}) {
      ForcedPlacement level(turns, right);
      flowtest::TraceRecorder trace;
      autoplay::Autoplayer player(autoplay::Goal::Win, levelBots());
      int frames = 0;
      // The bot gets at most 900 steps, 15 simulated seconds, and stops at the first win.
      for (; frames < 15 * 60 && trace.named("win").empty(); ++frames) {
        player.beforeFrame(level.world());
        level.world().step(1.0f / 60.0f);
      }
      EXPECT_EQ(trace.named("win").size(), 1u) << "turns " << turns << " right " << right;
      int crashes = 0;
      // Only 300 ms vibrations count as crashes, so other haptics on the way do no harm.
      for (const auto& e : trace.named("vibrate")) crashes += e["ms"] == 300 ? 1 : 0;
      EXPECT_EQ(crashes, 0) << "turns " << turns << " right " << right;
    }
  }
}
