// The traffic-control bot: its roundabout route, and every placement the level can draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/LevelTable.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarPath.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlBot.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlScene.h"
#include "minigames/TrafficControl_LevelManager/TrafficControl_LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/UISystem.h"
#include "tools/autoplay/Autoplayer.h"
#include "ui/UIManager.h"

namespace {

int longVibrations(const flowtest::TraceRecorder& trace) {
  int n = 0;
  for (const auto& e : trace.named("vibrate")) n += e["ms"] == 300 ? 1 : 0;
  return n;
}

}  // namespace

TEST(TrafficRoute, GoesInRoundTheLaneCounterClockwiseAndOutPastTheArrow) {
  const glm::vec2 centre{0.0f};
  const glm::vec2 car{-3.0f, 0.0f}, arrow{0.0f, 3.0f};  // a quarter turn short of a full lap that way
  const autoplay::Route route = autoplay::roundaboutRoute(centre, 1.5f, car, arrow, 0.4f);
  ASSERT_GE(route.size(), 4u);
  EXPECT_EQ(route.front(), car);
  EXPECT_NEAR(glm::distance(route.back(), glm::vec2(0.0f, 3.4f)), 0.0f, 1e-5f);
  float turned = 0.0f;
  for (size_t i = 1; i + 1 < route.size(); ++i) {
    EXPECT_NEAR(glm::length(route[i]), 1.5f, 1e-4f) << i;
    if (i > 1) {
      const glm::vec2 a = route[i - 1], b = route[i];
      turned += std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    }
  }
  EXPECT_NEAR(glm::degrees(turned), 270.0f, 0.5f);  // always the same way round, never the short way back
}

namespace {

// The traffic scene alone, with the cars and arrows put on chosen points after the level placed them.
class ForcedPlacement : public leveltest::LevelSession {
 public:
  struct Car {
    bool right;  // starts on the right
    int from, to;
  };
  explicit ForcedPlacement(const Car (&cars)[2])
      : LevelSession({.buildIndex = 2,
                      .sceneName = "TrafficControl",
                      .build = buildTrafficControlScene,
                      .uiSystem = true,
                      .firstFrames = 1}) {
    auto& level = *world().findComponent<TrafficControl_LevelManager>();
    // Off the junction first, so no car lands on another one on the way.
    for (int i = 0; i < 2; ++i) {
      TrafficCarPath& path = *level.trafficCarPaths[static_cast<size_t>(i)];
      path.carPoint->transform().setPosition({-8.0f, 0.0f, 6.0f + 2.0f * static_cast<float>(i)});
      path.target()->transform().setPosition({8.0f, 0.0f, 6.0f + 2.0f * static_cast<float>(i)});
    }
    step(3);
    for (int i = 0; i < 2; ++i) {
      TrafficCarPath& path = *level.trafficCarPaths[static_cast<size_t>(i)];
      const Car& c = cars[i];
      for (platform::Object* o : {path.carPoint.get(), path.target()}) {
        o->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
      }
      path.ChangePos(trafficscene::spawnPoint(c.right, c.from), trafficscene::spawnPoint(!c.right, c.to),
                     c.right);
    }
  }
};

}  // namespace

TEST(TrafficControlLayout, EveryPlacementLeavesTheBotAWayWithoutACrash) {
  // Every way two cars can take four distinct points, one side each for car and arrow; the two cars
  // swapped are the same drive, so the second car only takes placements after the first one's.
  std::vector<ForcedPlacement::Car> singles;
  for (bool right : {false, true}) {
    for (int from = 0; from < 3; ++from) {
      for (int to = 0; to < 3; ++to) singles.push_back({right, from, to});
    }
  }
  auto clash = [](const ForcedPlacement::Car& a, const ForcedPlacement::Car& b) {
    const bool sameStart = a.right == b.right && a.from == b.from;
    const bool sameEnd = a.right == b.right && a.to == b.to;
    const bool aStartOnBEnd = a.right != b.right && a.from == b.to;
    const bool aEndOnBStart = a.right != b.right && a.to == b.from;
    return sameStart || sameEnd || aStartOnBEnd || aEndOnBStart;
  };
  int placements = 0;
  for (size_t a = 0; a < singles.size(); ++a) {
    for (size_t b = a + 1; b < singles.size(); ++b) {
      if (clash(singles[a], singles[b])) continue;
      ++placements;
      const ForcedPlacement::Car cars[2] = {singles[a], singles[b]};
      ForcedPlacement level(cars);
      flowtest::TraceRecorder trace;
      autoplay::Autoplayer player(autoplay::Goal::Win, levelBots());
      for (int f = 0; f < 15 * 60 && trace.named("win").empty() && trace.named("loss").empty(); ++f) {
        player.beforeFrame(level.world());
        level.world().step(1.0f / 60.0f);
      }
      EXPECT_EQ(trace.named("win").size(), 1u) << "placement " << a << " " << b;
      EXPECT_EQ(longVibrations(trace), 0) << "placement " << a << " " << b;
    }
  }
  EXPECT_EQ(placements, 72);
}
