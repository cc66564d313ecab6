/*
 * Creates the HUD's objects in code and hands pointers to them to the UI manager and the panel
 * components. Small helpers fill in rect, label and image definitions; the button, pill and bar
 * helpers turn these into objects, and one builder per screen puts them together. buildHud checks
 * the canvas, then runs the builders in an order that also sets the order of the manager's
 * leaveButtons list. Click listeners look up UIManager::instance or a captured Ref at the moment
 * of the press and do nothing if the target is gone. Screens that appear later are built complete
 * and then set inactive.
 */
#include "ui/HudBuilder.h"

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"
#include "ui/HudIcons.h"
#include "ui/PromoClips.h"
#include "ui/SecondChancePanel.h"
#include "ui/SettingsButton.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"
#include "ui/effects/UIShaker.h"
#include "ui/effects/UI_FlashEffect.h"

using namespace platform;
namespace pal = platform::palette;

namespace {

// Layout helpers in 1080x1920 canvas units.
RectTransformDef at(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
  // Both anchors sit on one point, so size is the real size and pos runs from that point to the
  // pivot. With kTopRight, pos {-40, -48}, size {330, 104} and pivot {1, 1}, the element ends 40
  // units from the parent's right edge and starts 48 below its top.
  return {
      .anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .anchoredPosition = pos, .sizeDelta = size};
}
// Stretches over the parent, less the margin on each side: full(14) in a 96 x 96 slot leaves 68 x
// 68. A negative margin reaches beyond the parent.
RectTransformDef full(float margin = 0.0f) {
  return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-2 * margin, -2 * margin}};
}
// Anchors are fractions of the parent with y growing upwards, so an offset from a top anchor needs
// a negative y to move down into the parent.
constexpr glm::vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f}, kCentre{0.5f, 0.5f},
    kBottom{0.5f, 0.0f}, kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f};

// The outline grows with the font, at 7% of its size: 60 gives 4.2. Text on pale cards passes
// false to go without one.
LabelDef text(const std::string& s, float size, glm::vec4 colour = pal::kTextOnColour, bool outline = true) {
  LabelDef d{.text = s, .fontSize = size, .colour = colour, .bold = true};
  if (outline) {
    d.outlineColour = pal::shade(pal::kNavy, 0.8f);
    d.outlineWidth = size * 0.07f;
  }
  return d;
}

// With raycast left on, the panel takes presses that would otherwise reach what lies behind it;
// decorations pass false.
ImageDef panel(glm::vec4 colour, float radius, bool raycast = true) {
  return {.colour = colour, .cornerRadius = radius, .raycastTarget = raycast};
}

// Never a raycast target, so an icon on a button does not take the press from it.
ImageDef icon(Icon i, glm::vec4 colour = pal::kWhite) {
  return {.colour = colour, .sprite = uiIcon(i), .raycastTarget = false, .preserveAspect = true};
}

// A chunky casual button: a darker lip under a bright face. The named object carries the Button (so
// scripts press it by name); the face shows the pressed tint.
struct Chunky {
  // Both refer to components that live in the world; copying a Chunky copies no widget.
  Button& button;
  Image& face;
};
// The lip is the press target and carries the Button; the face is not a raycast target, so it
// can't intercept the press. An empty label makes no label object, which leaves the face free for
// an icon.
Chunky chunkyButton(World& world, const std::string& name, Object& parent, const RectTransformDef& rect,
                    glm::vec4 colour, const std::string& label, float fontSize, float radius = 48.0f) {
  Image& lip = makeImage(world, name, parent, rect, panel(pal::shade(colour, 0.72f), radius));
  Button& button = lip.object().addComponent<Button>();
  // The face is 12 units shorter than the lip and moved up by 6, so their tops meet and a 12-unit
  // strip of lip shows below. On a button 120 high the face is 108 high.
  RectTransformDef faceRect{
      .anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, 6}, .sizeDelta = {0, -12}};
  Image& face = makeImage(world, "Face", lip.object(), faceRect, panel(colour, radius, false));
  button.setTargetGraphic(&face);
  button.setColours({.normal = glm::vec4(1.0f),
                     .pressed = {0.85f, 0.85f, 0.85f, 1.0f},
                     .disabled = {0.75f, 0.75f, 0.75f, 0.85f}});
  if (!label.empty()) makeLabel(world, "Label", face.object(), full(8), text(label, fontSize));
  return {button, face};
}

