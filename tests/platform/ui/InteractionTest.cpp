// What a finger reaches: hit order, "over UI", opacity groups, buttons, sliders, toggles, script presses.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/runtime/Log.h"
#include "platform/ui/OpacityGroup.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(UiHit, TopMostRaycastTargetWinsAndOverUiFollowsIt) {
  UiFixture f;
  // The popup canvas is built first; its sort order still puts it on top.
  Canvas& popup = makeCanvas(f.world, "PopupCanvas", CanvasDef{.sortOrder = 5});
  // With the centre anchor and a scale of 1 this covers x 440..640 and y 1460..1660, while
  // UnderPopup covers x 340..740 around the same centre. The probe 150 to the right, at x 690,
  // therefore misses the popup and reaches the panel below it.
  makeImage(f.world, "Popup", popup.object(), rectAt({0, 600}, {200, 200}));
  Canvas& hud = makeCanvas(f.world, "Hud");
  // Measured from the screen centre, Left spans x -250..50, LeftChild -125..-75 and Over -50..250.
  // So -200 meets Left alone, -100 meets the child on top of its parent, and 0 lies in both Left
  // and Over, where the later sibling wins.
  Image& left = makeImage(f.world, "Left", hud.object(), rectAt({-100, 0}, {300, 300}));
  makeImage(f.world, "LeftChild", left.object(), rectAt({0, 0}, {50, 50}));
  makeImage(f.world, "Over", hud.object(), rectAt({100, 0}, {300, 300}));  // later sibling, overlaps Left
  makeImage(f.world, "UnderPopup", hud.object(), rectAt({0, 600}, {400, 400}));
  makeLabel(f.world, "Label", hud.object(), rectAt({0, -400}, {400, 100}), LabelDef{.text = "score"});
  Image& ghostPanel = makeImage(f.world, "GhostPanel", hud.object(), rectAt({0, -700}, {400, 100}));
  // With blocksRaycasts off the panel is still active and drawn, yet the probe at its centre must
  // find nothing.
  ghostPanel.object().addComponent<OpacityGroup>(OpacityGroupDef{.blocksRaycasts = false});
  Image& hidden = makeImage(f.world, "Hidden", hud.object(), rectAt({0, -550}, {100, 100}));
  hidden.object().setActive(false);
  Image& invisible = makeImage(f.world, "Invisible", hud.object(), rectAt({300, -550}, {100, 100}));
  invisible.setAlpha(0.0f);  // a clear hit area still takes touches

  const glm::vec2 c(540, 960);
  const struct {
    glm::vec2 at;
    const char* hit;
  } cases[] = {
      {c + glm::vec2(-200, 0), "Left"},
      {c + glm::vec2(-100, 0), "LeftChild"},
      {c + glm::vec2(0, 0), "Over"},
      {c + glm::vec2(0, 600), "Popup"},
      {c + glm::vec2(150, 600), "UnderPopup"},
      {c + glm::vec2(0, -400), ""},  // labels let touches pass
      {c + glm::vec2(0, -700), ""},
      {c + glm::vec2(0, -550), ""},
      {c + glm::vec2(300, -550), "Invisible"},
      {{5, 5}, ""},
  };
  // An empty name in the table means no hit, which matches hitName returning an empty string for a
  // negative raycast index. The second check ties isOverUi to the same answer: it must be true
  // exactly where a name is expected.
  for (const auto& k : cases) {
    EXPECT_EQ(f.hitName(k.at), k.hit) << k.at.x << "," << k.at.y;
    EXPECT_EQ(f.world.input().isOverUi(k.at), *k.hit != '\0') << k.at.x << "," << k.at.y;
  }
  // A disabled canvas takes nothing.
  popup.setEnabled(false);
  // The point that gave Popup in the table now falls through to the panel behind it. No frame is
  // stepped in between, so the query itself has to notice the disabled canvas.
  EXPECT_EQ(f.hitName(c + glm::vec2(0, 600)), "UnderPopup");
}

