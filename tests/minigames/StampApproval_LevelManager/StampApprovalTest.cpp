// The stamp level in its own scene, played with taps: the stack, one answer per document, marks, lives,
// the win after the last document, the loss, and the data and input it must survive.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/StampApproval_LevelManager/PaperItem.h"
#include "minigames/StampApproval_LevelManager/Stamp.h"
#include "minigames/StampApproval_LevelManager/StampApprovalScene.h"
#include "minigames/StampApproval_LevelManager/StampApproval_LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

// Settings for one run of the stamp level. The defaults give seed 1 and difficulty 1, which means
// two documents; beforeStart can change the level component before its first frame, for example to
// swap its statements.
struct StampDef {
  uint64_t seed = 1;
  int levelNumber = 1;  // stored; with three level scenes in the build 1 plays difficulty 1, 3 plays 2
  std::function<void(StampApproval_LevelManager&)> beforeStart;
};

// Runs the stamp scene with the store and the game manager it reads its difficulty from. The two
// empty scenes registered beside it bring the build to three level scenes, and the difficulty
// worked out from levelNumber depends on that count.
class StampLevel : public leveltest::LevelSession {
 public:
  explicit StampLevel(const StampDef& def = {})
      : LevelSession({.seed = def.seed,
                      .sceneName = "StampApproval",
                      .build = buildStampApprovalScene,
                      .uiSystem = true,
                      .afterUiManager =
                          [levelNumber = def.levelNumber](World& w) {
                            // The game manager's wallet and difficulty, from the stored level number; left
                            // disabled it loads nothing.
                            w.addSystem<StoreSystem>(StoreDef{}).store().setInt("levelIndex", levelNumber);
                            w.createObject("GameManager").addComponent<GameManager>().setEnabled(false);
                            for (int other : {2, 3})
                              w.scenes().registerScene(other, "Other" + std::to_string(other),
                                                       [](World&, Scene&) {});
                          },
                      .beforeFirstFrame = leveltest::onLevel(def.beforeStart)}) {}

  StampApproval_LevelManager& level() { return *world().findComponent<StampApproval_LevelManager>(); }
  // Refers to the document that is current at the moment of the call. A test that needs the same
  // document after its answer must keep the reference, because the level moves on to the next one.
  PaperItem& current() { return *level().currentPaper; }
  Stamp& stamp() { return *level().stamp; }

  // Steps until the current document is up with its fields live (false after `seconds`).
  bool waitForPaper(float seconds = 3.0f) {
    // The time limit becomes a whole number of frames, and the wait ends early on the first frame
    // that accepts an answer. Callers assert the result, since a tap sent without a waiting
    // document would be lost.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (level().awaitingAnswer()) {
        step(2);  // the fields enter the physics world at the next step
        return true;
      }
      step();
    }
    return false;
  }
  // Projects the field's present world position, so the result is good only while the document
  // stays where it is. It does not look at whether the collider is enabled.
  glm::vec2 fieldOnScreen(bool green) {
    PaperItem& paper = current();
    const Object& field = (green ? paper.greenCollider : paper.redCollider)->object();
    return screen(field.transform().position());
  }
  void tapField(bool green) { tap(fieldOnScreen(green)); }
  // The field whose answer is right (or wrong) for the current document.
  void answer(bool right) { tapField((current().targetState == TargetState::Good) == right); }
};

// The cast to int lets the result be compared with plain integer literals without mixing signed
// and unsigned values.
int count(const flowtest::TraceRecorder& trace, const char* event) {
  return static_cast<int>(trace.named(event).size());
}

}  // namespace

