// The security check's rules on a small hand-built queue: the difficulty table, queue passes that never
// overlap (two finds close together), travellers with nothing hidden, bad start places, the win with an
// empty queue, a found item's flight, and the detector.
#include <gtest/gtest.h>

#include <functional>

#include "core/FlowTestSupport.h"
#include "minigames/SecurityCheck_LevelManager/DragableDetector.h"
#include "minigames/SecurityCheck_LevelManager/SecuirityCheckItem.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheckCharacter.h"
#include "minigames/SecurityCheck_LevelManager/SecurityCheck_LevelManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

// The length of one simulated frame. seconds() turns time into frames with its own factor of 60,
// so the two numbers have to change together.
constexpr float kFrame = 1.0f / 60.0f;

// Six stand points along x (index 5 the gate at x = 5), an exit of two points, and travellers with the
// given numbers of items, listed back to front, standing at the given indices.
class Checkpoint {
 public:
  // The two lists run in parallel: entry t gives traveller t's item count and stand index, the
  // last entry being the front of the queue. The level is added before its points and travellers
  // exist and is filled in afterwards, so nothing may step the world until the closing step().
  Checkpoint(std::vector<int> items, std::vector<int> indices, int target = 3) {
    log::setStderrEnabled(false);
    world_.addSystem<PhysicsSystem>();
    world_.addSystem<Haptics>(world_);
    world_.createObject("UIManager").addComponent<UIManager>();
    Object& cam = world_.createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({5.0f, 1.0f, -6.0f});
    cam.addComponent<Camera>();
    level_ = &world_.createObject("Level").addComponent<SecurityCheck_LevelManager>();
    level_->targetItems = target;
    // Bit 8 matches the layer given to each item below; a mask and a layer that disagree would
    // leave the items outside the level's target layer.
    level_->targetLayer = 1u << 8;
    for (int i = 0; i < 6; ++i) level_->points1.emplace_back(&point("Stand", {static_cast<float>(i), 0, 0}));
    for (int i = 0; i < 2; ++i) level_->points2.emplace_back(&point("Exit", {6.0f + i, 0, 2.0f}));
    Object& collect = point("Collect", {0, 2, 0});
    for (size_t t = 0; t < items.size(); ++t) {
      Object& o = world_.createObject("Traveller");
      // Stand point i lies at x = i, so the index doubles as the position. An index outside 0 to 5
      // puts the traveller beyond the row, which the bad-start test relies on.
      o.transform().setPosition({static_cast<float>(indices[t]), 0, 0});
      SecurityCheckCharacter& c = o.addComponent<SecurityCheckCharacter>();
      c.currentPointIndex = indices[t];
      for (int k = 0; k < items[t]; ++k) {
        Object& item = world_.createObject("Item", &o);
        item.setLayer(8);
        // Items stack 0.3 apart with colliders 0.25 high, at y = 0.5, then 0.8, so neighbours keep
        // a gap of 0.05 and do not overlap.
        item.transform().setLocalPosition({0, 0.5f + 0.3f * k, 0});
        item.addComponent<BoxCollider>().setSize(glm::vec3(0.25f));
        SecuirityCheckItem& it = item.addComponent<SecuirityCheckItem>();
        it.meshRender = &item.addComponent<MeshRenderer>(Mesh::create(meshgen::cube(glm::vec3(0.2f))),
                                                         Material::create());
        // Starts at 1 so that the drop to 0 when the item is found can be observed.
        it.meshRender->material().setFloat(SecuirityCheckItem::kStencilRef, 1.0f);
        it.collectPos = &collect;
        // Hidden until its traveller reaches the gate; the tests read activeSelf() as the sign
        // that a traveller is being checked.
        item.setActive(false);
        c.secuirityCheckItems.emplace_back(&it);
      }
      level_->securityCheckCharacters.emplace_back(&c);
      travellers.push_back(&c);
    }
    // One frame with everything in place. The tests read the results of the level's set-up, such
    // as the queue order and corrected start indices, straight after construction and before
    // StartLevelPlaying().
    step();
  }

  World& world() { return world_; }
  SecurityCheck_LevelManager& level() { return *level_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number, such as
  // 47.99999 for 0.8 s, still gives 48 frames rather than 47.
  void seconds(float s) { step(static_cast<int>(s * 60.0f + 0.5f)); }
  // Counts travellers in the order they were passed to the constructor, not in the level's queue
  // order, and still works once the level has dropped them from its queue.
  SecuirityCheckItem& item(size_t traveller, size_t k) {
    return *travellers[traveller]->secuirityCheckItems[k];
  }

  std::vector<SecurityCheckCharacter*> travellers;
  // Declared before world_, so it is constructed first and destroyed last: the recorder exists for
  // the whole life of the world.
  flowtest::TraceRecorder trace;

 private:
  Object& point(const char* name, glm::vec3 p) {
    Object& o = world_.createObject(name);
    o.transform().setPosition(p);
    return o;
  }
  World world_;
  SecurityCheck_LevelManager* level_ = nullptr;
};

}  // namespace