// Two nested groups sit above one button, and the outer one is then changed step by step without
// being reset. Each later check therefore builds on the settings left by the earlier ones.
TEST(UiHit, OpacityGroupsMultiplyAlphaAndGateInteraction) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  RectTransform& panel = makeElement(f.world, "Panel", canvas.object(), rectAt({0, 0}, {800, 800}));
  OpacityGroup& outer = panel.object().addComponent<OpacityGroup>(OpacityGroupDef{.alpha = 0.5f});
  RectTransform& inner = makeElement(f.world, "Inner", panel.object(), rectAt({0, 0}, {600, 600}));
  OpacityGroup& innerGroup = inner.object().addComponent<OpacityGroup>(OpacityGroupDef{.alpha = 0.5f});
  Button& button = makeButton(f.world, "Play", inner.object(), rectAt({0, 0}, {200, 100}),
                              ImageDef{.colour = {1, 0, 0, 0.8f}});
  int clicks = 0;
  button.onClick().addListener([&] { ++clicks; });

  const UiDrawList& list = f.ui.drawList();
  // Panel and Inner are bare rects with no graphic and the button has no label, so its background
  // is the single quad. Its alpha is 0.8 * 0.5 * 0.5 = 0.2.
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_NEAR(list.quads[0].colour.a, 0.8f * 0.5f * 0.5f, 1e-5f);

  // Ignoring parents drops the outer factor but keeps the group's own, giving 0.8 * 0.5 = 0.4. The
  // flag is put back so that the outer group matters again in the steps below.
  innerGroup.setIgnoreParentGroups(true);
  EXPECT_NEAR(f.ui.drawList().quads[0].colour.a, 0.8f * 0.5f, 1e-5f);
  innerGroup.setIgnoreParentGroups(false);

  outer.setAlpha(0.0f);  // hidden, but still there for touches unless told otherwise
  // At zero alpha the quad is left out of the draw list altogether, not emitted as a transparent
  // one. Hit testing must not depend on that list, since the tap that follows still clicks.
  EXPECT_TRUE(f.ui.drawList().quads.empty());
  f.tap({540, 960});
  EXPECT_EQ(clicks, 1);

  outer.setInteractable(false);  // blocks the touch, ignores it
  f.tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(f.world.input().isOverUi({540, 960}));
  // The button's own flag was never touched; the answer comes from the group above it.
  EXPECT_FALSE(button.isInteractable());

  outer.setBlocksRaycasts(false);
  EXPECT_FALSE(f.world.input().isOverUi({540, 960}));
  outer.setEnabled(false);  // a disabled group has no effect at all
  EXPECT_TRUE(button.isInteractable());
  // The outer group still holds alpha 0, not interactable and not blocking, but none of these
  // count while it is disabled. What remains is the inner group's half: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(f.ui.drawList().quads[0].colour.a, 0.8f * 0.5f, 1e-5f);
}

// Counts the three events of one button. The listeners hold a pointer to this object, so it must
// stay at the same address for as long as the button can fire.
struct ButtonLog {
  int clicks = 0, downs = 0, ups = 0;
  void bind(Button& b) {
    b.onClick().addListener([this] { ++clicks; });
    b.onDown().addListener([this] { ++downs; });
    b.onUp().addListener([this] { ++ups; });
  }
};

TEST(UiButton, ClickNeedsPressAndReleaseOnTheSameButton) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  Button& a =
      makeButton(f.world, "A", canvas.object(), rectAt({-200, 0}, {200, 100}), {}, LabelDef{.text = "A"});
  Button& b = makeButton(f.world, "B", canvas.object(), rectAt({200, 0}, {200, 100}));
  ButtonLog la, lb;
  la.bind(a);
  lb.bind(b);
  // The buttons are centred 200 to either side of the screen centre (540, 960), so these are their
  // exact middles.
  const glm::vec2 pa(340, 960), pb(740, 960);

  f.press(pa);  // on the label: the press goes to the button under it
  EXPECT_EQ(la.downs, 1);
  EXPECT_TRUE(a.pressed());
  EXPECT_EQ(a.targetGraphic()->tint(), a.colours().pressed);
  EXPECT_EQ(f.ui.pressedObject(), &a.object());
  f.release(pa);
  EXPECT_EQ(la.clicks, 1);
  EXPECT_EQ(la.ups, 1);
  EXPECT_EQ(a.targetGraphic()->tint(), a.colours().normal);

  // The press stays with A for its whole life: leaving A gives it an up without a click, and B
  // gets no event at all, not even an up for the finger lifted over it.
  f.press(pa);  // slide off to B: A is released, nobody is clicked
  f.move(pb);
  f.release(pb);
  EXPECT_EQ(la.clicks, 1);
  EXPECT_EQ(la.ups, 2);
  EXPECT_EQ(lb.clicks + lb.downs + lb.ups, 0);

  // Both buttons span y 910..1010, so a press at y 300 starts on empty canvas and the release on B
  // has no press to complete.
  f.press({540, 300});  // pressed on nothing, released on B
  f.release(pb);
  EXPECT_EQ(lb.clicks, 0);

  f.press(pb);  // a cancelled touch releases without a click
  f.touch(TouchPhase::Canceled, pb);
  EXPECT_EQ(lb.downs, 1);
  EXPECT_EQ(lb.ups, 1);
  EXPECT_EQ(lb.clicks, 0);

  // Touches are pushed directly here because the fixture's helpers use finger 0 and step a frame
  // for every phase, while this case needs two fingers down in the same frame. Finger 1 lifts over
  // B first and must not click it; finger 0 then completes A's second click.
  f.world.input().pushTouch(0, TouchPhase::Began, pa);  // a second finger does not steal the press
  f.world.input().pushTouch(1, TouchPhase::Began, pb);
  f.frame();
  f.world.input().pushTouch(1, TouchPhase::Ended, pb);
  f.frame();
  f.release(pa);
  EXPECT_EQ(la.clicks, 2);
  EXPECT_EQ(lb.clicks, 0);
}

