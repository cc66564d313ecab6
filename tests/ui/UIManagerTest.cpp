// The HUD and the end of a level, driven through the real main scene with small test levels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/FlowTestSupport.h"
#include "core/LogItems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/RewardHooks.h"
#include "ui/SecondChancePanel.h"
#include "ui/SettingsButton.h"
#include "ui/UIManager.h"
#include "ui/effects/UIShaker.h"

using namespace flowtest;

namespace {

// Rounds to the nearest frame, so float error in the division cannot drop one.
int frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

// Looks in the HUD canvas first and then in the overlay canvas. The name must exist in one of
// them; the EXPECT prints it before the pointer is dereferenced.
platform::Object& hudObject(FlowWorld& run, const char* name) {
  platform::Object* o = run.world().find("HUDCanvas")->findDescendant(name);
  if (!o) o = run.world().find("OverlayCanvas")->findDescendant(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

// Acts like a tap in that a disabled button ignores it, but it does not check whether the button
// is visible. A failed ASSERT leaves this helper alone, not the calling test.
void click(FlowWorld& run, const char* name) {
  platform::Button* b = hudObject(run, name).getComponent<platform::Button>();
  ASSERT_NE(b, nullptr) << name;
  if (b->isInteractable()) b->onClick().invoke();
}

// A fresh run at level 1 with the flying heart watched and the reward hooks emptied.
struct Hud {
  FlowWorld run;
  TestPickup* heart = nullptr;
  explicit Hud(FlowDef def = {.levelScenes = 2, .keyFlying = false}) : run(def) {
    // The hooks are shared by the whole process, so they are emptied before launch() can use any
    // left by an earlier test.
    rewardHooks() = {};
    run.launch();
    platform::Object& holder = hudObject(run, "FlyingHeart");
    // The pickup can be attached only after launch(), when the scene's FlyingHeart object exists.
    // Handing it to the game lets tests see the heart being offered through its active flag.
    heart = &holder.addComponent<TestPickup>();
    run.game().heartObject = heart;
  }
  // Tests install lambdas that refer to their own locals, so the hooks must not outlive the test.
  ~Hud() { rewardHooks() = {}; }
  UIManager& ui() { return run.ui(); }
  void seconds(float s) { run.step(frames(s)); }
};

TEST(UIManagerTest, StartPanelStartsPlayOnTheTapOnlyInTheThenPlayForm) {
  struct Case {
    const char* name;
    std::function<void(UIManager&)> show;
    bool fingerAlreadyDown;
    bool startsPlay;
  };
  const Case cases[] = {
      {"then play, tap later", [](UIManager& u) { u.StartCounterTimeThenPlay("Defuse Bomb"); }, false, true},
      {"title only, tap later", [](UIManager& u) { u.StartCounterTime("Detect Fake Money"); }, false, false},
      {"then play, finger already down", [](UIManager& u) { u.StartCounterTimeThenPlay("Shoot Targets"); },
       true, true},
      {"title only, finger already down", [](UIManager& u) { u.StartCounterTime("Detect Fake Money"); }, true,
       false},
  };
  for (const Case& c : cases) {
    Hud hud;
    platform::Input& input = hud.run.world().input();
    if (c.fingerAlreadyDown) {
      input.pushTouch(0, platform::TouchPhase::Began, {540, 960});
      // This step makes the finger count as already down before the panel is shown. Play must then
      // start inside the call itself, as no frame is run before the check.
      hud.run.step();
      c.show(hud.ui());
      EXPECT_EQ(hud.run.level()->isPlaying, c.startsPlay) << c.name << ": must start in that same frame";
    } else {
      c.show(hud.ui());
      // A second without a touch shows that the panel waits for the tap and does not time out.
      hud.seconds(1.0f);
      EXPECT_FALSE(hud.run.level()->isPlaying) << c.name;
      EXPECT_TRUE(hudObject(hud.run, "StartPanel").activeSelf()) << c.name;
      input.pushTouch(0, platform::TouchPhase::Began, {540, 960});
      hud.run.step();
      EXPECT_EQ(hud.run.level()->isPlaying, c.startsPlay) << c.name;
    }
    EXPECT_EQ(hud.ui().infoText->text().empty(), false) << c.name;
    hud.seconds(0.6f);  // the title fades over 0.5 s, then the panel goes
    EXPECT_FALSE(hudObject(hud.run, "StartPanel").activeSelf()) << c.name;
    // Both forms release the level's timer once the title is gone, even the one that leaves play
    // to the level.
    EXPECT_TRUE(hud.ui().allowTimerToStart) << c.name;
  }
}

TEST(UIManagerTest, ATouchOnAButtonAlsoDismissesTheStartPanel) {
  Hud hud;
  // With the UI system in the world the touch reaches the button by its position, unlike click(),
  // which skips the pointer.
  hud.run.world().addSystem<platform::UISystem>(hud.run.world());
  hud.run.step();
  hud.ui().StartCounterTimeThenPlay("Lets Solve The Puzzle");
  const glm::vec2 gear =
      hudObject(hud.run, "SettingsButton").getComponent<platform::RectTransform>()->screenCenter();
  hud.run.world().input().pushTouch(0, platform::TouchPhase::Began, gear);
  hud.run.step();
  // The press alone starts play; the button acts on the release below. One tap therefore does both
  // jobs, and neither may swallow the other.
  EXPECT_TRUE(hud.run.level()->isPlaying);
  hud.run.world().input().pushTouch(0, platform::TouchPhase::Ended, gear);
  hud.run.step();
  EXPECT_TRUE(hudObject(hud.run, "SettingsButton").getComponent<SettingsButton>()->isOpen);
}

TEST(UIManagerTest, InfoOnlyTitleLeavesByItselfAndStartsNothing) {
  Hud hud;
  hud.ui().StartCounterInfoOnly("Hold To Go Down");
  // The title lives for about 3 s: at 2.9 s it is still up but already fading, at 3.1 s it is
  // gone.
  hud.seconds(2.9f);
  EXPECT_TRUE(hudObject(hud.run, "StartPanel").activeSelf());
  EXPECT_LT(hud.ui().infoText->colour().a, 1.0f);
  hud.seconds(0.2f);
  EXPECT_FALSE(hudObject(hud.run, "StartPanel").activeSelf());
  // The fade must hand back full alpha, or the next title would start out invisible.
  EXPECT_EQ(hud.ui().infoText->colour().a, 1.0f);
  EXPECT_TRUE(hud.ui().allowTimerToStart);
  EXPECT_FALSE(hud.run.level()->isPlaying);
}

TEST(UIManagerTest, SecondLifeLostOffersTheHeartOnceAndTheThirdLoses) {
  Hud hud;
  TraceRecorder trace;
  // Three lives drop to two, which offers nothing; the next loss leaves one life and brings out
  // the heart.
  hud.ui().DecreaseLive();
  EXPECT_FALSE(hud.heart->object().activeSelf());
  hud.ui().DecreaseLive();
  EXPECT_TRUE(hud.heart->object().activeSelf());
  // The lost hearts shrink from the end of the row, so indexes 2 and 1 reach zero scale and index
  // 0 stays whole.
  hud.seconds(0.6f);  // 0.25 s wait, 0.3 s shrink
  EXPECT_EQ(hud.ui().livesSprites[2]->transform().localScale().x, 0.0f);
  EXPECT_EQ(hud.ui().livesSprites[1]->transform().localScale().x, 0.0f);
  EXPECT_EQ(hud.ui().livesSprites[0]->transform().localScale().x, 1.0f);

  hud.heart->object().setActive(false);
  // Lives go from 1 back to 2, and the heart sprite is at full scale at once, with no frame in
  // between.
  hud.ui().AddLive();  // the heart's video paid out
  EXPECT_EQ(hud.ui().currentLivesCount, 2);
  // The life given back is also taken off the level's own loss count, which may go below zero.
  EXPECT_EQ(hud.run.level()->currentLosses, -1);
  EXPECT_EQ(hud.ui().livesSprites[1]->transform().localScale().x, 1.0f);
  hud.ui().DecreaseLive();  // down to one again: no second offer
  EXPECT_FALSE(hud.heart->object().activeSelf());
  EXPECT_FALSE(hud.ui().levelLost);
  hud.ui().DecreaseLive();
  EXPECT_TRUE(hud.ui().levelLost);
  EXPECT_FALSE(hud.run.level()->isPlaying);
  hud.ui().DecreaseLive();  // after the loss nothing more happens
  EXPECT_EQ(hud.ui().currentLivesCount, 0);

  std::vector<int> counts;
  for (const auto& e : trace.named("lives")) counts.push_back(e["count"].get<int>());
  // One entry for each change: two losses, the life gained, two more losses. The call after the
  // loss adds none.
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 2, 1, 0}));
  // The lose panel follows the loss by 1 s: hidden at 0.9 s, shown at 1.1 s.
  hud.seconds(0.9f);
  EXPECT_FALSE(hud.ui().losePanel->activeSelf());
  hud.seconds(0.2f);
  EXPECT_TRUE(hud.ui().losePanel->activeSelf());
  EXPECT_EQ(trace.named("lose_shown").size(), 1u);
  const auto sounds = trace.soundNames();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "lose"), 1);
}