// Difficulties 0 and 1 ask for two items, 2 asks for three, and 3 upwards for four.
TEST(SecurityCheck, ItemsToFindFollowTheDifficulty) {
  const int expected[] = {2, 2, 3, 4, 4, 4};
  for (int d = 0; d < 6; ++d)
    EXPECT_EQ(SecurityCheck_LevelManager::DetectDiffucltyLevel(d), expected[d]) << d;
  // A value below the table gets the same four as the high end, not the easiest setting.
  EXPECT_EQ(SecurityCheck_LevelManager::DetectDiffucltyLevel(-1), 4);
}

// Three passes take place: the start moves indices 2, 3, 4 to 3, 4, 5, and each of the two finds
// sends one traveller out. The last in line therefore goes 2, 3, 4, 5 and ends at the gate.
TEST(SecurityCheck, TwoFindsInOnePassSendOutTwoTravellersOneAfterTheOther) {
  Checkpoint gate({2, 2, 2}, {2, 3, 4});
  // The shuffled queue, back to front.
  SecurityCheckCharacter* third = gate.level().securityCheckCharacters[0].get();
  SecurityCheckCharacter* second = gate.level().securityCheckCharacters[1].get();
  SecurityCheckCharacter* front = gate.level().securityCheckCharacters[2].get();
  gate.level().StartLevelPlaying();
  // Long enough for the opening pass to finish, which brings the front traveller to index 5 and
  // reveals its items.
  gate.seconds(1.5f);
  ASSERT_EQ(front->currentPointIndex, 5);
  ASSERT_TRUE(front->secuirityCheckItems[0]->object().activeSelf());
  front->secuirityCheckItems[0]->TouchPressed();
  // Three frames are only 0.05 s, so the pass begun by the first find is still running and the
  // second find has to wait its turn.
  gate.step(3);
  front->secuirityCheckItems[1]->TouchPressed();  // while the first pass still walks the queue
  EXPECT_EQ(gate.level().advancesWaiting(), 1);
  gate.seconds(3.0f);
  EXPECT_EQ(gate.level().currentItems, 2);
  EXPECT_FLOAT_EQ(UIManager::instance->sliderValue, 2.0f / 3.0f);
  // The front traveller and then the second left, each once; the third stands at the gate.
  ASSERT_EQ(gate.level().securityCheckCharacters.size(), 1u);
  EXPECT_EQ(gate.level().securityCheckCharacters.front().get(), third);
  EXPECT_EQ(third->currentPointIndex, 5);
  // Only a lower bound, because this traveller has gone past the gate towards the exit.
  EXPECT_GE(second->currentPointIndex, 5);
  EXPECT_TRUE(third->secuirityCheckItems.front()->object().activeSelf());
}

// No item is touched here, so the queue can only shrink because the empty-handed traveller leaves
// the gate by itself.
TEST(SecurityCheck, ATravellerWithNothingHiddenIsWavedThrough) {
  Checkpoint gate({1, 0}, {3, 4});
  // After the shuffle, the traveller with nothing hidden goes to the front.
  auto& queue = gate.level().securityCheckCharacters;
  // Either traveller may have been shuffled into slot 1, the front. When it is the one with an
  // item, both the slots and the stand indices are swapped, so slot 0 keeps index 3 and slot 1
  // keeps index 4.
  if (queue[1]->carriesHiddenItems()) {
    std::swap(queue[0], queue[1]);
    std::swap(queue[0]->currentPointIndex, queue[1]->currentPointIndex);
  }
  SecurityCheckCharacter* back = queue[0].get();
  gate.level().StartLevelPlaying();
  // Covers two passes: 3 and 4 become 4 and 5, then the front traveller leaves and the other steps
  // from 4 to 5.
  gate.seconds(2.5f);
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.front().get(), back);
  EXPECT_EQ(back->currentPointIndex, 5);
  EXPECT_TRUE(back->secuirityCheckItems.front()->object().activeSelf());
}