TEST(UiButton, NotInteractableIgnoresTouchesButStillBlocksThem) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  Button& b = makeButton(f.world, "Buy", canvas.object(), rectAt({0, 0}, {200, 100}));
  ButtonLog log;
  log.bind(b);
  b.setInteractable(false);
  // A frame is stepped before the tint is read, so the check does not rely on the setter
  // recolouring the graphic at once.
  f.frame();
  EXPECT_EQ(b.targetGraphic()->tint(), b.colours().disabled);
  f.tap({540, 960});
  EXPECT_EQ(log.clicks + log.downs + log.ups, 0);
  EXPECT_TRUE(f.world.input().isOverUi({540, 960}));

  b.setInteractable(true);
  f.tap({540, 960});
  EXPECT_EQ(log.clicks, 1);

  // A component of the game on the button's object hears the same press.
  struct Listener : Component {
    PRECINCT_COMPONENT(Listener)
   public:
    int down = 0, up = 0, click = 0;
    void onPointerDown(const PointerEvent&) override { ++down; }
    void onPointerUp(const PointerEvent&) override { ++up; }
    void onPointerClick(const PointerEvent&) override { ++click; }
  };
  // Added after the earlier taps, so its counters cover just the one tap below.
  Listener& l = b.object().addComponent<Listener>();
  f.tap({540, 960});
  EXPECT_EQ(l.down + l.up + l.click, 3);
}

// The table runs in order on one slider, so each row starts from the value the row before it left.
// Change is judged after clamping: 2.0 becomes 1.0 and fires, then 1.5 also clamps to 1.0 and
// stays silent.
TEST(UiSlider, ValueChangedFiresOnlyOnChange) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  Slider& s = makeSlider(f.world, "Volume", canvas.object(), rectAt({0, 0}, {800, 60}), {}, {}, {});
  std::vector<float> seen;
  s.onValueChanged().addListener([&](float v) { seen.push_back(v); });

  const struct {
    float set;
    float value;
    bool fires;
  } cases[] = {{0.5f, 0.5f, true},  {0.5f, 0.5f, false}, {2.0f, 1.0f, true},
               {1.5f, 1.0f, false}, {-1.0f, 0.0f, true}, {0.0f, 0.0f, false}};
  for (const auto& c : cases) {
    const size_t before = seen.size();
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.value);
    EXPECT_EQ(seen.size() - before, c.fires ? 1u : 0u) << "set " << c.set;
  }
  s.setValueWithoutNotify(0.3f);
  // Three of the six rows fired, and the silent set adds nothing to them. The fill must still
  // follow, which shows in its right anchor being equal to the value.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NEAR(s.fillRect()->anchorMax().x, 0.3f, 1e-6f);

  // A finger sets it: the slider spans x 140..940 on screen.
  seen.clear();
  // The value is the finger's share of the width: (340 - 140) / 800 = 0.25, and for x 740 it is
  // 600 / 800 = 0.75. The height of the finger does not enter into it.
  f.press({340, 960});
  EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
  f.move({740, 970});
  EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
  f.move({740, 990});   // same x: no new value, no event
  f.move({2000, 990});  // past the end: clamped
  f.release({2000, 990});
  // The three events are 0.25, 0.75 and the clamped 1.0. The vertical move adds none, and neither
  // does the release at the place of the last move.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  EXPECT_NEAR(s.fillRect()->rect().width(), 800.0f, 1e-3f);

  s.setDraggable(false);  // a progress bar: touches do not move it
  f.tap({340, 960});
  EXPECT_FLOAT_EQ(s.value(), 1.0f);

  s.object().setActive(false);  // hidden: no events from touches, code still sets it
  f.tap({340, 960});
  s.setValue(0.1f);
  // The fourth event comes from setValue(0.1f); the taps on the locked slider and on the hidden
  // one added nothing.
  EXPECT_EQ(seen.size(), 4u);
}

