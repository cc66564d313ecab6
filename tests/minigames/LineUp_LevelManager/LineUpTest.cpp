// The line-up level in its own scene, played with touches: the evidence board (and its broken assets),
// panning, tapping suspects forward and back, the arrest and its verdict, the countdown, and the drag body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/LineUp_LevelManager/DragingObject.h"
#include "minigames/LineUp_LevelManager/EvidenceBoard.h"
#include "minigames/LineUp_LevelManager/LineUpScene.h"
#include "minigames/LineUp_LevelManager/LineUp_LevelManager.h"
#include "minigames/LineUp_LevelManager/SuspectCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

// The line-up scene with a trace and a fresh canvas. `adjust` can change the built scene before it
// runs, and `start` = false leaves the start panel untouched for tests that only look at the
// board.
class LineUpLevel : public leveltest::LevelSession {
 public:
  explicit LineUpLevel(std::function<void(World&)> adjust = {}, bool start = true)
      : LevelSession({.sceneName = "LineUp",
                      .build =
                          [adjust](World& w, Scene& s) {
                            // The adjustment runs inside the builder, once the scene's objects
                            // exist and before the session steps its first frame, so the board can
                            // be given other data in time.
                            buildLineUpScene(w, s);
                            if (adjust) adjust(w);
                          },
                      .recordTrace = true,
                      .resetCanvas = true,
                      .firstFrames = 3}) {
    if (start) {  // the start panel's tap, on the floor where no suspect stands
      tap({540.0f, 100.0f});
      step(40);
    }
  }

  LineUp_LevelManager& level() { return *world().findComponent<LineUp_LevelManager>(); }
  EvidenceBoard& board() { return *world().findComponent<EvidenceBoard>(); }
  // The first suspect who is, or is not, the one the board has chosen: with 3 chosen,
  // suspect(false) gives the first whose ID is not 3. The board must have chosen already, because
  // the ID is dereferenced unchecked. If nobody matches, the first suspect is returned.
  SuspectCharacter& suspect(bool criminal) {
    for (SuspectCharacter* s : world().findComponents<SuspectCharacter>())
      if ((s->characterID == *board().GetSelectedCharID()) == criminal) return *s;
    return *world().findComponents<SuspectCharacter>().front();
  }
  // The suspect nearest the middle of the view.
  SuspectCharacter& inView() {
    SuspectCharacter* best = nullptr;
    // Only the distance along x counts, and on a tie the earlier suspect stays. The scene must
    // hold at least one suspect.
    for (SuspectCharacter* s : world().findComponents<SuspectCharacter>())
      if (!best || std::abs(s->transform().position().x - camera().transform().position().x) <
                       std::abs(best->transform().position().x - camera().transform().position().x))
        best = s;
    return *best;
  }
  bool arrestShown() { return level().arrestButton->activeSelf(); }

  void tapSuspect(SuspectCharacter& s) {
    // The point is projected with the camera as it stands now, 0.3 above the suspect's origin. For
    // a suspect outside the view it falls off the screen, so callers check `isForward` and swipe
    // before trying again.
    tap(screen(s.transform().position() + glm::vec3(0.0f, 0.3f, 0.0f)));
  }
  // `dx` is pixels per move and each move takes a frame: swipe(8, 60) drags 480 pixels in 62
  // frames, counting the touch's start and end. A positive `dx` takes the camera towards larger x.
  void swipe(float dx, int moves) {
    glm::vec2 at{540.0f, 700.0f};
    touch(TouchPhase::Began, at);
    // `at` is advanced in place, so the finger lifts exactly where the last move left it.
    for (int i = 0; i < moves; ++i) touch(TouchPhase::Moved, at += glm::vec2(dx, 0.0f));
    touch(TouchPhase::Ended, at);
  }
};

// An empty list still gives an asset, one without records, which is a different case from a null
// asset.
EvidenceDataPtr records(std::vector<EvidenceChracterData> r) {
  auto data = std::make_shared<EvidenceData>();
  data->evidenceChracterData = std::move(r);
  return data;
}

// Counts only direct children named after a clue part, so anything else attached to the board is
// ignored.
int cluesOnBoard(EvidenceBoard& board) {
  int n = 0;
  for (Object* child : board.object().children())
    for (const char* kind : lineupscene::kPartNames) n += child->name() == kind ? 1 : 0;
  return n;
}

}  // namespace