// Valid indices are 0 to 5, so 9 and -2 miss on either side. Both travellers are put at 0 before
// play starts, share that place, and move together to 1 in the opening pass.
TEST(SecurityCheck, BadStartPlacesStartAtTheBackInsteadOfWalkingOffTheStandPoints) {
  Checkpoint gate({1, 1}, {9, -2});
  for (SecurityCheckCharacter* t : gate.travellers) EXPECT_EQ(t->currentPointIndex, 0);
  gate.level().StartLevelPlaying();
  gate.seconds(1.0f);
  for (SecurityCheckCharacter* t : gate.travellers) EXPECT_EQ(t->currentPointIndex, 1);
}

TEST(SecurityCheck, TheLastFindWinsOnceEvenWithTheQueueEmptiedAndNothingCountsAfter) {
  Checkpoint gate({2}, {4}, 1);
  gate.level().StartLevelPlaying();
  gate.seconds(1.0f);
  // Only the level's list is emptied; gate.item() still reaches the items through the fixture's
  // own list.
  gate.level().securityCheckCharacters.clear();  // every traveller already gone
  gate.item(0, 0).TouchPressed();
  // Checked without stepping a frame, so the win has to be reported within the touch itself.
  EXPECT_EQ(gate.trace.named("win").size(), 1u);
  EXPECT_FLOAT_EQ(UIManager::instance->sliderValue, 1.0f);
  // The second item has not been found yet, so it is the finished level, not the item's own done
  // flag, that must keep the count at 1.
  gate.item(0, 1).TouchPressed();
  gate.seconds(1.0f);
  EXPECT_EQ(gate.level().currentItems, 1);
  EXPECT_EQ(gate.trace.named("win").size(), 1u);
}

// The done flag and the stencil change within the touch, while leaving the traveller is checked a
// frame later.
TEST(SecuirityCheckItem, AFoundItemShowsPlainlyLeavesItsTravellerAndLandsOnTheCollectSpotOnce) {
  Checkpoint gate({1}, {4});
  gate.level().StartLevelPlaying();
  gate.seconds(1.0f);
  SecuirityCheckItem& item = gate.item(0, 0);
  item.TouchPressed();
  EXPECT_TRUE(item.done);
  EXPECT_FLOAT_EQ(item.meshRender->material().getFloat(SecuirityCheckItem::kStencilRef, 1.0f), 0.0f);
  gate.step();
  EXPECT_EQ(item.object().parent(), nullptr);
  // Brackets the flight time: about 0.77 s after the touch the item is still on its way, and by
  // about 1.57 s it has landed.
  gate.seconds(0.75f);
  EXPECT_GT(glm::distance(item.transform().position(), item.collectPos->transform().position()), 0.05f);
  gate.seconds(0.8f);
  EXPECT_LT(glm::distance(item.transform().position(), item.collectPos->transform().position()), 1e-4f);
  item.TouchPressed();
  EXPECT_EQ(gate.level().currentItems, 1);
}

// StartLevelPlaying() is never called, so the drag has to work before play.
TEST(DragableDetector, FollowsInXWithYClampedBeforePlayToAndGlidesHome) {
  Checkpoint gate({1}, {0});
  World& world = gate.world();
  Object& detector = world.createObject("Detector");
  detector.setLayer(9);
  detector.transform().setPosition({5.0f, 0.0f, -1.0f});
  detector.addComponent<BoxCollider>().setSize({0.6f, 0.6f, 0.2f});
  DragableDetector& tool = detector.addComponent<DragableDetector>();
  // The mask names layer 9, the detector's own layer, which is separate from the items' layer 8.
  tool.Connect(1u << 9);
  gate.step();
  Camera& camera = *Camera::main(world);
  const glm::vec3 home = detector.transform().position();
  // Projecting the detector's position through the camera puts the touch on it whatever the screen
  // size.
  const glm::vec2 at = glm::vec2(camera.worldToScreenPoint(home));
  world.input().pushTouch(0, TouchPhase::Began, at);
  gate.step();
  // The 400 pixels upwards are meant to overshoot, so y must stop exactly at yClamp.y while x
  // follows the finger.
  world.input().pushTouch(0, TouchPhase::Moved, at + glm::vec2(120.0f, 400.0f));
  gate.step();
  EXPECT_GT(detector.transform().position().x, home.x + 0.1f);
  EXPECT_FLOAT_EQ(detector.transform().position().y, tool.yClamp.y);
  world.input().pushTouch(0, TouchPhase::Ended, at);
  // The glide home has 14 frames, about 0.23 s, to finish.
  gate.step(14);
  EXPECT_LT(glm::distance(detector.transform().position(), home), 1e-4f);
}