TEST(UiToggle, ClickFlipsAndShowsTheCheck) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  Toggle& t = makeToggle(f.world, "Sound", canvas.object(), rectAt({0, 0}, {120, 60}), true, {}, {});
  std::vector<bool> seen;
  t.onValueChanged().addListener([&](bool on) { seen.push_back(on); });
  f.tap({540, 960});
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(t.checkGraphic()->enabled());
  f.tap({540, 960});
  EXPECT_TRUE(t.checkGraphic()->enabled());
  // The toggle began on, so the two taps reported false and then true. This silent change must
  // leave that record as it is.
  t.setIsOnWithoutNotify(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(UiPress, ResolverFindsTheCentreOfActiveVisibleElements) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  Button& play = makeButton(f.world, "Play", canvas.object(), rectAt({100, -200}, {300, 100}));
  // Scaling works about the pivot, which is the middle here, so the centre stays at (540 + 100,
  // 960 - 200) = (640, 760) although the button doubles in size.
  play.object().transform().setLocalScale({2, 2, 1});
  int clicks = 0;
  play.onClick().addListener([&] { ++clicks; });
  Button& closed = makeButton(f.world, "Close", canvas.object(), rectAt({0, 0}, {100, 100}));
  closed.object().setActive(false);
  Button& faded = makeButton(f.world, "Faded", canvas.object(), rectAt({0, 300}, {100, 100}));
  faded.object().addComponent<OpacityGroup>(OpacityGroupDef{.alpha = 0.0f});
  makeButton(f.world, "Away", canvas.object(), rectAt({5000, 0}, {100, 100}));

  const std::optional<glm::vec2> at = f.world.input().resolvePress("Play");
  ASSERT_TRUE(at.has_value());
  EXPECT_NEAR(at->x, 640.0f, 1e-3f);
  EXPECT_NEAR(at->y, 760.0f, 1e-3f);
  // One name for each reason to fail: inactive, faded to zero alpha by a group, centred at x 5540
  // beyond the 1080 wide screen, and not present at all.
  for (const char* name : {"Close", "Faded", "Away", "Nobody"}) {
    EXPECT_FALSE(f.world.input().resolvePress(name).has_value()) << name;
  }
  EXPECT_EQ(findUiElement(f.world, "Play"), play.object().getComponent<RectTransform>());
  EXPECT_EQ(findUiElement(f.world, "Close"), nullptr);

  f.tap(*at);  // what a script press does
  EXPECT_EQ(clicks, 1);

  LogCapture logs;  // a covered element still resolves, with a warning
  // A later sibling larger than the screen, so it lies over the button's centre and would take the
  // touch itself.
  makeImage(f.world, "Sheet", canvas.object(), rectAt({0, 0}, {2000, 3000}));
  EXPECT_TRUE(f.world.input().resolvePress("Play").has_value());
  EXPECT_FALSE(logs.lines().empty());
}

TEST(UiEvent, ListenersChangedDuringInvoke) {
  Event<int> e;
  std::vector<int> calls;
  // Declared before the listener so that the lambda can capture it by reference; it holds the real
  // id by the time invoke runs.
  int selfId = 0;
  selfId = e.addListener([&](int v) {
    calls.push_back(v);
    // The lambda goes on using its captures after removing itself, so the event must keep a
    // running listener alive until it returns.
    e.removeListener(selfId);                                // a one-shot listener
    e.addListener([&](int w) { calls.push_back(w * 10); });  // waits for the next invoke
  });
  e.addListener([&](int v) { calls.push_back(-v); });
  e.invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1, -1}));
  e.invoke(2);
  // The second invoke reaches the lasting listener first (-2) and then the one added during the
  // first invoke (2 * 10 = 20). The one-shot is gone, which leaves two listeners.
  EXPECT_EQ(calls, (std::vector<int>{1, -1, -2, 20}));
  EXPECT_EQ(e.listenerCount(), 2);
  e.removeAllListeners();
  e.invoke(3);
  EXPECT_EQ(calls.size(), 4u);
}

}  // namespace

namespace {

TEST(UiHit, QueriesInsideAFrameReadThatFramesLayoutAndQueriesBetweenFramesSeeChanges) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  Image& panel = makeImage(f.world, "Panel", canvas.object(), rectAt({0, 0}, {400, 400}));
  struct Asker : Component {
    PRECINCT_COMPONENT(Asker)
   public:
    int overUi = 0;
    void onUpdate() override {
      // Twenty queries in one update would show up in the layout count if each of them ran a
      // layout of its own.
      for (int i = 0; i < 20; ++i) overUi += world().input().isOverUi({540, 960}) ? 1 : 0;
    }
  };
  Asker& asker = f.world.createObject("Asker").addComponent<Asker>();
  f.frame();
  const long long before = f.ui.layoutCount();
  f.frame();
  EXPECT_EQ(f.ui.layoutCount() - before, 2);  // the frame's own and the after-update one
  // Two frames of twenty queries, all of which must find the panel.
  EXPECT_EQ(asker.overUi, 40);
  panel.object().setActive(false);
  // No frame has run since the panel was hidden, so a query between frames may not answer from the
  // last frame's layout.
  EXPECT_FALSE(f.world.input().isOverUi({540, 960}));
}

}  // namespace