// A round button whose face shows one of the HUD pictograms.
Chunky roundIconButton(World& world, const std::string& name, Object& parent, const RectTransformDef& rect,
                       glm::vec4 colour, const UiSprite& picture) {
  // A radius of half the width makes a circle only if the rect is square and point-anchored, since
  // sizeDelta.x is the width only then.
  Chunky b = chunkyButton(world, name, parent, rect, colour, "", 0.0f, rect.sizeDelta.x * 0.5f);
  // The sprite's name selects the pictogram, and the icon reads it again whenever it draws.
  // Setting another sprite on the face is therefore enough to change the picture.
  b.face.setSprite(picture);
  // The button colour goes in as the icon's face colour, so details such as the gear's hole look
  // cut through to the button. The inset is 12% of the width, about 12.5 units at 104.
  makeHudIcon(world, "Icon", b.face, pal::kWhite, colour, rect.sizeDelta.x * 0.12f);
  return b;
}

// A dark rounded pill with an icon on the left and a bold number.
Label& counterPill(World& world, const std::string& name, Object& parent, const RectTransformDef& rect,
                   const ImageDef& badge, const std::string& badgeText) {
  // The name is a prefix here: "Coins" yields CoinsPill, CoinsIcon and CoinsText, and the returned
  // label is the last of these.
  Image& pill = makeImage(world, name + "Pill", parent, rect, panel(pal::hex(0x1D3557, 0.82f), 48.0f, false));
  // Hung 6 units out over the pill's left end; at 112 high it also overlaps a 104-high pill by 4
  // above and below.
  Image& mark =
      makeImage(world, name + "Icon", pill.object(), at({0, 0.5f}, {-6, 0}, {112, 112}, {0, 0.5f}), badge);
  if (!badgeText.empty()) makeLabel(world, "Mark", mark.object(), full(), text(badgeText, 60));
  // The label spans the whole pill, so the number is centred on the pill and not on the space
  // beside the badge.
  return makeLabel(world, name + "Text", pill.object(), full(), [] {
    LabelDef d = text("0", 58);
    d.alignment = LabelAlign::Center;
    return d;
  }());
}

// For display only: it can't be dragged and neither part takes presses. It starts empty, so a bar
// that should start full needs its value set afterwards.
Slider& bar(World& world, const std::string& name, Object& parent, const RectTransformDef& rect,
            glm::vec4 back, glm::vec4 fill, float radius) {
  return makeSlider(world, name, parent, rect, {.value = 0.0f, .draggable = false},
                    panel(back, radius, false), panel(fill, radius, false));
}

// The dimming sheet is also a raycast target over the whole screen, which keeps presses off the
// HUD behind it. Callers create it first, so the card and buttons added later lie in front.
void dim(World& world, Object& parent, float alpha) {
  makeImage(world, "Dim", parent, full(), panel(pal::hex(0x14142B, alpha), 0.0f, true));
}

// ---- the pieces ----