TEST(UIManagerTest, ThirdKeyOpensTheChestsFreezesTheCountdownAndEmptiesTheSlots) {
  Hud hud;
  hud.ui().StartTimer(40.0f);
  hud.seconds(1.0f);
  // A key takes two calls: GetKeyPos() hands out the slot's position to fly to, and AddKey() shows
  // the key there on arrival.
  const glm::vec2 first = hud.ui().GetKeyPos(false);
  hud.ui().AddKey();
  EXPECT_NE(first, glm::vec2(0.0f));
  EXPECT_TRUE(hud.ui().keysImages[0]->object().activeSelf());
  hud.ui().GetKeyPos(false);  // its flight is cut short: the third tap fills it
  // The third key has no flight. The call returns zero, opens the chests, pauses the countdown and
  // empties the slots right away, even though the second key never got its AddKey().
  EXPECT_EQ(hud.ui().GetKeyPos(false), glm::vec2(0.0f));
  EXPECT_TRUE(hud.run.game().chestsActive);
  EXPECT_TRUE(hud.ui().pausetimer);
  EXPECT_EQ(hud.ui().currentKeyCount, 0);
  for (auto& key : hud.ui().keysImages) EXPECT_FALSE(key->object().activeSelf());

  const float frozen = hud.ui().timerPanel->value();
  // Longer than the whole 40 s countdown, so a timer that kept running would have lost the level.
  hud.seconds(50.0f);
  EXPECT_EQ(hud.ui().timerPanel->value(), frozen);
  EXPECT_FALSE(hud.ui().levelLost);
  // Closing the chests resumes the same countdown from the frozen value.
  hud.run.game().SelectingChestsDone();
  hud.seconds(1.0f);
  EXPECT_LT(hud.ui().timerPanel->value(), frozen);
  EXPECT_TRUE(hud.ui().settingsHolder->activeSelf());
}