TEST(StampApprovalLevel, DifficultyTableAndWrapping) {
  struct Case {
    int difficulty, documents;
  };
  // Values outside 1 to 3 still get a usable count: 0 plays like 1 with two documents, while -1
  // and 9 both get the four documents of difficulty 3.
  for (const Case c : {Case{-1, 4}, Case{0, 2}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{9, 4}})
    EXPECT_EQ(StampApproval_LevelManager::targetStampsFor(c.difficulty), c.documents) << c.difficulty;

  struct Wrap {
    const char* text;
    int length;
    const char* printed;
  };
  // Words are packed greedily and a line may fill the limit exactly. At 10, "a red light" would
  // take 11 characters and breaks, while "means stop" takes 10 and stays whole. Runs of spaces
  // shrink to one, and a word longer than the limit is cut: at 5, twelve letters leave "kl", which
  // still has room for " xy".
  for (const Wrap w :
       {Wrap{"", 10, ""}, Wrap{"short one", 10, "short one"},
        Wrap{"a red light means stop", 10, "a red\nlight\nmeans stop"},
        Wrap{"  spaced   out  ", 20, "spaced out"}, Wrap{"abcdefghijkl xy", 5, "abcde\nfghij\nkl xy"}})
    EXPECT_EQ(wrapStatement(w.text, w.length), w.printed) << w.text;
}

TEST(StampApprovalLevel, StackIsFaceDownTurnedAndStatementsRunOnWrappingFromARandomStart) {
  // Static storage lets the lambda below use the table without capturing it, and keeps the address
  // stored in questionsData valid for as long as each level runs.
  static const QuestionsData two{{{"first", TargetState::Good}, {"second", TargetState::Bad}}};
  std::vector<std::string> firsts;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    StampLevel run({.seed = seed, .levelNumber = 9, .beforeStart = [](StampApproval_LevelManager& level) {
                      level.questionsData = &two;
                    }});
    StampApproval_LevelManager& level = run.level();
    EXPECT_EQ(run.ui().titleText, StampApproval_LevelManager::kTitle);
    EXPECT_TRUE(run.ui().sliderEnabled);
    EXPECT_TRUE(level.isPlaying);
    ASSERT_EQ(level.targetStamps, 4);
    ASSERT_EQ(level.paperItems.size(), 4u);
    // The stack is played from the top down: the last element lies highest and comes first, and
    // the index counts down to 0.
    EXPECT_EQ(level.currentPaperIndex, 3);
    EXPECT_EQ(level.currentPaper.get(), level.paperItems.back().get());
    const glm::vec3 base = level.papersStartPos->transform().position();
    for (size_t i = 0; i < 4; ++i) {
      const PaperItem& paper = *level.paperItems[i];
      const glm::vec3 euler = paper.transform().eulerAngles();
      EXPECT_NEAR(paper.transform().position().y - base.y, 0.002f * static_cast<float>(i), 1e-5f);
      EXPECT_LT(glm::dot(paper.transform().up(), glm::vec3(0, 1, 0)), -0.999f) << "face down";
      // Euler angles can describe the same face-down sheet with a yaw near 0 or near 180, so both
      // are folded into a distance from the straight position. A yaw of 352 becomes -8 and then 8,
      // and a yaw of 172 also becomes 8; the limit is 10 degrees either way.
      const float yaw = std::remainder(euler.y, 360.0f);
      EXPECT_LE(std::abs(std::abs(yaw) > 90.0f ? 180.0f - std::abs(yaw) : yaw), 10.0f + 1e-3f);
      // Consecutive entries: the other statement follows each one.
      const PaperItem& next = *level.paperItems[(i + 1) % 4];
      // Four documents use the two statements twice over, so neighbours must differ. The modulo
      // also compares the last document with the first, which holds because 4 is a multiple of 2.
      EXPECT_NE(paper.questionText->text(), next.questionText->text());
      EXPECT_EQ(paper.targetState == TargetState::Good, paper.questionText->text() == "first");
      EXPECT_FALSE(paper.greenCollider->enabled());
    }
    firsts.push_back(level.paperItems[0]->questionText->text());
  }
  // Within a run the statements simply alternate, so the bottom document reveals where the draw
  // began. Over the eight seeds both starting points have to turn up.
  EXPECT_NE(std::find(firsts.begin(), firsts.end(), "first"), firsts.end());
  EXPECT_NE(std::find(firsts.begin(), firsts.end(), "second"), firsts.end());
}

