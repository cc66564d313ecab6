// The parade level in its own scene, played with taps: the controller's reactions (praise or faces, the
// quiet win, nothing after the end), the director's plot (the aim clock runs only in play, a tap in time,
// an innocent, an aim left to finish), and three stops winning.
#include <gtest/gtest.h>

#include <memory>

#include "core/EmojiParticles_Manager.h"
#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/StopAssassin_LevelManager/AssassinDirector.h"
#include "minigames/StopAssassin_LevelManager/CrowdPerson.h"
#include "minigames/StopAssassin_LevelManager/StopAssassinScene.h"
#include "minigames/StopAssassin_LevelManager/StopAssassin_LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Label.h"
#include "ui/UIManager.h"
#include "ui/effects/TextEffect.h"

using namespace platform;

namespace {

// Runs the parade scene and finds people through the director, so tests tap whoever currently has
// the needed role instead of relying on fixed positions.
class Parade : public leveltest::LevelSession {
 public:
  explicit Parade(uint64_t seed = 1)
      : LevelSession(
            {.seed = seed, .sceneName = "StopAssassin", .build = buildStopAssassinScene, .uiSystem = true}) {}
  int lives() { return ui().currentLivesCount; }
  StopAssassin_LevelManager& level() { return *world().findComponent<StopAssassin_LevelManager>(); }
  AssassinDirector& director() { return *world().findComponent<AssassinDirector>(); }
  // Steps until someone aims (at most `frames`).
  CrowdPerson* awaitAssassin(int frames = 300) {
    // Returns at once if someone is already aiming, and null if nobody does within the limit, so
    // callers assert the result before using it.
    for (int i = 0; i < frames && !director().assassin(); ++i) step();
    return director().assassin();
  }
  CrowdPerson& watcher() {
    for (auto& p : director().crowd) {
      if (p->state() == CrowdState::Watching) return *p;
    }
    // With nobody watching, the first person in the crowd is returned whatever their state, so the
    // result is an innocent only while someone is watching.
    return *director().crowd.front();
  }
  void tap(const CrowdPerson& person) {
    const Transform& t = person.transform();
    // Aims at the middle of the body by going up along the person's own axis, scaled with them, so
    // a tilted or resized person is still hit. The qualified call is needed because this overload
    // hides the base class tap.
    LevelSession::tap(screen(t.position() + t.up() * stopassassinscene::kBodyCentreY * t.lossyScale().y));
  }
};

bool anyPlaying(const std::vector<Ref<ParticleSystem>>& systems) {
  for (const auto& s : systems) {
    if (s && s->isPlaying()) return true;
  }
  return false;
}

void stopAll(const std::vector<Ref<ParticleSystem>>& systems) {
  for (const auto& s : systems) {
    if (s) s->stop();
  }
}

}  // namespace

TEST(StopAssassinLevel, PlaysAtOnceAndAGoodActionPraisesOrShowsFacesNeverBoth) {
  Parade parade;
  ASSERT_EQ(parade.level().state(), LevelState::Playing);
  EmojiParticles_Manager& faces = *EmojiParticles_Manager::instance;
  Label& praise = *TextEffect::instance->effectText;
  int praised = 0;
  int smiled = 0;
  for (int i = 0; i < 40; ++i) {
    // Both signals are cleared before each call, so what is read afterwards comes from this call
    // and not from an earlier one.
    praise.setText("");
    stopAll(faces.goodEmojiParticles);
    parade.level().OnLevelAction(true);
    const bool p = !praise.text().empty();
    const bool s = anyPlaying(faces.goodEmojiParticles);
    // Comparing the two flags for inequality demands exactly one of them: both together fail, and
    // so does neither.
    EXPECT_NE(p, s) << "call " << i;
    praised += p ? 1 : 0;
    smiled += s ? 1 : 0;
  }
  // With one reaction per call the two counts add up to 40, so each must lie between 9 and 31.
  // This leaves room for a random choice but catches one that always goes the same way.
  EXPECT_GT(praised, 8);
  EXPECT_GT(smiled, 8);
}