void buildTopBar(World& world, Object& hud, UIManager& ui) {
  // The objects are named Score, but this pill is the money counter with the "$" badge.
  Label& money = counterPill(world, "Score", hud, at(kTopLeft, {40, -48}, {330, 104}, {0, 1}),
                             panel(pal::kGreen, 30.0f, false), "$");
  ui.scoreText = &money;
  Label& coins =
      counterPill(world, "Coins", hud, at(kTopRight, {-40, -48}, {330, 104}, {1, 1}), icon(Icon::Coin), "");
  ui.coinsText = &coins;

  Image& badge = makeImage(world, "LevelBadge", hud, at(kTop, {0, -36}, {280, 128}, {0.5f, 1}),
                           panel(pal::kPolice, 40.0f, false));
  // A translucent white strip near the top edge gives the badge its gloss.
  makeImage(world, "LevelBadgeShine", badge.object(), at(kTop, {0, -10}, {240, 40}, {0.5f, 1}),
            panel(pal::hex(0xFFFFFF, 0.14f), 20.0f, false));
  makeLabel(world, "LevelCaption", badge.object(), at(kTop, {0, -8}, {260, 40}, {0.5f, 1}),
            text("LEVEL", 32, pal::kYellow, false));
  ui.levelNumberText = &makeLabel(world, "LevelNumberText", badge.object(),
                                  at(kBottom, {0, 8}, {260, 84}, {0.5f, 0}), text("1", 70));

  // Lives: three hearts under the money counter.
  RectTransform& lives = makeElement(world, "LivesPanel", hud, at(kTopLeft, {40, -172}, {330, 100}, {0, 1}));
  ui.livesPanel = &lives.object();
  // Centres fall at 55, 165 and 275 in a panel 330 wide, so hearts 96 wide stand 14 apart. The
  // manager's livesSprites must have room for indices 0 to 2.
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 pos{55.0f + 110.0f * static_cast<float>(i), 0.0f};
    // The empty heart stays in place behind the full one; hiding the full heart uncovers it, so a
    // lost life needs no sprite change.
    makeImage(world, "HeartSlot" + std::to_string(i), lives.object(), at({0, 0.5f}, pos, {96, 96}),
              icon(Icon::HeartEmpty, pal::hex(0xFFFFFF, 0.85f)));
    // Only the full heart is handed over, since the empty one never changes.
    ui.livesSprites[static_cast<size_t>(i)] =
        &makeImage(world, "Heart" + std::to_string(i), lives.object(), at({0, 0.5f}, pos, {96, 96}),
                   icon(Icon::Heart, pal::kHeart));
  }

  // Keys: three slots under the coin counter; a slot lights up when its key is in.
  RectTransform& keys = makeElement(world, "KeysPanel", hud, at(kTopRight, {-40, -172}, {330, 100}, {1, 1}));
  ui.keysPanel = &keys.object();
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 pos{55.0f + 110.0f * static_cast<float>(i), 0.0f};
    // The lit key is a child of its slot, so moving or hiding the slot takes the key along.
    Image& slotBg = makeImage(world, "KeySlot" + std::to_string(i), keys.object(),
                              at({0, 0.5f}, pos, {96, 96}), panel(pal::hex(0x1D3557, 0.55f), 48.0f, false));
    // The faint key is 68 units across and the lit one 80, so the lit key covers it completely
    // once active.
    makeImage(world, "KeyShadow", slotBg.object(), full(14), icon(Icon::Key, pal::hex(0xFFFFFF, 0.22f)));
    Image& key =
        makeImage(world, "Key" + std::to_string(i), slotBg.object(), full(8), icon(Icon::Key, pal::kKey));
    key.object().setActive(false);
    // The slot background is not stored, so switching these images on and off leaves the three
    // slots visible.
    ui.keysImages[static_cast<size_t>(i)] = &key;
  }

  // Progress bar between the level and the next level.
  Slider& progress = bar(world, "ProgressBar", hud, at(kTop, {0, -318}, {640, 48}), pal::hex(0x1D3557, 0.6f),
                         pal::kLime, 24.0f);
  // The caps sit centred on the two ends of the bar: anchor x is 0 for Now and 1 for Next, with no
  // offset. At 92 wide with radius 46 they are full circles.
  for (const char* side : {"Now", "Next"}) {
    // Compared as a std::string because == on two char pointers would compare addresses and not
    // text.
    const bool next = std::string(side) == "Next";
    Image& end = makeImage(world, std::string("Level") + side, progress.object(),
                           at({next ? 1.0f : 0.0f, 0.5f}, {0, 0}, {92, 92}),
                           panel(next ? pal::kOrange : pal::kLime, 46.0f, false));
    Label& number = makeLabel(world, std::string("LevelNumber") + side, end.object(), full(), text("1", 44));
    if (next) ui.levelNumberTextNext = &number;
  }
  progress.object().setActive(false);
  ui.slider = &progress;
  // Levels that set the bar directly still show in the manager's value.
  platform::Ref<UIManager> owner(&ui);
  // The listener holds a Ref and not the plain reference, so a value change that comes after the
  // manager is gone is ignored.
  progress.onValueChanged().addListener([owner](float v) {
    if (UIManager* m = owner.get()) m->sliderValue = v;
  });

  // Countdown bar with a clock face; it swings and turns red near the end.
  Slider& timer = bar(world, "TimerPanel", hud, at(kTop, {0, -404}, {560, 44}), pal::hex(0x14142B, 0.55f),
                      pal::kWhite, 22.0f);
  // bar() starts at 0, but a countdown begins full.
  timer.setValue(1.0f);
  Image& clock = makeImage(world, "TimerClock", timer.object(), at({0, 0.5f}, {-10, 0}, {76, 76}),
                           panel(pal::kWhite, 38.0f, false));
  // A navy disc of 60 on a white one of 76 leaves a white rim 8 units wide.
  makeImage(world, "TimerClockFace", clock.object(), full(8), panel(pal::kNavy, 30.0f, false));
  // Both hands are shifted so that they cross near the centre: this one runs from 4 below it to 20
  // above, the other from 2 left of it to 18 right.
  makeImage(world, "TimerHandUp", clock.object(), at(kCentre, {0, 8}, {8, 24}),
            panel(pal::kWhite, 4.0f, false));
  makeImage(world, "TimerHandSide", clock.object(), at(kCentre, {8, 0}, {20, 8}),
            panel(pal::kWhite, 4.0f, false));
  ui.timerPanel = &timer;
  // The bar's colour lives on the image of the slider's fill object, so that image is what the
  // manager needs to recolour it.
  ui.timerInnerImage = timer.fillRect()->object().getComponent<Image>();
  // Placed on the slider's own object, so the clock, being its child, swings with the bar through
  // 5 degrees either way.
  UIShaker& swing = timer.object().addComponent<UIShaker>();
  swing.duration = 0.4f;
  swing.delay = 0.15f;
  swing.fromAngle = -5.0f;
  swing.toAngle = 5.0f;
  ui.timerShaker = &swing;
  timer.object().setActive(false);
}