TEST(UIManagerTest, CountdownTurnsToDangerAtAThirdAndLosesAtZeroUnlessWon) {
  for (const bool win : {false, true}) {
    Hud hud;
    TraceRecorder trace;
    hud.ui().StartTimer(40.0f);
    int danger = -1;
    for (int f = 1; f <= frames(41.0f); ++f) {
      hud.run.step();
      // Records the first frame in the danger state. If it never came, danger would stay at -1 and
      // the remaining time would work out above 40 s, failing the check below.
      if (danger < 0 && hud.ui().reachedQuarter) danger = f;
      // At 30 s the danger look is already on, since it starts after about 26.8 s, and 10 s are
      // left. The win must stop the timer while the bar stays red.
      if (win && f == frames(30.0f)) hud.ui().ShowWinPanel();
    }
    const float remainingAtDanger = 40.0f - static_cast<float>(danger) * kFrame;
    // The switch comes at 0.33 of the full time, and 0.33 x 40 is 13.2 s. The tolerance is one and
    // a half frames.
    EXPECT_NEAR(remainingAtDanger, 13.2f, 1.5f * kFrame);
    EXPECT_EQ(hud.ui().timerInnerImage->colour(), platform::palette::kRed);
    EXPECT_EQ(hud.ui().levelLost, !win) << (win ? "won" : "ran out");
    EXPECT_EQ(trace.named("timer_expired").size(), win ? 0u : 1u);
    EXPECT_FALSE(hud.ui().timerRunning());
  }
}