TEST(StampApprovalLevel, WithoutStatementsTheLevelPassesItselfInsteadOfDividingByZero) {
  static const QuestionsData none{};
  // The cast gives both list elements the same type; with a bare nullptr the type of the braced
  // list could not be deduced. An empty table and a missing one must end the same way.
  for (const QuestionsData* data : {&none, static_cast<const QuestionsData*>(nullptr)}) {
    // The recorder and the log capture have to exist before the level, because the message and the
    // win both occur while the level is being constructed.
    flowtest::TraceRecorder trace;
    LogCapture log;
    StampLevel run(
        {.beforeStart = [data](StampApproval_LevelManager& level) { level.questionsData = data; }});
    EXPECT_TRUE(log.contains(StampApproval_LevelManager::kNoPapersMessage));
    EXPECT_TRUE(run.level().paperItems.empty());
    EXPECT_EQ(count(trace, "win"), 1);
    EXPECT_TRUE(run.ui().winFlowStarted());
    // A tap and three more seconds give the level the chance to report a second win, which must
    // not happen.
    run.tap({540.0f, 900.0f});
    run.stepSeconds(3.0f);
    EXPECT_EQ(count(trace, "win"), 1);
  }
}

TEST(StampApprovalLevel, FieldsGoLiveOnlyOnceTheDocumentLiesInTheMiddleAndTapsBeforeDoNothing) {
  flowtest::TraceRecorder trace;
  StampLevel run;
  const glm::vec2 green = run.fieldOnScreen(true);  // where it will be: the screen centre area
  run.stepSeconds(0.45f);
  EXPECT_FALSE(run.level().awaitingAnswer());
  run.tap(green);
  EXPECT_EQ(count(trace, "stamp_pressed"), 0);
  ASSERT_TRUE(run.waitForPaper());
  const glm::vec3 middle = run.level().papersMiddlePos->transform().position();
  EXPECT_LT(glm::distance(run.current().transform().position(), middle), 1e-4f);
  // The document starts face down, so it has to turn over on its way. A dot product above 0.9999
  // allows a tilt of less than one degree.
  EXPECT_GT(glm::dot(run.current().transform().up(), glm::vec3(0, 1, 0)), 0.9999f) << "square, face up";
  EXPECT_TRUE(run.current().greenCollider->enabled());
  EXPECT_TRUE(run.current().redCollider->enabled());
}

TEST(StampApprovalLevel, OneAnswerPerDocumentWhateverIsTappedBeforeItIsChecked) {
  flowtest::TraceRecorder trace;
  StampLevel run;
  ASSERT_TRUE(run.waitForPaper());
  // Kept from before the answer, because current() refers to the next document once this one is
  // done.
  PaperItem& first = run.current();
  run.answer(true);
  EXPECT_FALSE(first.greenCollider->enabled()) << "fields off at the first tap";
  // A flurry on both fields while the stamp is on its way.
  for (int i = 0; i < 6; ++i) run.answer(i % 2 == 0);
  run.stepSeconds(2.2f);
  EXPECT_EQ(count(trace, "stamp_pressed"), 1);
  EXPECT_EQ(run.level().currentStamps, 1);
  // Two documents start at index 1, so one finished document leaves index 0. Had the flurry
  // counted as a second answer, the index, the stamps, the lives or the money would show it.
  EXPECT_EQ(run.level().currentPaperIndex, 0);
  EXPECT_EQ(run.ui().currentLivesCount, 3);
  EXPECT_FLOAT_EQ(run.ui().sliderValue, 0.5f) << "a share, not an integer quotient";
  EXPECT_EQ(run.ui().money(), StampApproval_LevelManager::kPaperMoney);
  ASSERT_TRUE(run.waitForPaper());
  EXPECT_NE(&run.current(), &first);
  const glm::vec3 pile = run.level().paperEndPos->transform().position();
  EXPECT_LT(glm::distance(first.transform().position(), pile), 1e-4f);
}