void buildSideButtons(World& world, Object& hud, UIManager& ui) {
  // Daily reward: a chest under the hearts that swings while a reward waits.
  Chunky daily = chunkyButton(world, "DailyRewardButton", hud, at(kTopLeft, {40, -300}, {120, 120}, {0, 1}),
                              pal::kPurple, "", 0.0f, 60.0f);
  makeImage(world, "Chest", daily.face.object(), full(16), icon(Icon::Chest));
  // The shaker sits on the button's root object, so lip, face and chest swing as one.
  UIShaker& wobble = daily.button.object().addComponent<UIShaker>();
  wobble.duration = 0.5f;
  wobble.delay = 1.2f;
  wobble.fromAngle = -12.0f;
  wobble.toAngle = 12.0f;
  ui.prizeShakeEffect = &wobble;
  // The manager is looked up at the press and not captured, so a press while no manager exists
  // does nothing.
  daily.button.onClick().addListener([] {
    if (UIManager* m = UIManager::instance.get()) m->OnDailyRewardButtonPressed();
  });

  // Settings: the gear and its fold-out column of switches.
  RectTransform& holder =
      makeElement(world, "SettingsHolder", hud, at(kTopRight, {-40, -300}, {120, 520}, {1, 1}));
  ui.settingsHolder = &holder.object();
  // The column begins 132 below the holder's top, 12 under the 120-high gear, and its 388 units
  // end exactly at the holder's height of 520. Another switch needs both heights raised.
  RectTransform& column =
      makeElement(world, "SettingsPanel", holder.object(), at(kTop, {0, -132}, {120, 388}, {0.5f, 1}));
  // The backing reaches 6 units past the column on each side and takes presses, so a tap between
  // two switches doesn't fall through to whatever is behind.
  makeImage(world, "SettingsBack", column.object(), full(-6), panel(pal::hex(0x1D3557, 0.7f), 60.0f, true));
  // The switches start at 10, 136 and 262 from the top: 104 for the button plus a gap of 22.
  Chunky sound = roundIconButton(world, "SoundToggle", column.object(),
                                 at(kTop, {0, -10}, {104, 104}, {0.5f, 1}), pal::kSky, hudicon::kSoundOn);
  Chunky vibrate =
      roundIconButton(world, "VibrationToggle", column.object(), at(kTop, {0, -136}, {104, 104}, {0.5f, 1}),
                      pal::kPink, hudicon::kVibrateOn);
  Chunky replay = roundIconButton(world, "SettingsReplayButton", column.object(),
                                  at(kTop, {0, -262}, {104, 104}, {0.5f, 1}), pal::kOrange, hudicon::kReplay);
  // Folded away by scale and not by setActive: the column remains active but has no visible size
  // until its scale is raised.
  column.transform().setLocalScale(glm::vec3(0.0f));
  Chunky gear = roundIconButton(world, "SettingsButton", holder.object(),
                                at(kTop, {0, 0}, {120, 120}, {0.5f, 1}), pal::kNavy, hudicon::kGear);

  // The component gets the face images of the buttons and the sprites to put on them; since the
  // pictograms follow the sprite name, swapping sprites redraws the switches.
  SettingsButton& settings = gear.button.object().addComponent<SettingsButton>();
  settings.buttonsHolder = &column.object();
  settings.settingsImage = &gear.face;
  settings.settingsOpen = hudicon::kGearOpen;
  settings.SettingsClose = hudicon::kGear;
  settings.volumeImage = &sound.face;
  settings.volumeOn = hudicon::kSoundOn;
  settings.volumeOff = hudicon::kSoundOff;
  settings.vibrateImage = &vibrate.face;
  settings.vibrateOn = hudicon::kVibrateOn;
  settings.vibrateOff = hudicon::kVibrateOff;
  // The gear and the three switches share this one component, so each listener captures the Ref
  // and checks it before calling.
  Ref<SettingsButton> s(&settings);
  gear.button.onClick().addListener([s] {
    if (SettingsButton* b = s.get()) b->OnSettingsButtonPressed();
  });
  sound.button.onClick().addListener([s] {
    if (SettingsButton* b = s.get()) b->OnSoundButtonPressed();
  });
  vibrate.button.onClick().addListener([s] {
    if (SettingsButton* b = s.get()) b->OnVibrateButtonPressed();
  });
  replay.button.onClick().addListener([s] {
    if (SettingsButton* b = s.get()) b->OnReloadButtonPressed();
  });

  // Change-level arrows at the bottom corners.
  Chunky left = chunkyButton(world, "LeftLevelButton", hud, at(kBottomLeft, {40, 200}, {130, 130}, {0, 0}),
                             pal::kBlue, "", 0.0f, 65.0f);
  Image& leftArrow = makeImage(world, "Arrow", left.face.object(), full(26), icon(Icon::Arrow));
  // The icon points right as drawn, so the left button turns the same picture by 180 degrees.
  leftArrow.transform().setLocalEulerAngles({0, 0, 180});
  Chunky right = chunkyButton(world, "RightLevelButton", hud,
                              at(kBottomRight, {-40, 200}, {130, 130}, {1, 0}), pal::kBlue, "", 0.0f, 65.0f);
  makeImage(world, "Arrow", right.face.object(), full(26), icon(Icon::Arrow));
  left.button.onClick().addListener([] {
    if (UIManager* m = UIManager::instance.get()) m->OnLeftChangeLevelButtonPressed();
  });
  right.button.onClick().addListener([] {
    if (UIManager* m = UIManager::instance.get()) m->OnRightChangeLevelButtonPressed();
  });
  // Buttons that take the player out of the level are gathered in one list; the win and lose
  // screens append theirs. The list is only added to here, so building twice with one manager
  // would enter the buttons of both builds.
  ui.leaveButtons.push_back(&left.button.object());
  ui.leaveButtons.push_back(&right.button.object());
  ui.leaveButtons.push_back(&replay.button.object());
}