TEST(UIManagerTest, OnlyTheLatestCountdownRunsAndStopTimerLeavesTheBar) {
  Hud hud;
  hud.ui().StartTimer(2.0f);
  hud.ui().StartTimer(40.0f);  // replaces the first
  // The first countdown would have run out at 2 s, so being alive at 3 s proves it was replaced.
  hud.seconds(3.0f);
  EXPECT_FALSE(hud.ui().levelLost);
  hud.ui().StopTimer();
  const float left = hud.ui().timerPanel->value();
  hud.seconds(60.0f);
  EXPECT_FALSE(hud.ui().levelLost);
  EXPECT_TRUE(hud.ui().timerPanel->object().activeSelf());
  EXPECT_EQ(hud.ui().timerPanel->value(), left);
  // 3 of 40 seconds were used, so the bar stands at 37/40, or 0.925, and stays there through the
  // 60 s above.
  EXPECT_NEAR(left, 37.0f / 40.0f, 0.01f);
}

TEST(UIManagerTest, AFrozenCountdownNeverLosesALaterLevel) {
  Hud hud;
  hud.ui().StartTimer(5.0f);
  // A paused countdown is still pending. The level change must drop it, or it could resume and run
  // out in the next level; the 10 s below are twice its length.
  hud.ui().PauseTimer();
  hud.run.game().LoadNextLevel();
  ASSERT_TRUE(hud.run.settle());
  hud.seconds(10.0f);
  EXPECT_FALSE(hud.ui().levelLost);
  EXPECT_FALSE(hud.ui().timerRunning());
}

TEST(UIManagerTest, MoneyShowsAtOnceAndTheCounterPulsesOverFourTenths) {
  Hud hud;
  hud.ui().IncreaseScoreAndSlider(15, 0.5f);
  // Text and slider are checked before any frame has run, so neither may wait for the animation.
  EXPECT_EQ(hud.ui().scoreText->text(), "15");
  EXPECT_EQ(hud.ui().slider->value(), 0.5f);
  float peak = 0.0f;
  int peakFrame = 0;
  // The scale rises in a straight line from 1 to 1.2 over 0.2 s and falls back over the next 0.2
  // s, so it is near 1.1 at 0.1 s and exactly 1 again by 0.5 s.
  for (int f = 1; f <= frames(0.5f); ++f) {
    hud.run.step();
    const float s = hud.ui().scoreText->transform().localScale().x;
    if (s > peak) {
      peak = s;
      peakFrame = f;
    }
    if (f == frames(0.1f)) {
      EXPECT_NEAR(s, 1.1f, 0.02f);
    }
  }
  EXPECT_NEAR(peak, 1.2f, 1e-4f);
  EXPECT_NEAR(static_cast<float>(peakFrame) * kFrame, 0.2f, 1.5f * kFrame);
  EXPECT_EQ(hud.ui().scoreText->transform().localScale().x, 1.0f);
  EXPECT_EQ(hud.ui().scoreText->colour(), platform::palette::kWhite);
}

TEST(UIManagerTest, WinShowsTheNextButtonAfterThreeAndThreeQuarterSeconds) {
  Hud hud;
  TraceRecorder trace;
  hud.ui().ShowWinPanel();
  EXPECT_TRUE(hud.ui().winPanelParent->activeSelf());
  EXPECT_EQ(trace.named("win_shown").size(), 1u);
  // The level card appears at 1.75 s, bracketed by the checks at 1.7 s and 1.8 s.
  hud.seconds(1.7f);
  EXPECT_FALSE(hud.ui().levelCompleteCanvas->object().activeSelf());
  hud.seconds(0.1f);
  EXPECT_TRUE(hud.ui().levelCompleteCanvas->object().activeSelf());
  EXPECT_TRUE(hud.ui().doubleCoinsButton->activeSelf());
  hud.seconds(1.85f);  // 3.65 s
  EXPECT_FALSE(hud.ui().nextLevelButton->activeSelf());
  // Now at 3.8 s, just past the 3.75 s at which the next button shows.
  hud.seconds(0.15f);
  EXPECT_TRUE(hud.ui().nextLevelButton->activeSelf());
  EXPECT_EQ(hud.ui().levelCompleteCanvas->alpha(), 1.0f);
  // One win out of the five that fill the fortune wheel bar.
  EXPECT_NEAR(hud.ui().fortuneWheelSlider->value(), 0.2f, 1e-5f);
  EXPECT_EQ(hudObject(hud.run, "LevelText").getComponent<platform::Label>()->text(), "Level 1");
}