TEST(StopAssassinLevel, TheWinIsQuietAndNothingCountsAfterTheEnd) {
  for (bool won : {true, false}) {
    Parade parade;
    flowtest::TraceRecorder trace;
    EmojiParticles_Manager& faces = *EmojiParticles_Manager::instance;
    stopAll(faces.goodEmojiParticles);
    if (won) {
      parade.level().LevelCompleted();
      EXPECT_FALSE(anyPlaying(faces.goodEmojiParticles));
      EXPECT_TRUE(parade.level().endParticles->isPlaying());
      EXPECT_TRUE(trace.named("vibrate").empty());
    } else {
      parade.level().lose();
    }
    // Read after the end, so the bad actions that follow are measured against the final number of
    // lives. Both ways of reporting an action are tried, and neither may take a life or vibrate.
    const int lives = parade.lives();
    parade.level().reportAction(false);
    parade.level().OnLevelAction(false);
    parade.step(5);
    EXPECT_EQ(parade.lives(), lives) << won;
    EXPECT_TRUE(trace.named("vibrate").empty()) << won;
  }
}

TEST(StopAssassinDirector, TheAimClockStandsWhileThePlayIsPaused) {
  Parade parade;
  CrowdPerson* assassin = parade.awaitAssassin();
  ASSERT_NE(assassin, nullptr);
  parade.level().PauseLevelPlaying();
  const float k = assassin->aimProgress();
  parade.step(180);  // longer than a whole aim
  EXPECT_EQ(assassin->state(), CrowdState::Aiming);
  // Exact equality is intended: no time at all may be added to the aim during the pause.
  EXPECT_EQ(assassin->aimProgress(), k);
  EXPECT_EQ(parade.lives(), 3);
  parade.level().ResumeLevelPlaying();
  // A whole aim lasts 1.5 s, or 90 frames, so 100 frames finish it however little had passed
  // before the pause.
  parade.step(100);
  EXPECT_EQ(assassin->state(), CrowdState::Fled);
  EXPECT_EQ(parade.lives(), 2);
}

TEST(StopAssassinDirector, ATapInTimeTacklesAnInnocentOrAFinishedAimCostsALife) {
  {
    Parade parade;
    CrowdPerson* assassin = parade.awaitAssassin();
    ASSERT_NE(assassin, nullptr);
    parade.tap(*assassin);
    EXPECT_EQ(assassin->state(), CrowdState::Tackled);
    EXPECT_EQ(parade.director().stopped(), 1);
    EXPECT_EQ(parade.lives(), 3);
    parade.tap(*assassin);  // on the floor already: nothing
    EXPECT_EQ(parade.lives(), 3);
  }
  {
    Parade parade;
    CrowdPerson& innocent = parade.watcher();
    parade.tap(innocent);
    // A mistaken tap costs the life but leaves the person as they were, still part of the watching
    // crowd.
    EXPECT_EQ(innocent.state(), CrowdState::Watching);
    EXPECT_EQ(parade.lives(), 2);
  }
  {
    Parade parade;
    CrowdPerson* assassin = parade.awaitAssassin();
    ASSERT_NE(assassin, nullptr);
    // One frame more than the 90 that make up the aim, so the clock has surely run out.
    parade.step(91);  // 1.5 s of aim
    EXPECT_EQ(assassin->state(), CrowdState::Fled);
    EXPECT_EQ(parade.lives(), 2);
    EXPECT_NE(parade.awaitAssassin(), nullptr);  // the plot goes on: there is always a next one
  }
}

TEST(StopAssassinDirector, ThreeStoppedWinsEvenAfterLivesWereLost) {
  Parade parade;
  // Spends a life first, to show that the win depends on the number stopped and not on a faultless
  // run.
  parade.tap(parade.watcher());
  for (int i = 0; i < 3; ++i) {
    // Each round needs a new person: a tap on someone already tackled does nothing, so the third
    // stop is reached only if the director has let go of the previous one.
    CrowdPerson* assassin = parade.awaitAssassin();
    ASSERT_NE(assassin, nullptr) << i;
    parade.tap(*assassin);
  }
  EXPECT_EQ(parade.level().state(), LevelState::Won);
  EXPECT_EQ(parade.lives(), 2);
}