void buildStartPanel(World& world, Object& hud, UIManager& ui) {
  RectTransform& start = makeElement(world, "StartPanel", hud, full());
  // The group lets presses through, so a tap on the card or the hint still reaches what is behind
  // the panel.
  OpacityGroup& group = start.object().addComponent<OpacityGroup>(OpacityGroupDef{.blocksRaycasts = false});
  ui.startPanel = &start.object();
  ui.infoCanvasGroup = &group;
  Image& card = makeImage(world, "InfoCard", start.object(), at(kCentre, {0, 250}, {920, 250}),
                          panel(pal::kPanel, 56.0f, false));
  // The card's lower edge is at 125 above the centre and the hint's upper edge at 112, so a taller
  // card soon touches the hint.
  LabelDef title = text("", 62, pal::kText, false);
  // The text is empty here and of unknown length, so it must wrap within the 848 units left by the
  // margin of 36.
  title.wrap = true;
  ui.infoText = &makeLabel(world, "InfoText", card.object(), full(36), title);
  Image& hint = makeImage(world, "TapHint", start.object(), at(kCentre, {0, 70}, {440, 84}),
                          panel(pal::hex(0x1D3557, 0.75f), 42.0f, false));
  makeImage(world, "Hand", hint.object(), at({0, 0.5f}, {52, 0}, {70, 70}), icon(Icon::Hand));
  // Moved 30 right of centre to leave room for the hand at the left end.
  makeLabel(world, "TapText", hint.object(), at(kCentre, {30, 0}, {340, 84}), text("TAP TO PLAY", 40));
  start.object().setActive(false);
}