// Each pair of leave actions on one level: only the first pays and moves on.
TEST(UIManagerTest, TheFirstLeaveOfALevelLatchesTheOthers) {
  using Act = std::function<void(UIManager&)>;
  const Act next = [](UIManager& u) { u.OnLoadNextLevel(); };
  const Act skip = [](UIManager& u) { u.OnGoToNextLevelButton(); };
  const Act doubled = [](UIManager& u) { u.DoubleCoinsRewardReturn(); };
  const Act right = [](UIManager& u) { u.OnRightChangeLevelButtonPressed(); };
  const Act passLost = [](UIManager& u) { u.LoseLevelRewardReturn(); };
  const Act replay = [](UIManager& u) { u.OnReloadSceneButton(); };
  struct Case {
    const char* name;
    Act first, second;
    int coins;
    int level;
  };
  // The next actions pay 20 coins and the doubled reward 60; changing level, passing a lost level
  // and replaying pay nothing. If both actions counted, the coins or the level number would come
  // out different.
  const Case cases[] = {
      {"next, next", next, next, 20, 2},
      {"next, go to next", next, skip, 20, 2},
      {"double coins, next", doubled, next, 60, 2},
      {"change level, next", right, next, 0, 2},
      {"lost level passed, next", passLost, next, 0, 2},
      {"replay, next", replay, next, 0, 1},
      {"next, replay", next, replay, 20, 2},
  };
  for (const Case& c : cases) {
    // Three scenes, so moving on twice would reach level 3 and be told apart from moving on once.
    Hud hud({.levelScenes = 3, .keyFlying = false});
    hud.ui().ShowWinPanel();
    hud.seconds(4.0f);
    c.first(hud.ui());
    // Whichever action comes first disables the next button, even when that button was not the one
    // used.
    EXPECT_FALSE(hud.ui().nextLevelButton->getComponent<platform::Button>()->interactable()) << c.name;
    c.second(hud.ui());  // the same frame: a double tap
    click(hud.run, "NextLevelButton");
    hud.seconds(1.0f);
    ASSERT_TRUE(hud.run.settle()) << c.name;
    hud.seconds(1.0f);
    EXPECT_EQ(hud.ui().coins(), c.coins) << c.name;
    EXPECT_EQ(hud.run.game().currentLevelIndex(), c.level) << c.name;
    // The lock belongs to one level and must be lifted once the new one is up.
    EXPECT_TRUE(hud.ui().nextLevelButton->getComponent<platform::Button>()->interactable()) << c.name;
  }
}

TEST(UIManagerTest, TheResetGivesAFreshLevel) {
  Hud hud;
  hud.ui().EnableSlider();
  hud.ui().UpdateSliderValue(0.7f);
  hud.ui().StartTimer(30.0f);
  hud.ui().DecreaseLive();
  hud.ui().DecreaseLive();
  hud.ui().DecreaseLive();
  // Past the 1 s delay of the lose panel, so the reset has an open panel to close as well as
  // lives, slider and timer.
  hud.seconds(1.2f);
  ASSERT_TRUE(hud.ui().losePanel->activeSelf());
  hud.run.game().ReloadCurrentLevel();
  ASSERT_TRUE(hud.run.settle());
  // Each value changed above must be back at its start, because the same UIManager serves the
  // reloaded level.
  EXPECT_EQ(hud.ui().currentLivesCount, 3);
  for (auto& h : hud.ui().livesSprites) EXPECT_EQ(h->transform().localScale().x, 1.0f);
  EXPECT_FALSE(hud.ui().slider->object().activeSelf());
  EXPECT_EQ(hud.ui().slider->value(), 0.0f);
  EXPECT_FALSE(hud.ui().timerPanel->object().activeSelf());
  EXPECT_FALSE(hud.ui().timerRunning());
  EXPECT_FALSE(hud.ui().winPanelParent->activeSelf());
  EXPECT_FALSE(hud.ui().losePanel->activeSelf());
  EXPECT_FALSE(hud.ui().levelLost);
  EXPECT_EQ(hud.ui().levelNumberText->text(), "1");
  EXPECT_EQ(hud.ui().levelNumberTextNext->text(), "2");
}