// (3, 4, 0) has length 5 and gives (0.6, 0.8, 0). A length of 1e-7 already counts as no move, and
// the finite check catches a division by zero length.
TEST(LineUp, NormalisingTheFingerDirectionGivesZeroForNoMove) {
  struct Case {
    glm::vec3 in, out;
  } cases[] = {{{3, 4, 0}, {0.6f, 0.8f, 0}},
               {{-2, 0, 0}, {-1, 0, 0}},
               {{0, 0, 0}, {0, 0, 0}},
               {{1e-7f, 0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    const glm::vec3 r = LineUp_LevelManager::normalisedOrZero(c.in);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    EXPECT_NEAR(glm::distance(r, c.out), 0.0f, 1e-5f) << c.in.x;
  }
}

TEST(EvidenceBoard, BuildsTheCluesOfOneRecordAndCopesWithBrokenAssets) {
  using T = EvidenceBasicType;
  using C = EvidenceColor;
  // One clue more than the board shows: the case that uses this list expects four on the board.
  const std::vector<EvidenceDataItem> five = {
      {T::hair, C::red}, {T::hat, C::green}, {T::shirt, C::blue}, {T::shoe, C::pink}, {T::glasses, C::beig}};
  struct Case {
    const char* what;
    EvidenceDataPtr data;
    std::optional<int> id;
    int clues;
  } cases[] = {
      {"one record", records({{{{T::shirt, C::blue}, {T::watch, C::red}}, 3}}), 3, 2},
      {"no clues", records({{{}, 4}}), 4, 0},
      {"more clues than slots", records({{five, 2}}), 2, 4},
      {"no records", records({}), std::nullopt, 0},
      {"no asset", nullptr, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    // The start panel is not tapped, so the frames stepped here are the only time that passes for
    // the board.
    LineUpLevel lineup([&](World& w) { w.findComponent<EvidenceBoard>(true)->evidenceData = c.data; }, false);
    EvidenceBoard& board = lineup.board();
    if (!c.data) {  // waiting a second for an asset that is late: no one chosen yet, and no arrest taken
      EXPECT_FALSE(board.ready());
      EXPECT_FALSE(board.GetSelectedCharID());
    }
    // With the session's three first frames this makes 73, about 1.2 s, which outlasts the board's
    // one-second wait for a missing asset.
    lineup.step(70);
    EXPECT_TRUE(board.ready()) << c.what;
    EXPECT_EQ(board.GetSelectedCharID(), c.id) << c.what;
    EXPECT_EQ(cluesOnBoard(board), c.clues) << c.what;
  }
}

TEST(EvidenceBoard, EverySceneRecordFillsEveryCardAndNamesASuspect) {
  // A record shorter than the board leaves a blank card the player reads as a missing clue.
  LineUpLevel lineup({}, false);
  EvidenceBoard& board = lineup.board();
  std::vector<int> ids;
  // A record naming an ID outside this list would leave the player with nobody right to arrest.
  for (SuspectCharacter* s : lineup.world().findComponents<SuspectCharacter>()) ids.push_back(s->characterID);
  ASSERT_TRUE(board.evidenceData);
  for (const EvidenceChracterData& record : board.evidenceData->evidenceChracterData) {
    EXPECT_EQ(record.evidenceDataItems.size(), board.itemsPositions.size()) << record.characterID;
    EXPECT_NE(std::find(ids.begin(), ids.end(), record.characterID), ids.end()) << record.characterID;
  }
  // The loop above checks the size of every record; this checks that the one record chosen for
  // this run really fills the board.
  lineup.step(70);
  EXPECT_EQ(cluesOnBoard(board), static_cast<int>(board.itemsPositions.size()));
}

TEST(EvidenceBoard, CluesTakeTheirColourExceptAWatchAndTheIdWaitsForTheBoard) {
  using T = EvidenceBasicType;
  using C = EvidenceColor;
  LineUpLevel lineup(
      [](World& w) {
        w.findComponent<EvidenceBoard>(true)->evidenceData =
            records({{{{T::shirt, C::blue}, {T::watch, C::red}}, 3}});
      },
      false);
  EvidenceBoard& board = lineup.board();
  for (Object* child : board.object().children()) {
    std::vector<MeshRenderer*> parts;
    child->getComponentsInChildren<MeshRenderer>(parts);
    if (child->name() == "Shirt") {
      // Compares pointers: each part must use the board's own material object, not merely one of
      // the same colour.
      for (MeshRenderer* r : parts) EXPECT_EQ(r->sharedMaterial(), board.blueMat);
    } else if (child->name() == "Watch") {
      for (MeshRenderer* r : parts)
        EXPECT_NE(r->sharedMaterial(), board.redMat) << "a watch keeps its own look";
    }
  }
  // Each case points at the board's material field. The last one casts 42 to a colour to show that
  // an unknown value falls back to black.
  struct ColourCase {
    EvidenceColor colour;
    const std::shared_ptr<Material>* material;
  } colours[] = {{C::red, &board.redMat},
                 {C::lightBlue, &board.lightblueMat},
                 {C::beig, &board.beigMat},
                 {C::black, &board.blackMat},
                 {static_cast<EvidenceColor>(42), &board.blackMat}};
  for (const ColourCase& c : colours) EXPECT_EQ(board.GetItemColorMat(c.colour), *c.material);
}

TEST(LineUp, SwipesPanWithinTheRangeAndNeverPickASuspect) {
  LineUpLevel lineup;
  lineup.swipe(8.0f, 60);  // a second of dragging right: more than the range allows
  EXPECT_NEAR(lineup.camera().transform().localPosition().x, lineup.level().camXRange.y, 1e-4f);
  // This swipe starts from the upper end and has to cross the whole range, hence 90 moves, or 720
  // pixels, against 480 before.
  lineup.swipe(-8.0f, 90);
  EXPECT_NEAR(lineup.camera().transform().localPosition().x, lineup.level().camXRange.x, 1e-4f);
  // A swipe that ends over a suspect does not pick him.
  SuspectCharacter& s = lineup.inView();
  const glm::vec2 on = lineup.screen(s.transform().position() + glm::vec3(0, 0.3f, 0));
  // The finger starts 30 pixels to the side and moves onto the suspect, so the touch ends over him
  // but has travelled too far to be a tap.
  lineup.touch(TouchPhase::Began, on + glm::vec2(30.0f, 0.0f));
  lineup.touch(TouchPhase::Moved, on);
  lineup.touch(TouchPhase::Ended, on);
  // Long enough for a step forward to finish, so a pick that shows up late would be noticed too.
  lineup.step(40);
  EXPECT_FALSE(s.isForward);
  EXPECT_FALSE(lineup.arrestShown());
}

TEST(LineUp, ATapStepsASuspectForwardCentresOnHimAndShowsTheButtonTheNextTouchSendsHimBack) {
  LineUpLevel lineup;
  lineup.swipe(8.0f, 60);
  SuspectCharacter& s = lineup.suspect(true);
  // Bring him into view if he stands off it, then tap.
  const glm::vec3 home = s.transform().localPosition();
  lineup.tapSuspect(s);
  if (!s.isForward) {
    // Swipes towards the side he stands on, since a positive swipe raises the camera's x.
    lineup.swipe(s.transform().position().x > lineup.camera().transform().position().x ? 8.0f : -8.0f, 60);
    lineup.tapSuspect(s);
  }
  ASSERT_TRUE(s.isForward);
  EXPECT_FALSE(lineup.arrestShown()) << "not before the camera has centred";
  // 35 frames are about 0.58 s, a little more than the 30 frames of the step.
  lineup.step(35);  // the half-second step
  EXPECT_NEAR(s.transform().localPosition().z, home.z + SuspectCharacter::kStep, 1e-5f);
  // Centring may take the camera outside `camXRange`, which limits only the swipes.
  EXPECT_NEAR(lineup.camera().transform().position().x, s.transform().position().x, 1e-4f)
      << "past the range";
  EXPECT_TRUE(lineup.arrestShown());

  lineup.tapSuspect(s);  // him again: back on the touch's start, forward on its end
  EXPECT_FALSE(lineup.arrestShown());
  lineup.step(40);
  EXPECT_TRUE(s.isForward);
  EXPECT_NEAR(s.transform().localPosition().z, home.z + SuspectCharacter::kStep, 1e-5f) << "no drift";
  // One vibration for each step so far: forward, back and forward again.
  EXPECT_EQ(lineup.vibrations(SuspectCharacter::kStepMs), 3);

  lineup.touch(TouchPhase::Began, {540.0f, 100.0f});  // any touch away from the UI sends him back
  lineup.touch(TouchPhase::Ended, {540.0f, 100.0f});
  lineup.step(40);
  EXPECT_FALSE(s.isForward);
  EXPECT_NEAR(s.transform().localPosition().z, home.z, 1e-5f);
}

TEST(LineUp, TheArrestDecidesAtOnceAndTheVerdictFollowsThreeQuartersOfASecondLater) {
  for (bool right : {true, false}) {
    LineUpLevel lineup;
    // For the wrong arrest the suspect nearest the middle is preferred, as he is likely to be
    // tappable at once. If he happens to be the chosen one, the first other suspect is taken.
    SuspectCharacter& s = right ? lineup.suspect(true)
                          : lineup.inView().characterID == *lineup.board().GetSelectedCharID()
                              ? lineup.suspect(false)
                              : lineup.inView();
    lineup.tapSuspect(s);
    if (!s.isForward) {
      lineup.swipe(s.transform().position().x > lineup.camera().transform().position().x ? 8.0f : -8.0f, 60);
      lineup.tapSuspect(s);
    }
    lineup.step(20);
    ASSERT_TRUE(lineup.arrestShown());
    lineup.level().ArrestButton();
    EXPECT_FALSE(lineup.level().isPlaying);
    EXPECT_FALSE(lineup.arrestShown());
    EXPECT_FALSE(lineup.ui().timerRunning()) << "the countdown cannot overtake the verdict";
    // The two waits bracket the verdict, due after 45 frames: nothing may be traced at 40, and
    // exactly one outcome must be there at 50.
    lineup.step(40);
    EXPECT_TRUE(lineup.trace().named("win").empty() && lineup.trace().named("loss").empty());
    lineup.step(10);
    EXPECT_EQ(lineup.trace().named(right ? "win" : "loss").size(), 1u) << right;
    EXPECT_EQ(lineup.trace().named(right ? "loss" : "win").size(), 0u) << right;
    if (right)
      EXPECT_FLOAT_EQ(lineup.ui().sliderValue, 1.0f);
    else
      EXPECT_EQ(lineup.vibrations(LineUp_LevelManager::kLoseMs), 1);
    lineup.level().ArrestButton();  // a second press changes nothing
    // Longer than the verdict's 45 frames, so a second verdict set off by the extra press would
    // have arrived by now.
    lineup.step(60);
    EXPECT_EQ(lineup.trace().named("win").size() + lineup.trace().named("loss").size(), 1u);
  }
}

TEST(LineUp, AnArrestWithNoSuspectForwardIsIgnoredAndTheCountdownLoses) {
  LineUpLevel lineup;
  lineup.level().ArrestButton();
  EXPECT_TRUE(lineup.level().isPlaying);
  // The whole countdown in frames, plus half a second of slack for the loss to be traced.
  lineup.step(static_cast<int>(LineUp_LevelManager::kSeconds * 60.0f) + 30);
  EXPECT_EQ(lineup.trace().named("loss").size(), 1u);
  EXPECT_TRUE(lineup.trace().named("win").empty());
}

TEST(LineUp, ALossDuringTheVerdictWaitIsNeverFollowedByAWin) {
  LineUpLevel lineup;
  // The right suspect is needed here: his arrest leaves a win pending, which the loss must then
  // cancel.
  SuspectCharacter& s = lineup.suspect(true);
  lineup.tapSuspect(s);
  if (!s.isForward) {
    lineup.swipe(s.transform().position().x > lineup.camera().transform().position().x ? 8.0f : -8.0f, 60);
    lineup.tapSuspect(s);
  }
  lineup.step(20);
  lineup.level().ArrestButton();
  lineup.level().lose();  // the lose flow got there first
  // Outlasts the 45 frames of the verdict wait, so a win still pending would have fired.
  lineup.step(60);
  EXPECT_EQ(lineup.trace().named("loss").size(), 1u);
  EXPECT_TRUE(lineup.trace().named("win").empty());
}

TEST(DragingObject, FollowsThePointerOnItsPlaneWhilePlayingKinematicWhileHeld) {
  LineUpLevel lineup;
  World& world = lineup.world();
  Object& box = world.createObject("Crate");
  // z = -1 is the plane the drag has to keep to; the check after the first move relies on it.
  box.transform().setPosition({0.0f, 0.5f, -1.0f});
  box.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
  Rigidbody& body = box.addComponent<Rigidbody>();
  DragingObject& drag = box.addComponent<DragingObject>();
  lineup.step();
  const glm::vec2 at = lineup.screen(box.transform().position());
  lineup.touch(TouchPhase::Began, at);
  EXPECT_TRUE(drag.isDraging);
  EXPECT_TRUE(body.isKinematic());
  // The finger moves only sideways, so x must grow while z stays. The bound of 0.05 proves
  // movement without fixing how far 100 pixels reach.
  lineup.touch(TouchPhase::Moved, at + glm::vec2(100.0f, 0.0f));
  EXPECT_GT(box.transform().position().x, 0.05f);
  EXPECT_NEAR(box.transform().position().z, -1.0f, 1e-3f);
  lineup.level().PauseLevelPlaying();
  // Read after the pause with the finger still down, so the next move, 200 pixels further, must
  // leave the crate exactly here.
  const glm::vec3 paused = box.transform().position();
  lineup.touch(TouchPhase::Moved, at + glm::vec2(300.0f, 0.0f));
  EXPECT_EQ(box.transform().position(), paused);
  // Letting go must work during the pause as well, or the body would stay kinematic.
  lineup.touch(TouchPhase::Ended, at);
  EXPECT_FALSE(drag.isDraging);
  EXPECT_FALSE(body.isKinematic());
}