void buildWinScreen(World& world, Object& hud, UIManager& ui) {
  RectTransform& root = makeElement(world, "WinPanel", hud, full());
  ui.winPanelParent = &root.object();
  dim(world, root.object(), 0.55f);

  // The banner that greets the win before the card fades in.
  RectTransform& banner =
      makeElement(world, "AnimatedText", root.object(), at(kCentre, {0, 300}, {1000, 300}));
  // The step of 2 skips 0, which gives one star at -380 and one at 380 with the text between them.
  for (int i = -1; i <= 1; i += 2)
    makeImage(world, "BannerStar", banner.object(), at(kCentre, {380.0f * i, 40}, {150, 150}),
              icon(Icon::Star, pal::kYellow));
  makeLabel(world, "BannerText", banner.object(), full(), text("WELL DONE!", 120, pal::kYellow));
  ui.animatedText = &banner.object();

  RectTransform& complete = makeElement(world, "LevelComplete", root.object(), full());
  // Starts fully transparent as well as inactive, so activating the card alone doesn't show it;
  // the manager gets the group to raise its alpha.
  OpacityGroup& fade = complete.object().addComponent<OpacityGroup>(OpacityGroupDef{.alpha = 0.0f});
  ui.levelCompleteCanvas = &fade;
  Image& card = makeImage(world, "Card", complete.object(), at(kCentre, {0, 170}, {920, 1080}),
                          panel(pal::kCream, 64.0f, true));
  // Pinned by its top edge 70 units above the card's top, so 70 of its 190 units stick out over
  // the card.
  Image& ribbon = makeImage(world, "Ribbon", card.object(), at(kTop, {0, 70}, {780, 190}, {0.5f, 1}),
                            panel(pal::kGreen, 56.0f, false));
  Label& levelText = makeLabel(world, "LevelText", ribbon.object(), at(kTop, {0, -14}, {760, 96}, {0.5f, 1}),
                               text("Level 1", 76));
  makeLabel(world, "CompleteText", ribbon.object(), at(kBottom, {0, 16}, {760, 64}, {0.5f, 0}),
            text("COMPLETE!", 50, pal::kYellow));
  // The middle star is larger and 30 units higher than its neighbours, which makes an arc.
  const float starSizes[3] = {150, 200, 150};
  const float starX[3] = {-220, 0, 220};
  const float starY[3] = {-250, -220, -250};
  for (int i = 0; i < 3; ++i)
    makeImage(world, "Star" + std::to_string(i), card.object(),
              at(kTop, {starX[i], starY[i]}, {starSizes[i], starSizes[i]}), icon(Icon::Star, pal::kYellow));
  Image& reward = makeImage(world, "RewardPill", card.object(), at(kTop, {0, -420}, {380, 110}),
                            panel(pal::hex(0x1D3557, 0.9f), 55.0f, false));
  makeImage(world, "RewardCoin", reward.object(), at({0, 0.5f}, {50, 0}, {96, 96}), icon(Icon::Coin));
  // Built from the manager's constant, so the label follows when the reward is changed there.
  makeLabel(world, "RewardText", reward.object(), at(kCentre, {40, 0}, {260, 100}),
            text("+" + std::to_string(UIManager::kNextLevelCoins), 64, pal::kCoin));

  // Fortune-wheel progress.
  makeLabel(world, "WheelCaption", card.object(), at(kTop, {0, -512}, {700, 50}),
            text("FORTUNE WHEEL", 34, pal::kGrey, false));
  Slider& wheel = bar(world, "FortuneWheelSlider", card.object(), at(kTop, {0, -562}, {620, 36}),
                      pal::kLightGrey, pal::kPurple, 18.0f);
  // Anchored to the right end of the bar, so the star marks the goal whatever the fill.
  makeImage(world, "WheelStar", wheel.object(), at({1, 0.5f}, {10, 0}, {80, 80}),
            icon(Icon::Star, pal::kGold));
  ui.fortuneWheelSlider = &wheel;

  // The promoted game: its clip, name and a button to its store page.
  Image& promo = makeImage(world, "Promo", card.object(), at(kBottom, {0, 40}, {840, 380}, {0.5f, 0}),
                           panel(pal::kWhite, 44.0f, false));
  Image& screen = makeImage(world, "PromoScreen", promo.object(),
                            at({0, 0.5f}, {30, 0}, {320, 320}, {0, 0.5f}), panel(pal::kSky, 36.0f, false));
  // A star picture inside the clip's frame; PromoScreen gets it together with the player and the
  // backdrop.
  Image& picture = makeImage(world, "PromoPicture", screen.object(), full(50), icon(Icon::Star));
  VideoPlayer& player = screen.object().addComponent<VideoPlayer>();
  PromoScreen& promoScreen = screen.object().addComponent<PromoScreen>();
  promoScreen.player = &player;
  promoScreen.picture = &picture;
  promoScreen.backdrop = &screen;
  makeLabel(world, "PromoCaption", promo.object(), at({1, 1}, {-30, -40}, {440, 50}, {1, 1}),
            text("TRY OUR NEW GAME", 32, pal::kGrey, false));
  // Left empty here; WinPanel gets this label and the promo data, which holds the game names.
  Label& promoName = makeLabel(world, "PromoName", promo.object(),
                               at({1, 1}, {-30, -100}, {440, 110}, {1, 1}), text("", 56, pal::kText, false));
  Chunky play = chunkyButton(world, "CrossPromoButton", promo.object(),
                             at({1, 0}, {-70, 40}, {360, 120}, {1, 0}), pal::kBlue, "PLAY", 52, 50.0f);

  // Sits on the screen's root, as does the animator, because the banner and the card are both
  // children of that root.
  WinPanel& win = root.object().addComponent<WinPanel>();
  win.levelText = &levelText;
  win.promoName = &promoName;
  win.videoPlayer = &player;
  win.crossPromoData = makeCrossPromoData();
  Ref<WinPanel> w(&win);
  play.button.onClick().addListener([w] {
    if (WinPanel* p = w.get()) p->OnCrossPromoButtonPressed();
  });
  auto entrance = std::make_shared<AnimationClip>("LevelComplete");
  // The track finds its target by object name, so "AnimatedText" must match the banner created
  // above. The banner grows from 0.2 to 1.15 by time 0.25, then settles at 1.0 by 0.4.
  entrance->scale("AnimatedText",
                  {{0.0f, glm::vec3(0.2f)}, {0.25f, glm::vec3(1.15f)}, {0.4f, glm::vec3(1.0f)}});
  auto controller = std::make_shared<AnimatorController>("win");
  // Idle has no clip and so moves nothing; LevelComplete plays the entrance once, because looping
  // would make the banner pop again and again.
  controller->addState("Idle", nullptr).addState("LevelComplete", entrance, 1.0f, StateLoop::Once);
  win.animator = &root.object().addComponent<Animator>(controller);

  // A child of the fading group, so it appears with the card. The next button below is a child of
  // the root and is not touched by that fade.
  Chunky twice = chunkyButton(world, "DoubleCoinsButton", complete.object(),
                              at(kBottom, {0, 430}, {700, 150}), pal::kOrange, "", 0.0f, 60.0f);
  // The image is clear and serves only to carry the sprite name that the pictogram reads.
  Image& videoMark = makeImage(world, "VideoMark", twice.face.object(), at({0, 0.5f}, {90, 0}, {100, 100}),
                               panel(pal::kClear, 0.0f, false));
  videoMark.setSprite(hudicon::kVideo);
  makeHudIcon(world, "Icon", videoMark, pal::kWhite, pal::kOrange);
  // Shows the sum of the normal reward and the bonus, not the bonus alone.
  makeLabel(world, "Label", twice.face.object(), at(kCentre, {10, 0}, {330, 130}),
            text("GET " + std::to_string(UIManager::kNextLevelCoins + UIManager::kDoubleCoinsBonus), 60));
  makeImage(world, "Coin", twice.face.object(), at({1, 0.5f}, {-110, 0}, {96, 96}), icon(Icon::Coin));
  ui.doubleCoinsButton = &twice.button.object();
  twice.button.onClick().addListener([] {
    if (UIManager* m = UIManager::instance.get()) m->OnShowVideoToDoubleCoins();
  });

  Chunky next = chunkyButton(world, "NextLevelButton", root.object(), at(kBottom, {0, 230}, {560, 150}),
                             pal::kGreen, "NEXT", 72, 60.0f);
  ui.nextLevelButton = &next.button.object();
  next.button.onClick().addListener([] {
    if (UIManager* m = UIManager::instance.get()) m->OnLoadNextLevel();
  });
  ui.leaveButtons.push_back(&twice.button.object());
  ui.leaveButtons.push_back(&next.button.object());

  // Each is switched off separately, so activating the root shows only the dimming and the banner;
  // the card and both buttons need activating in their own right.
  twice.button.object().setActive(false);
  next.button.object().setActive(false);
  complete.object().setActive(false);
  root.object().setActive(false);
}

