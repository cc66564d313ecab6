// The simulator's ads as UI objects: what shows when, and the close button as a script presses it.
#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "platform/services/ads/overlay/AdOverlayView.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"

using namespace platform;

namespace {

// The base constructor runs first, so the ad system is already there when the view is installed.
// The UI system is added before the view as well. install can return null, which a test has to
// check before it relies on the view.
struct OverlayWorld : AdTestWorld {
  explicit OverlayWorld(const nlohmann::json& settings) : AdTestWorld(settings) {
    ui = &world.addSystem<UISystem>(world);
    view = AdOverlayView::install(world);
  }
  bool shown(const char* name) const { return world.find(name) != nullptr; }
  std::string text(const char* name) const {
    Object* o = world.find(name);
    Label* l = o ? o->getComponent<Label>() : nullptr;
    return l ? l->text() : "<none>";
  }
  void press(const char* name) {
    std::optional<glm::vec2> p = world.input().resolvePress(name);
    // A fatal assertion leaves only this helper: the calling test goes on after a failed press.
    ASSERT_TRUE(p) << name;
    world.input().pushTouch(0, TouchPhase::Began, *p);
    world.input().pushTouch(0, TouchPhase::Ended, *p);
    frames(3);  // down, up (the click), then the Closed it queued
  }
  // The raycast returns an index into the current layout, negative when nothing is hit. The index
  // is used at once, as a later layout may order its entries differently.
  std::string hitName(glm::vec2 p) {
    const int i = ui->raycast(p);
    return i < 0 ? std::string() : ui->layout()[static_cast<size_t>(i)].object->name();
  }
  UISystem* ui = nullptr;
  AdOverlayView* view = nullptr;
};

TEST(AdOverlayView, RewardedPageCountsDownAndClosesOnItsButton) {
  OverlayWorld t(nlohmann::json{{"ads", {{"simulator", {{"outcome", "interactive"}}}}}});
  ASSERT_NE(t.view, nullptr);
  t.ads->loadRewarded();
  t.seconds(1.0);
  EXPECT_FALSE(t.shown("AdScreen"));
  t.ads->showRewarded();
  t.seconds(1.0);
  EXPECT_TRUE(t.shown("AdScreen"));
  EXPECT_EQ(t.text("AdTitle"), "Advertisement");
  // The rewarded ad lasts 5 seconds by default and 1 has passed.
  EXPECT_EQ(t.text("AdCountdown"), "Reward in 4 s");
  // 5.5 seconds in all, past the end of the ad. In interactive mode the page stays up after the
  // reward and waits for its button.
  t.seconds(4.5);
  EXPECT_EQ(t.text("AdCountdown"), "Reward earned");
  t.press("AdCloseButton");
  EXPECT_EQ(t.whats(), (std::vector<std::string>{"rewarded:loaded", "rewarded:opening", "rewarded:earned",
                                                 "rewarded:closed"}));
  EXPECT_FALSE(t.shown("AdScreen"));
}

TEST(AdOverlayView, PageKeepsTouchesFromTheGameAndAHangingAdIgnoresItsButton) {
  OverlayWorld t(nlohmann::json{{"ads", {{"watchdogSeconds", 20}, {"simulator", {{"outcome", "hang"}}}}}});
  t.ads->loadBanner();
  t.ads->showBanner();
  t.ads->loadInterstitial();
  t.seconds(1.0);
  t.ads->showInterstitial();
  t.frames(2);
  // The middle of the 1080 by 1920 screen; the next point lies within the banner strip.
  EXPECT_EQ(t.hitName({540.0f, 960.0f}), "AdScreen");
  EXPECT_EQ(t.hitName({20.0f, 20.0f}), "AdScreen") << "the page covers the banner";
  // The button still resolves to a position and takes the touch, but a hanging ad does not act on
  // it.
  t.press("AdCloseButton");
  EXPECT_TRUE(t.shown("AdScreen"));
  EXPECT_EQ(t.find("interstitial:closed"), nullptr);
  // Together with the five frames already stepped this passes the 20 second watchdog, which closes
  // the page in the ad's place.
  t.seconds(20.0);
  EXPECT_FALSE(t.shown("AdScreen"));
  EXPECT_NE(t.find("interstitial:closed"), nullptr);
}

TEST(AdOverlayView, BannerStripFollowsLoadShowAndHide) {
  OverlayWorld t(nlohmann::json::object());
  t.ads->loadBanner();
  t.ads->showBanner();
  // The show request came before the fill, so the strip has to wait for the one second default
  // delay.
  t.frames(1);
  EXPECT_FALSE(t.shown("AdBanner"));
  t.seconds(1.0);
  ASSERT_TRUE(t.shown("AdBanner"));
  // The strip claims touches on its own area only; the middle of the screen still belongs to the
  // game.
  EXPECT_TRUE(t.world.input().isOverUi({540.0f, 20.0f}));
  EXPECT_FALSE(t.world.input().isOverUi({540.0f, 960.0f}));
  t.ads->hideBanner();
  t.frames(1);
  EXPECT_FALSE(t.shown("AdBanner"));
}

}  // namespace
