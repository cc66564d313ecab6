/*
 * Builds the calendar as a tree of UI elements and wires it to its manager. makeTile makes one
 * day's card and returns its script. buildDailyRewards creates the manager first, so that the
 * tiles can be pushed into its days and the buttons can refer to it, then adds the canvas, panel,
 * timer row, buttons and particles. The manager's own references to the window are set last; until
 * then its methods skip those parts, because they test each reference before use.
 */
#include "rewards/daily/DailyRewardsWindow.h"

#include <string>

#include "platform/particles/ParticlePresets.h"
#include "platform/render/Icons.h"
#include "platform/render/Palette.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"
#include "ui/effects/CanvasGroupAlphaAnim.h"

using namespace platform;

namespace {

RectTransformDef at(glm::vec2 position, glm::vec2 size) {
  return {.anchoredPosition = position, .sizeDelta = size};
}

LabelDef text(std::string s, float size, glm::vec4 colour, bool bold = false) {
  return {.text = std::move(s), .fontSize = size, .colour = colour, .bold = bold, .wrap = false};
}

// One tile: "Day N" on top, the coin picture with its value until collected, a check badge after.
DailyReward_Day& makeTile(World& world, Object& grid, int day, int value, glm::vec2 position) {
  Image& tile = makeImage(world, "DailyRewardDay" + std::to_string(day), grid, at(position, {270, 340}),
                          {.colour = palette::kCream, .cornerRadius = 36});
  Object& o = tile.object();
  const glm::vec4 header =
      day == DailyRewardsManagerScript::kCalendarDays ? palette::kPurple : palette::kPolice;
  makeImage(world, "Header", o,
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 80}},
            {.colour = header, .cornerRadius = 36, .raycastTarget = false});
  makeLabel(world, "DayLabel", o, at({0, 130}, {260, 70}),
            text("Day " + std::to_string(day), 46, palette::kTextOnColour, true));

  Image& picture = makeImage(world, "Picture", o, at({0, 0}, {130, 130}),
                             {.sprite = uiIcon(Icon::Coin), .raycastTarget = false, .preserveAspect = true});
  // The amount is a child of the picture, so when Collect hides the picture the amount goes with
  // it.
  makeLabel(world, "Value", picture.object(), at({0, -95}, {240, 50}),
            text("+" + std::to_string(value), 44, palette::kText, true));

  // Check and caption share this parent, so the tile script shows or hides both with one
  // setActive.
  Object& badge = makeElement(world, "Collected", o, at({0, -20}, {270, 260})).object();
  makeImage(world, "Check", badge, at({0, 30}, {150, 150}),
            {.sprite = uiIcon(Icon::Check), .raycastTarget = false, .preserveAspect = true});
  makeLabel(world, "ClaimedLabel", badge, at({0, -85}, {260, 60}), text("Claimed", 42, palette::kGrey, true));
  // Starts hidden to match a day not yet collected.
  badge.setActive(false);

  DailyReward_Day& script = o.addComponent<DailyReward_Day>();
  script.UnCollectedImage = &picture;
  script.collectedState = &badge;
  return script;
}

}  // namespace