void buildLoseScreen(World& world, Object& hud, UIManager& ui) {
  RectTransform& root = makeElement(world, "LosePanel", hud, full());
  ui.losePanel = &root.object();
  dim(world, root.object(), 0.6f);
  Image& card = makeImage(world, "Card", root.object(), at(kCentre, {0, 170}, {900, 1000}),
                          panel(pal::kCream, 64.0f, true));
  Image& ribbon = makeImage(world, "Ribbon", card.object(), at(kTop, {0, 60}, {760, 150}, {0.5f, 1}),
                            panel(pal::kRed, 52.0f, false));
  makeLabel(world, "Title", ribbon.object(), full(10), text("LEVEL FAILED", 70));
  makeImage(world, "SadFace", card.object(), at(kTop, {-290, -190}, {130, 130}), icon(Icon::FaceSad));
  makeLabel(world, "Question", card.object(), at(kTop, {60, -190}, {560, 120}),
            text("SECOND CHANCE?", 60, pal::kText, false));

  RectTransform& second = makeElement(world, "SecondChancePanel", card.object(), full());
  SecondChancePanel& chance = second.object().addComponent<SecondChancePanel>();
  Image& ringBack = makeImage(world, "RingBack", second.object(), at(kTop, {0, -470}, {340, 340}),
                              panel(pal::kLightGrey, 170.0f, false));
  // A radial image, so lowering fillAmount from 1 eats the disc away as a sector. The inner disc,
  // 34 units smaller all round, hides the middle and leaves a ring.
  Image& ring = makeImage(world, "TimeRing", ringBack.object(), full(),
                          {.colour = pal::kOrange,
                           .cornerRadius = 170.0f,
                           .raycastTarget = false,
                           .fillMethod = FillMethod::Radial360,
                           .fillAmount = 1.0f,
                           .fillOrigin = 2});
  Image& inner =
      makeImage(world, "RingInner", ringBack.object(), full(34), panel(pal::kCream, 136.0f, false));
  // The panel component gets the ring and the number, the two parts that show the time left.
  chance.timeImage = &ring;
  chance.secondsText =
      &makeLabel(world, "Seconds", inner.object(), full(), text("7", 130, pal::kText, false));

  Chunky retry = chunkyButton(world, "RetryVideoButton", card.object(), at(kBottom, {0, 70}, {720, 160}),
                              pal::kGreen, "", 0.0f, 60.0f);
  Image& videoMark = makeImage(world, "VideoMark", retry.face.object(), at({0, 0.5f}, {90, 0}, {100, 100}),
                               panel(pal::kClear, 0.0f, false));
  videoMark.setSprite(hudicon::kVideo);
  // Green matches this button's face, so the play triangle looks cut out of the mark.
  makeHudIcon(world, "Icon", videoMark, pal::kWhite, pal::kGreen);
  makeLabel(world, "Label", retry.face.object(), at(kCentre, {50, 0}, {520, 130}), text("SKIP LEVEL", 62));
  retry.button.onClick().addListener([] {
    if (UIManager* m = UIManager::instance.get()) m->OnWatchADToRetryButton();
  });

  // Placed on the root because it lies below the card. Its background has zero alpha but is still
  // a raycast target, so the whole 460 x 110 area reacts and not just the letters.
  Button& noThanks =
      makeButton(world, "NoThanksButton", root.object(), at(kBottom, {0, 250}, {460, 110}),
                 panel(pal::hex(0x000000, 0.0f), 40.0f), text("No thanks", 50, pal::kLightGrey));
  // The second-chance panel gets the button's object as well as its presses, which arrive through
  // the Ref below.
  chance.noThanksButton = &noThanks.object();
  Ref<SecondChancePanel> c(&chance);
  noThanks.onClick().addListener([c] {
    if (SecondChancePanel* p = c.get()) p->OnNoThanksButtonPressed();
  });
  ui.leaveButtons.push_back(&retry.button.object());
  ui.leaveButtons.push_back(&noThanks.object());
  root.object().setActive(false);
}