// What one level started must not reach the next: a replay or level change right after the result.
TEST(UIManagerTest, ResultRoutinesStopAtTheNextLevel) {
  struct Case {
    const char* name;
    bool win;
    const char* leaveBy;
  };
  const Case cases[] = {{"loss, settings replay", false, "SettingsReplayButton"},
                        {"win, change level", true, "RightLevelButton"},
                        {"loss, change level", false, "LeftLevelButton"}};
  for (const Case& c : cases) {
    Hud hud;
    TraceRecorder trace;
    if (c.win) {
      hud.ui().ShowWinPanel();
    } else {
      hud.ui().OnLoseLevel();
    }
    // Leaves before the lose panel at 1 s and the level card at 1.75 s, while the routines that
    // show them are still waiting.
    hud.seconds(0.4f);
    click(hud.run, c.leaveBy);
    ASSERT_TRUE(hud.run.settle()) << c.name;
    // Long enough for both delays, and the next button's 3.75 s, to run out if a routine had
    // survived the level change.
    hud.seconds(5.0f);
    EXPECT_FALSE(hud.ui().losePanel->activeSelf()) << c.name;
    EXPECT_FALSE(hud.ui().winPanelParent->activeSelf()) << c.name;
    EXPECT_FALSE(hud.ui().nextLevelButton->activeSelf()) << c.name;
    EXPECT_TRUE(trace.named("lose_shown").empty()) << c.name;
    // The win was left before its screen added it to the fortune wheel's count.
    EXPECT_EQ(hud.ui().currentLevelsCompleted, 0) << c.name;
  }
}

TEST(UIManagerTest, ALevelOnItsWayOutIsNotLostByItsCountdown) {
  Hud hud;
  TraceRecorder trace;
  // Runs out while the fade still shows the old level, when a loss would spoil the level change
  // already under way.
  hud.ui().StartTimer(0.2f);
  click(hud.run, "RightLevelButton");  // the fade outlasts the countdown
  hud.seconds(0.5f);
  ASSERT_TRUE(hud.run.settle());
  EXPECT_EQ(hud.run.game().currentLevelIndex(), 2);
  EXPECT_TRUE(trace.named("timer_expired").empty());
  const auto sounds = trace.soundNames();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "lose"), 0);
}

TEST(UIManagerTest, ALossCountsOnceAndNeverAfterAWin) {
  struct Case {
    const char* name;
    bool winFirst;
    bool lost;
  };
  for (const Case& c : {Case{"loss twice", false, true}, Case{"win then loss", true, false}}) {
    Hud hud;
    TraceRecorder trace;
    if (c.winFirst) hud.ui().ShowWinPanel();
    hud.ui().OnLoseLevel();
    hud.ui().OnLoseLevel();
    // After a loss this win must be ignored; after the first win it is a repeat and must not play
    // the win sound again.
    hud.ui().ShowWinPanel();  // a lost level stays lost
    hud.seconds(5.0f);
    const auto sounds = trace.soundNames();
    // Whichever result comes first stands: two losses give one lose sound and no win sound, a win
    // before them gives one win sound and no lose sound.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "lose"), c.lost ? 1 : 0) << c.name;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "win"), c.lost ? 0 : 1) << c.name;
    EXPECT_EQ(hud.ui().levelLost, c.lost) << c.name;
    EXPECT_EQ(trace.named("lose_shown").size(), c.lost ? 1u : 0u) << c.name;
  }
}

TEST(UIManagerTest, SecondChanceHidesNoThanksForTwoSecondsAndReplaysAfterSeven) {
  Hud hud;
  int interstitials = 0;
  rewardHooks().showInterstitial = [&] { ++interstitials; };
  hud.ui().OnLoseLevel();
  hud.seconds(1.0f);
  ASSERT_TRUE(hud.ui().losePanel->activeSelf());
  platform::Object& noThanks = hudObject(hud.run, "NoThanksButton");
  // Times from here on count from the lose screen: the button is hidden at 1.9 s and shown at 2.1
  // s.
  hud.seconds(1.9f);
  EXPECT_FALSE(noThanks.activeSelf());
  hud.seconds(0.2f);
  EXPECT_TRUE(noThanks.activeSelf());
  // The count of levels built so far; a replay shows up as one more, although the level number
  // stays the same.
  const int created = TestLevel::created;
  hud.seconds(4.8f);  // 6.9 s after the lose screen
  EXPECT_EQ(TestLevel::created, created);
  // Now at 7.2 s, past the 7 s after which the level replays by itself.
  hud.seconds(0.3f);
  ASSERT_TRUE(hud.run.settle());
  EXPECT_EQ(TestLevel::created, created + 1);
  EXPECT_EQ(hud.run.game().currentLevelIndex(), 1);
  EXPECT_FALSE(hud.ui().losePanel->activeSelf());
  // The automatic replay shows no ad; the button below does.
  EXPECT_EQ(interstitials, 0);

  hud.ui().OnLoseLevel();
  // 1 s until the lose screen and 2.5 s on it, so the button is out and the automatic replay is
  // still far off.
  hud.seconds(3.5f);
  click(hud.run, "NoThanksButton");
  // A double tap must show one ad and build one level, not two.
  click(hud.run, "NoThanksButton");
  EXPECT_EQ(interstitials, 1);
  ASSERT_TRUE(hud.run.settle());
  EXPECT_EQ(TestLevel::created, created + 2);
}