DailyRewardsManagerScript& buildDailyRewards(World& world, Object& windowHolder, const DailyRewardsDef& def) {
  // The manager sits apart from the holder, which ClosingFade deactivates, so the countdown does
  // not depend on the window being open.
  Object& managerObject = world.createObject("DailyRewardsManagerScript");
  managerObject.markSurviveSceneChange();
  DailyRewardsManagerScript& manager = managerObject.addComponent<DailyRewardsManagerScript>();

  // The holder becomes a canvas of its own so the window draws over the HUD wherever it is parented.
  if (!windowHolder.getComponent<RectTransform>()) windowHolder.addComponent<RectTransform>();
  windowHolder.addComponent<Canvas>(CanvasDef{.sortOrder = def.sortOrder});
  OpacityGroup& group = windowHolder.addComponent<OpacityGroup>();
  windowHolder.addComponent<CanvasGroupAlphaAnim>().timeAll = 0.25f;  // back from the closing fade's 0
  // Translucent and stretched over the holder, so the HUD stays visible but dimmed around the
  // panel.
  Image& backdrop = makeImage(world, "Backdrop", windowHolder, {}, {.colour = palette::hex(0x0B1020, 0.72f)});
  backdrop.rectTransform()->stretch();

  Image& panel = makeImage(world, "Panel", windowHolder, at({0, 0}, {980, 1420}),
                           {.colour = palette::kWhite, .cornerRadius = 60});
  Object& p = panel.object();
  makeImage(world, "TitleBand", p,
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 200}},
            {.colour = palette::kNavy, .cornerRadius = 60, .raycastTarget = false});
  makeLabel(world, "Title", p, at({0, 610}, {900, 110}),
            {.text = "Daily Rewards",
             .fontSize = 88,
             .colour = palette::kYellow,
             .bold = true,
             .wrap = false,
             .outlineColour = palette::kInk,
             .outlineWidth = 4});
  makeLabel(world, "Subtitle", p, at({0, 455}, {900, 70}),
            text("Come back every day for more coins", 42, palette::kText));

  // The six tiles span 870 by 720, which fits inside this area.
  Object& grid = makeElement(world, "Days", p, at({0, 30}, {960, 760})).object();
  for (int i = 0; i < DailyRewardsManagerScript::kCalendarDays; ++i) {
    // Two rows of three: i = 4 is column 1 of the lower row, at (0, -190). Steps of 300 and 380
    // leave gaps of 30 and 40 between tiles of 270 by 340.
    const glm::vec2 position{-300.0f + 300.0f * static_cast<float>(i % 3), i < 3 ? 190.0f : -190.0f};
    DailyReward_Day& tile = makeTile(world, grid, i + 1, def.values[static_cast<size_t>(i)], position);
    // Pushed in day order because the manager looks up day d at days[d - 1]. The same value feeds
    // the tile's label and the payment, so the two agree.
    manager.days.push_back({def.values[static_cast<size_t>(i)], &tile});
  }

  Object& timerRow = makeElement(world, "TimerRow", p, at({0, -460}, {900, 240})).object();
  makeLabel(world, "TimerCaption", timerRow, at({0, 60}, {900, 70}),
            text("Next reward in", 46, palette::kGrey, true));
  // Empty until the first countdown tick writes the time left.
  Label& timer =
      makeLabel(world, "TimerText", timerRow, at({0, -40}, {900, 120}), text("", 100, palette::kNavy, true));
  // This row overlaps the claim button's place, so the manager shows one or the other;
  // PrepareRewardMenu or a claim turns it on.
  timerRow.setActive(false);

  // PrepareRewardMenu replaces the day number in this caption with the stored day.
  Button& claim = makeButton(world, "DailyRewardsClaimButton", p, at({0, -470}, {760, 170}),
                             {.colour = palette::kButton, .cornerRadius = 85},
                             text("Claim Reward Day 1", 60, palette::kTextOnColour, true));
  // The listener keeps a Ref and tests it, so a press after the manager is gone does nothing.
  claim.onClick().addListener([m = Ref<DailyRewardsManagerScript>(&manager)] {
    if (m) m->ClaimRewardButton();
  });

  Button& close = makeButton(world, "DailyRewardsCloseButton", p, at({440, 660}, {130, 130}),
                             {.colour = palette::kRed, .cornerRadius = 65});
  makeImage(world, "Cross", close.object(), at({0, 0}, {80, 80}),
            {.colour = palette::kWhite,
             .sprite = uiIcon(Icon::Cross),
             .raycastTarget = false,
             .preserveAspect = true});
  close.onClick().addListener([m = Ref<DailyRewardsManagerScript>(&manager)] {
    if (m) m->OnCloseButtonPressed();
  });

  Object& burst = makeElement(world, "CollectParticles", p, at({0, -300}, {10, 10})).object();
  ParticleSettings coins = particlePresets::coinBurst(ParticleLayer::Screen);
  // ClaimRewardButton starts the burst; playing on enable would fire it whenever the window opens.
  coins.playOnEnable = false;
  ParticleSystem& particles = burst.addComponent<ParticleSystem>(coins);

  manager.rewardPanelHolder = &windowHolder;
  manager.windowsCG = &group;
  manager.timerText = &timer;
  manager.claimButton = &claim;
  manager.collectParticles = &particles;
  manager.timerRow = &timerRow;
  return manager;
}