void buildOverlay(World& world, UIManager& ui) {
  Canvas& overlay = makeCanvas(world, "OverlayCanvas", {.sortOrder = 100});
  // The loading screen and fade must still be there while one scene replaces another, so their
  // canvas outlives the change.
  overlay.object().markSurviveSceneChange();
  Object& top = overlay.object();

  Image& flash = makeImage(world, "FlashEffect", top, full(), panel(pal::kWhite, 0.0f, false));
  // Zero alpha keeps the white sheet invisible at first, and with raycasts off a flash never
  // swallows a press.
  flash.object().addComponent<OpacityGroup>(OpacityGroupDef{.alpha = 0.0f, .blocksRaycasts = false});
  flash.object().addComponent<UI_FlashEffect>();
  flash.object().setActive(false);
  ui.flashEffect = &flash.object();

  // Takes presses, unlike its neighbours here, so nothing behind it can be pressed while it is up.
  Image& loading = makeImage(world, "LoadingPanel", top, full(), panel(pal::kPolice, 0.0f, true));
  makeImage(world, "LoadingBadge", loading.object(), at(kCentre, {0, 160}, {260, 260}),
            icon(Icon::Star, pal::kYellow));
  makeLabel(world, "LoadingTitle", loading.object(), at(kCentre, {0, -40}, {1000, 160}),
            text("PRECINCT", 130));
  makeLabel(world, "LoadingText", loading.object(), at(kCentre, {0, -170}, {800, 80}),
            text("Loading...", 54, pal::kSky, false));
  loading.object().setActive(false);
  ui.loadingPanel = &loading.object();

  Image& notice = makeImage(world, "NoVideoNotice", top, at(kCentre, {0, -200}, {860, 150}),
                            panel(pal::hex(0x14142B, 0.92f), 75.0f, false));
  makeLabel(world, "Text", notice.object(), full(20), text("No video available right now", 50));
  notice.object().setActive(false);
  ui.noAdText = &notice.object();

  // Created last on this canvas so that it also covers the loading screen and the notice. It
  // starts as black with zero alpha.
  Image& fade = makeImage(world, "LoadingFade", top, full(), panel(pal::hex(0x000000, 0.0f), 0.0f, false));
  fade.object().setActive(false);
  ui.loadingFade = &fade;

  // Created empty and passed to the manager; the order of -1 puts it behind the overlay's 100.
  Canvas& effects = makeCanvas(world, "VisualEffects", {.sortOrder = -1});
  effects.object().markSurviveSceneChange();
  ui.visualEffects = &effects;
}

}  // namespace

void buildHud(World& world, Object& hudCanvas, UIManager& ui) {
  // Checked before anything is created, so on failure neither the world nor the manager's pointers
  // have changed.
  if (!hudCanvas.getComponent<Canvas>()) {
    log::error("The HUD root " + hudCanvas.name() + " has no canvas: HUD not built");
    return;
  }
  // The win and lose screens come after the bar and the side buttons, so their dimming sheets lie
  // over those.
  buildTopBar(world, hudCanvas, ui);
  buildSideButtons(world, hudCanvas, ui);
  buildStartPanel(world, hudCanvas, ui);
  buildWinScreen(world, hudCanvas, ui);
  buildLoseScreen(world, hudCanvas, ui);
  buildOverlay(world, ui);
}