TEST(StampApprovalLevel, MarksShowInTheirOwnColourWhenRightAndInTheBadMaterialWhenWrong) {
  struct Case {
    bool right;
    int lives;
  };
  for (const Case c : {Case{true, 3}, Case{false, 2}}) {
    flowtest::TraceRecorder trace;
    StampLevel run;
    ASSERT_TRUE(run.waitForPaper());
    PaperItem& paper = run.current();
    // Right answers are green for Good and red for Bad, and wrong answers are the reverse. For a
    // Bad document answered wrongly, false == false gives true, so the green field is tapped.
    const bool green = (paper.targetState == TargetState::Good) == c.right;
    MeshRenderer& mark = *(green ? paper.stampGreen : paper.stampRed);
    MeshRenderer& other = *(green ? paper.stampRed : paper.stampGreen);
    // Read before the tap, since a wrong answer replaces the material on this renderer and the
    // original could not be compared afterwards.
    const auto ownMaterial = mark.sharedMaterial();
    run.tapField(green);
    run.stepSeconds(0.3f);
    EXPECT_FALSE(mark.enabled()) << "shown when the stamp has landed";
    run.stepSeconds(0.3f);
    EXPECT_TRUE(mark.enabled());
    EXPECT_FALSE(other.enabled());
    EXPECT_EQ(mark.sharedMaterial() == paper.badMat, !c.right);
    if (c.right) {
      EXPECT_EQ(mark.sharedMaterial(), ownMaterial);
    }
    EXPECT_EQ(run.ui().currentLivesCount, c.lives);
    int bad = 0;
    // Other vibrations may be in the trace as well, so only those with the length of the bad one
    // are counted.
    for (const auto& e : trace.named("vibrate"))
      bad += e["ms"] == StampApproval_LevelManager::kBadVibrationMs;
    EXPECT_EQ(bad, c.right ? 0 : 1);
  }
}

TEST(StampApprovalLevel, StampArcsToTheFieldGrowsAndComesBackIgnoringRequestsInFlight) {
  StampLevel run;
  Stamp& stamp = run.stamp();
  const glm::vec3 rest = stamp.transform().position();
  ASSERT_TRUE(run.waitForPaper());
  const glm::vec3 field = run.current().greenCollider->object().transform().position();
  run.tapField(true);
  stamp.MoveTo(rest + glm::vec3(5.0f, 0.0f, 0.0f));  // in flight: ignored
  float highest = -1.0f;
  bool landed = false;
  for (int i = 0; i < 30 && !landed; ++i) {
    // Height is measured from the midpoint between the rest height and the field height, and the
    // greatest value reached on the way is kept for the arc check.
    highest = std::max(highest, stamp.transform().position().y - glm::mix(rest.y, field.y, 0.5f));
    // Landing is tested before stepping, so the loop stops with the stamp still on the field. The
    // scale check below needs that very frame, because the stamp returns to its starting size
    // afterwards. Had the request in flight been accepted, the stamp would have headed elsewhere
    // and landed would stay false.
    landed = glm::distance(stamp.transform().position(), field) < 1e-4f;
    if (!landed) run.step();
  }
  ASSERT_TRUE(landed);
  EXPECT_GT(highest, 0.03f) << "an arc, not a straight line";
  EXPECT_NEAR(stamp.transform().localScale().x, stamp.stampScale.x, 1e-4f);
  run.stepSeconds(1.0f);
  EXPECT_FALSE(stamp.isMoving);
  EXPECT_LT(glm::distance(stamp.transform().position(), rest), 1e-4f);
  EXPECT_EQ(stamp.transform().localScale(), stamp.startScale);
}