TEST(UIManagerTest, VideoButtonsGoThroughTheAdHooksOrShowTheNotice) {
  Hud hud;
  hud.ui().ShowWinPanel();
  hud.seconds(4.0f);
  click(hud.run, "DoubleCoinsButton");  // no ad service: the notice, nothing else
  EXPECT_TRUE(hud.ui().noAdText->activeSelf());
  // The notice removes itself in under a second, and the win screen stays open behind it with
  // nothing paid.
  hud.seconds(0.9f);
  EXPECT_FALSE(hud.ui().noAdText->activeSelf());
  EXPECT_EQ(hud.ui().coins(), 0);
  EXPECT_TRUE(hud.ui().winPanelParent->activeSelf());

  std::vector<RewardType> asked;
  rewardHooks().rewardedVideoLoaded = [] { return true; };
  // The hook just records the request. Coins come later through DoubleCoinsRewardReturn(), which
  // stands for the video having been watched.
  rewardHooks().showRewardedVideo = [&](RewardType t) { asked.push_back(t); };
  click(hud.run, "DoubleCoinsButton");
  EXPECT_EQ(asked, std::vector<RewardType>{RewardType::doublecoins});
  hud.ui().DoubleCoinsRewardReturn();
  EXPECT_EQ(hud.ui().coins(), 60);
  hud.seconds(0.6f);
  ASSERT_TRUE(hud.run.settle());
  EXPECT_EQ(hud.run.game().currentLevelIndex(), 2);
  // The coins must be in the store too, not just on the screen, to last beyond the run.
  EXPECT_EQ(hud.run.store().getInt("coinCollected", 0), 60);

  hud.ui().OnLoseLevel();
  hud.seconds(1.5f);
  click(hud.run, "RetryVideoButton");
  EXPECT_EQ(asked.back(), RewardType::loseLevel);
}

TEST(UIManagerTest, AReadyDailyRewardOpensOverTheWinScreenAndTheFlashHidesItself) {
  Hud hud;
  int prepared = 0;
  rewardHooks().dailyRewardReady = [] { return true; };
  rewardHooks().prepareDailyRewardMenu = [&] { ++prepared; };
  hud.ui().ShowWinPanel();
  // The steps add up to 2.75 s, so the window is still closed at 2.7 s and open at 2.8 s.
  hud.seconds(2.7f);  // 1.75 s, then the card fades in and the wheel bar moves, 0.5 s each
  EXPECT_FALSE(hud.ui().DailyRewardWindow->activeSelf());
  hud.seconds(0.1f);
  EXPECT_TRUE(hud.ui().DailyRewardWindow->activeSelf());
  EXPECT_TRUE(hud.ui().winPanelParent->activeSelf());
  // The menu is prepared once for the opening, not on every frame.
  EXPECT_EQ(prepared, 1);

  hud.ui().ActivateFlashEffects();
  EXPECT_TRUE(hud.ui().flashEffect->activeSelf());
  hud.seconds(0.3f);
  EXPECT_FALSE(hud.ui().flashEffect->activeSelf());
}

