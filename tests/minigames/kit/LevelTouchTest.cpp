// Who owns a press: the UI decides when the finger goes down, and the level reads its own finger to
// the end, wherever it lifts. Played on a real UI with a HUD button across the top of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/kit/LevelTouch.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

namespace {

constexpr glm::vec2 kHud{540.0f, 1800.0f};    // on the HUD button
constexpr glm::vec2 kField{540.0f, 900.0f};   // the level under the HUD
constexpr glm::vec2 kField2{300.0f, 600.0f};  // elsewhere on the level

struct Step {
  int finger;
  TouchPhase phase;  // Stationary here means "no event this frame"
  glm::vec2 at;
  const char* read;  // what the level reads: phase letter and finger ("B0", "M1"), or "-"
};

std::string describe(const std::optional<Touch>& t) {
  if (!t) return "-";
  const char* letters = "BMSEC";
  return std::string(1, letters[static_cast<int>(t->phase)]) + std::to_string(t->fingerId);
}

struct Hud {
  World world{WorldDef{1, true, {1080.0f, 1920.0f}}};
  UISystem& ui = world.addSystem<UISystem>(world);
  int clicks = 0;
  Hud() {
    Canvas& canvas = makeCanvas(world, "HUD");
    Button& pause = makeButton(world, "PauseButton", canvas.object(),
                               {.anchorMin = {0.5f, 1.0f},
                                .anchorMax = {0.5f, 1.0f},
                                .anchoredPosition = {0.0f, -120.0f},
                                .sizeDelta = {1000.0f, 200.0f}});
    pause.onClick().addListener([this] { ++clicks; });
  }
};

}  // namespace

TEST(LevelTouch, TheUiOwnsAPressFromItsFirstFrameAndTheLevelReadsItsOwnToTheEnd) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    int clicks;
  } cases[] = {
      {"lift over the HUD",
       {{0, TouchPhase::Began, kField, "B0"},
        {0, TouchPhase::Moved, kHud, "M0"},
        {0, TouchPhase::Ended, kHud, "E0"},
        {0, TouchPhase::Stationary, kHud, "-"}},
       0},
      {"begin over the HUD",
       {{0, TouchPhase::Began, kHud, "-"},
        {0, TouchPhase::Moved, kField, "-"},
        {0, TouchPhase::Moved, kHud, "-"},
        {0, TouchPhase::Ended, kHud, "-"},
        {0, TouchPhase::Began, kField, "B0"},  // the next press is the level's again
        {0, TouchPhase::Ended, kField, "E0"}},
       1},
      {"cancel",
       {{0, TouchPhase::Began, kField, "B0"},
        {0, TouchPhase::Moved, kField2, "M0"},
        {0, TouchPhase::Canceled, kField2, "C0"},
        {0, TouchPhase::Stationary, kField2, "-"}},
       0},
      {"two fingers, the first on the level",
       {{0, TouchPhase::Began, kField, "B0"},
        {1, TouchPhase::Began, kField2, "S0"},
        {1, TouchPhase::Moved, kField, "S0"},
        {0, TouchPhase::Moved, kField2, "M0"},
        {0, TouchPhase::Ended, kField2, "E0"},
        {1, TouchPhase::Moved, kField2, "-"},  // it went down while the first was held: not the level's
        {1, TouchPhase::Ended, kField2, "-"}},
       0},
      {"two fingers, the first on the HUD",
       {{0, TouchPhase::Began, kHud, "-"},
        {1, TouchPhase::Began, kField, "B1"},
        {0, TouchPhase::Ended, kHud, "S1"},
        {1, TouchPhase::Moved, kField2, "M1"},
        {1, TouchPhase::Ended, kField2, "E1"}},
       1},
  };
  for (const auto& c : cases) {
    Hud hud;
    LevelTouch level;
    std::string reads, expected;
    for (const Step& s : c.steps) {
      if (s.phase != TouchPhase::Stationary) hud.world.input().pushTouch(s.finger, s.phase, s.at);
      hud.world.step(1.0f / 60.0f);
      reads += describe(level.read(hud.world.input())) + " ";
      expected += std::string(s.read) + " ";
    }
    EXPECT_EQ(reads, expected) << c.name;
    EXPECT_EQ(hud.clicks, c.clicks) << c.name;
    EXPECT_FALSE(level.following()) << c.name;
  }
}

TEST(LevelTouch, AFingerThatVanishesWithoutAnEndReadsAsCancelledWhereItWasLast) {
  Hud hud;
  LevelTouch level;
  hud.world.input().pushTouch(0, TouchPhase::Began, kField);
  hud.world.step(1.0f / 60.0f);
  ASSERT_TRUE(level.read(hud.world.input()));
  hud.world.input().pushTouch(0, TouchPhase::Moved, kField2);
  hud.world.step(1.0f / 60.0f);
  level.read(hud.world.input());
  hud.world.input().clear();  // the window lost focus
  hud.world.step(1.0f / 60.0f);
  const std::optional<Touch> t = level.read(hud.world.input());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->phase, TouchPhase::Canceled);
  EXPECT_EQ(t->position, kField2);
  EXPECT_FALSE(level.read(hud.world.input()));
}