TEST(StampApprovalLevel, TapsOverTheInterfaceBelongToIt) {
  flowtest::TraceRecorder trace;
  StampLevel run;
  ASSERT_TRUE(run.waitForPaper());
  // The query claims every screen position for the interface, so a tap that would otherwise hit a
  // live field must leave the document waiting with its answer unused.
  run.world().input().setOverUiQuery([](glm::vec2) { return true; });
  run.answer(true);
  EXPECT_EQ(count(trace, "stamp_pressed"), 0);
  EXPECT_TRUE(run.level().awaitingAnswer());
  run.world().input().setOverUiQuery(nullptr);
  run.answer(true);
  EXPECT_EQ(count(trace, "stamp_pressed"), 1);
}

TEST(StampApprovalLevel, WonOnceAfterTheLastDocumentEvenWithAWrongAnswer) {
  flowtest::TraceRecorder trace;
  StampLevel run;
  // The default difficulty has two documents: the first answer costs one of three lives, the
  // second is right, and the level is still won with two lives left.
  for (bool right : {false, true}) {
    ASSERT_TRUE(run.waitForPaper());
    run.answer(right);
  }
  run.stepSeconds(2.5f);
  EXPECT_EQ(count(trace, "win"), 1);
  EXPECT_EQ(count(trace, "loss"), 0);
  EXPECT_EQ(run.ui().currentLivesCount, 2);
  EXPECT_FALSE(run.level().isPlaying);
  EXPECT_EQ(run.level().currentStamps, 2);
  // Completing a level that is already over, by a direct call, must not record another win.
  run.level().LevelCompleted();
  run.stepSeconds(1.0f);
  EXPECT_EQ(count(trace, "win"), 1);
}

TEST(StampApprovalLevel, ThreeWrongAnswersLoseAndNothingFollowsTheLoss) {
  flowtest::TraceRecorder trace;
  StampLevel run({.levelNumber = 3});  // difficulty 2: three documents
  ASSERT_EQ(GameManager::instance->GetDifficultyLevel(), 2);
  ASSERT_EQ(run.level().targetStamps, 3);
  // The third wrong answer takes the last life on the last document, so the same answer could end
  // the level either way. The loss has to come first and keep the win from following.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(run.waitForPaper()) << i;
    run.answer(false);
  }
  run.stepSeconds(3.0f);
  EXPECT_EQ(count(trace, "loss"), 1);
  EXPECT_EQ(count(trace, "win"), 0);
  EXPECT_TRUE(run.ui().levelLost);
  EXPECT_EQ(run.level().currentStamps, 2) << "the lost document is not counted";
  EXPECT_FALSE(run.level().awaitingAnswer());
}

TEST(StampApprovalLevel, AnAnswerBehindTheChestScreenCountsOnResumeBeforeTheDocumentIsDone) {
  // The last document's answer comes in while paused: it must decide the level once play resumes, not
  // be dropped by a win that got there first.
  struct Case {
    bool lastRight;
    const char* outcome;
  };
  for (const Case c : {Case{false, "loss"}, Case{true, "win"}}) {
    flowtest::TraceRecorder trace;
    StampLevel run({.levelNumber = 3});  // three documents
    // Two wrong answers leave a single life, so the third answer alone decides between the two
    // outcomes.
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(run.waitForPaper());
      run.answer(false);
    }
    ASSERT_TRUE(run.waitForPaper());
    run.answer(c.lastRight);
    // The pause begins while the stamp is still on its way, so its report arrives during the
    // pause. It is held there, and the document stays uncounted at 2 until play resumes.
    run.level().PauseLevelPlaying();
    run.stepSeconds(4.0f);
    EXPECT_EQ(count(trace, "win") + count(trace, "loss"), 0) << c.outcome;
    EXPECT_EQ(run.level().heldReportCount(), 1u);
    EXPECT_EQ(run.level().currentStamps, 2);
    run.level().ResumeLevelPlaying();
    run.stepSeconds(0.5f);
    EXPECT_EQ(count(trace, c.outcome), 1) << c.outcome;
    // The sum shows that the held answer and the finished document together produce one ending,
    // not a loss followed by a win.
    EXPECT_EQ(count(trace, "win") + count(trace, "loss"), 1) << c.outcome;
  }
}