TEST(UIManagerTest, FifthWinOpensTheFortuneWheelAndEmptiesItsBar) {
  Hud hud;
  // Each win adds 0.2 to the bar: 0.2, 0.4, 0.6 and 0.8 after four wins. The fifth fills it, which
  // opens the wheel and sets both bar and count back to zero.
  for (int win = 1; win <= 5; ++win) {
    hud.ui().ShowWinPanel();
    hud.seconds(4.0f);
    if (win < 5) {
      EXPECT_FALSE(hud.run.game().fortuneWheelHolder->activeSelf()) << win;
      EXPECT_NEAR(hud.ui().fortuneWheelSlider->value(), 0.2f * static_cast<float>(win), 1e-5f);
      // Moves on to the next level, since a second win on the same level would not count. The
      // fifth win stays on its screen for the checks after the loop.
      click(hud.run, "NextLevelButton");
      hud.seconds(0.6f);
      ASSERT_TRUE(hud.run.settle());
    }
  }
  EXPECT_TRUE(hud.run.game().fortuneWheelHolder->activeSelf());
  EXPECT_EQ(hud.ui().fortuneWheelSlider->value(), 0.0f);
  EXPECT_EQ(hud.ui().currentLevelsCompleted, 0);
}

TEST(UIManagerTest, SettingsSwitchesMuteBuzzAndReplayClosingThePanel) {
  Hud hud;
  auto& haptics = hud.run.world().addSystem<platform::Haptics>(hud.run.world(), platform::HapticsDef{false});
  auto* audio = hud.run.world().system<platform::AudioSystem>();
  SettingsButton& settings = *hudObject(hud.run, "SettingsButton").getComponent<SettingsButton>();
  platform::Object& column = hudObject(hud.run, "SettingsPanel");

  click(hud.run, "SettingsButton");
  hud.seconds(0.35f);
  EXPECT_TRUE(settings.isOpen);
  EXPECT_EQ(column.transform().localScale().x, 1.0f);
  // Any switch in the panel also closes it, which the checks after the next wait confirm.
  click(hud.run, "SoundToggle");
  EXPECT_EQ(audio->masterVolume(), 0.0f);
  EXPECT_EQ(settings.volumeImage->sprite().name, settings.volumeOff.name);
  hud.seconds(0.35f);
  EXPECT_FALSE(settings.isOpen);
  EXPECT_EQ(column.transform().localScale().x, 0.0f);
  // The panel is closed by now, but click() runs the button directly, so no reopening is needed.
  click(hud.run, "SoundToggle");
  EXPECT_EQ(audio->masterVolume(), 1.0f);

  click(hud.run, "VibrationToggle");
  EXPECT_FALSE(haptics.enabled());
  // While switched off, vibrate() does nothing and reports 0.
  EXPECT_EQ(haptics.vibrate(100), 0);
  click(hud.run, "VibrationToggle");
  EXPECT_TRUE(haptics.enabled());

  // Replay during a countdown: no loss, no lose screen, the same level again.
  TraceRecorder trace;
  hud.ui().StartTimer(3.0f);
  hud.seconds(1.0f);
  click(hud.run, "SettingsReplayButton");
  ASSERT_TRUE(hud.run.settle());
  // With the second before the click this makes 5 s, longer than the 3 s countdown, so a timer
  // carried over would have lost the replayed level.
  hud.seconds(4.0f);
  EXPECT_FALSE(hud.ui().levelLost);
  EXPECT_TRUE(trace.named("lose_shown").empty());
  EXPECT_TRUE(trace.named("timer_expired").empty());
  EXPECT_EQ(hud.run.game().currentLevelIndex(), 1);
}

TEST(UIManagerTest, WinScreenOfLevelTwelveNamesIt) {
  FlowWorld run({.levelScenes = 2});
  // Saved before launch(), so the run starts at level 12. Only two scenes exist, so the text must
  // come from the level number and not from the scene.
  run.store().setInt("levelIndex", 12);
  run.launch();
  run.ui().ShowWinPanel();
  run.step();
  EXPECT_EQ(
      run.world().find("HUDCanvas")->findDescendant("LevelText")->getComponent<platform::Label>()->text(),
      "Level 12");
  EXPECT_FALSE(run.world()
                   .find("HUDCanvas")
                   ->findDescendant("PromoName")
                   ->getComponent<platform::Label>()
                   ->text()
                   .empty());
}

TEST(UIManagerTest, ASecondUIManagerRemovesItself) {
  FlowWorld run({.levelScenes = 1});
  run.launch();
  platform::LogCapture log;
  UIManager* first = &run.ui();
  run.world().createObject("UIManager2").addComponent<UIManager>();
  // The second manager gets a frame to start and remove itself; the shared instance must still be
  // the first one, and the attempt must be logged.
  run.step();
  EXPECT_EQ(UIManager::instance.get(), first);
  EXPECT_TRUE(log.has(LogItem::SecondUIManager));
}

}  // namespace
