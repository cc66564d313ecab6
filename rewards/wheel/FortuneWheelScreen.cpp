/*
 * Assembles the whole wheel screen in code and wires its parts together. The main builder lays out
 * the backdrop, the wheel and the spin button, then has a helper make the reward window, and last
 * connects the two. At run time a press starts the spin, the winning item's event writes its prize
 * into the window, the wheel opens that window, and the window's close fades the screen. The prize
 * list sets the number of sectors, their width, their labels and the amounts paid, so these cannot
 * drift apart.
 */
#include "rewards/wheel/FortuneWheelScreen.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/audio/SynthClips.h"
#include "platform/render/Icons.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

namespace {

// The sectors' diameter; the rim, lights, labels and pointer are all placed from it.
constexpr float kWheelSize = 860.0f;
constexpr glm::vec2 kWheelCentre{0.0f, 110.0f};

RectTransformDef at(glm::vec2 position, glm::vec2 size) {
  return {.anchoredPosition = position, .sizeDelta = size};
}

// Only bold text gets an outline; plain text has its width set to 0.
LabelDef text(std::string s, float size, glm::vec4 colour, bool bold = true) {
  return {.text = std::move(s),
          .fontSize = size,
          .colour = colour,
          .bold = bold,
          .wrap = false,
          .outlineColour = palette::kInk,
          .outlineWidth = bold ? 3.0f : 0.0f};
}

// Positive z turns counterclockwise, so the sign is flipped to let callers think clockwise, as the
// sectors are numbered.
void turn(Object& o, float clockwiseDegrees) {
  o.transform().setLocalEulerAngles({0.0f, 0.0f, -clockwiseDegrees});
}

// Colours repeat after eight sectors. With nine, the last is red like the first, and the two lie
// side by side.
glm::vec4 sectorColour(size_t k) {
  const glm::vec4 colours[] = {palette::kRed,  palette::kYellow, palette::kBlue,   palette::kGreen,
                               palette::kPink, palette::kOrange, palette::kPurple, palette::kSky};
  return colours[k % 8];
}

// Builds the window under the holder and leaves it switched off, so its onEnable reset and fade
// run when the wheel opens it.
FortuneWheelRewardWindow& buildRewardWindow(World& world, Object& holder) {
  Object& windowObject = makeElement(world, "FortuneWheelRewardWindow", holder).object();
  windowObject.getComponent<RectTransform>()->stretch();
  OpacityGroup& group = windowObject.addComponent<OpacityGroup>();
  Image& dim = makeImage(world, "Backdrop", windowObject, {}, {.colour = palette::hex(0x0B1020, 0.6f)});
  dim.rectTransform()->stretch();
  Image& panel = makeImage(world, "Panel", windowObject, at({0, 60}, {900, 1000}),
                           {.colour = palette::kWhite, .cornerRadius = 60});
  Object& p = panel.object();
  // Anchored to both top corners with no extra width, the band is as wide as the panel and hangs
  // 200 down from its top edge.
  makeImage(world, "TitleBand", p,
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 200}},
            {.colour = palette::kNavy, .cornerRadius = 60, .raycastTarget = false});
  makeLabel(world, "Title", p, at({0, 400}, {860, 110}), text("You Won!", 90, palette::kYellow));
  makeImage(world, "Coin", p, at({0, 170}, {230, 230}),
            {.sprite = uiIcon(Icon::Coin), .raycastTarget = false, .preserveAspect = true});
  // A placeholder, like the text on the collect button: ShowValueReward replaces both once a
  // sector has won.
  Label& value = makeLabel(world, "ValueText", p, at({0, -20}, {860, 140}), text("+0", 120, palette::kCoin));

  Button& twice = makeButton(world, "FortuneWheelDoubleButton", p, at({0, -210}, {720, 170}),
                             {.colour = palette::kPurple, .cornerRadius = 85});
  makeLabel(world, "Label", twice.object(), at({0, 0}, {680, 150}),
            text("Watch Video: x2", 58, palette::kWhite));

  Button& take = makeButton(world, "FortuneWheelCollectButton", p, at({0, -400}, {600, 140}),
                            {.colour = palette::kButton, .cornerRadius = 70});
  Label& enough = makeLabel(world, "Label", take.object(), at({0, 0}, {560, 130}),
                            text("0 is Enough", 50, palette::kWhite));

  FortuneWheelRewardWindow& window = windowObject.addComponent<FortuneWheelRewardWindow>();
  window.collectButton = &take;
  window.doubleButton = &twice;
  window.group = &group;
  window.valueText = &value;
  window.noVideoText = &enough;
  // The listeners hold a checked reference instead of a plain pointer, so a click after the window
  // is destroyed does nothing.
  const Ref<FortuneWheelRewardWindow> ref(&window);
  take.onClick().addListener([ref] {
    if (ref) ref->OnCollectRewardButton();
  });
  twice.onClick().addListener([ref] {
    if (ref) ref->OnDoubleYourWheelCoins();
  });
  windowObject.setActive(false);
  return window;
}

}  // namespace

FortuneWheelScreen buildFortuneWheel(World& world, Object& holder, const FortuneWheelDef& def) {
  if (!holder.getComponent<RectTransform>())
    holder.addComponent<RectTransform>();  // the main scene gives one
  holder.addComponent<Canvas>(CanvasDef{.sortOrder = def.sortOrder});
  // Has to be on the holder before its first enable: the fade component is given no group here and
  // looks for one on its own object.
  holder.addComponent<OpacityGroup>();
  FortuneWheelCanvasHolder& screen = holder.addComponent<FortuneWheelCanvasHolder>();

  Image& backdrop = makeImage(world, "Backdrop", holder, {}, {.colour = palette::hex(0x101B3A, 0.92f)});
  backdrop.rectTransform()->stretch();
  makeLabel(world, "Title", holder, at({0, 820}, {1000, 130}), text("Fortune Wheel", 100, palette::kYellow));
  makeLabel(world, "Subtitle", holder, at({0, 720}, {1000, 80}),
            text("Spin to win coins!", 52, palette::kWhite, false));

  // Rim with lights, then the turning sectors, the hub and the pointer on top.
  Object& wheelObject =
      makeElement(world, "Wheel", holder, at(kWheelCentre, {kWheelSize, kWheelSize})).object();
  // A corner radius of half the size makes a disc. The gold disc is 950 across and the navy one
  // 880, which leaves a gold ring 35 wide.
  makeImage(world, "Rim", wheelObject, at({0, 0}, {kWheelSize + 90, kWheelSize + 90}),
            {.colour = palette::kGold, .cornerRadius = (kWheelSize + 90) * 0.5f, .raycastTarget = false});
  makeImage(world, "RimInner", wheelObject, at({0, 0}, {kWheelSize + 20, kWheelSize + 20}),
            {.colour = palette::kNavy, .cornerRadius = (kWheelSize + 20) * 0.5f, .raycastTarget = false});
  Object& lights = makeElement(world, "Lanterns", wheelObject, at({0, 0}, {kWheelSize, kWheelSize})).object();
  for (int i = 0; i < 16; ++i) {
    // Sine for x and cosine for y start at the top and run clockwise: light 4 has a quarter turn
    // and sits at the far right.
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 16.0f;
    // 430 + 28 = 458, about the middle of the gold ring, which runs from 440 to 475; a light 30
    // wide fits inside it.
    const float r = kWheelSize * 0.5f + 28.0f;
    makeImage(
        world, "Light" + std::to_string(i), lights, at({r * std::sin(a), r * std::cos(a)}, {30, 30}),
        {.colour = i % 2 ? palette::kWhite : palette::kCream, .cornerRadius = 15, .raycastTarget = false});
  }

  // Only this child turns. The rim, lights, hub and pointer hang from the wheel object itself and
  // stay still.
  Object& rotation =
      makeElement(world, "WheelRotation", wheelObject, at({0, 0}, {kWheelSize, kWheelSize})).object();
  FortuneWheel& wheel = wheelObject.addComponent<FortuneWheel>();
  wheel.rotationRoot = &rotation;
  const size_t n = def.prizes.size();
  // Eight prizes give 45 degrees each. The empty case avoids a division by zero, and the loop
  // below then adds no sectors.
  const float span = n ? 360.0f / static_cast<float>(n) : 360.0f;
  for (size_t k = 0; k < n; ++k) {
    // Each sector is a full disc filled over 1/n of its circle, so the wedges share one centre and
    // differ only in colour and turn. Sector 3 of 8 is turned 135 degrees clockwise.
    Image& sector = makeImage(world, "Sector" + std::to_string(k), rotation, {},
                              {.colour = sectorColour(k),
                               .cornerRadius = kWheelSize * 0.5f,
                               .raycastTarget = false,
                               .fillMethod = FillMethod::Radial360,
                               .fillAmount = 1.0f / static_cast<float>(n),
                               .fillOrigin = 2,
                               .fillClockwise = true});
    sector.rectTransform()->stretch();
    turn(sector.object(), span * static_cast<float>(k));
    // The amount reads outwards along the middle of its sector.
    const float mid = glm::radians(span * 0.5f);
    // The label is placed in its sector's own frame, so the sector's turn carries it along. With 8
    // sectors the middle lies at 22.5 degrees, which puts it at about x = 109, y = 262.
    const float r = kWheelSize * 0.33f;
    Label& amount =
        makeLabel(world, "Amount", sector.object(), at({r * std::sin(mid), r * std::cos(mid)}, {260, 90}),
                  text(std::to_string(def.prizes[k]), 64, palette::kWhite));
    // For 8 sectors this is 22.5 - 90 = -67.5, a counterclockwise turn that lays the text along
    // the line from the centre.
    turn(amount.object(), span * 0.5f - 90.0f);
    // Items are added in prize order, so item k is the sector drawn at k. The reference below is
    // used only within this pass, as later growth may move the items.
    wheel.items.emplace_back();
    FortuneWheel::WheelItem& item = wheel.items.back();
    // Two equal prizes get the same id, and a lookup by id then finds the first of them.
    item.id = "coins" + std::to_string(def.prizes[k]);
    item.image = &sector;
    item.text = &amount;
  }
  makeImage(world, "Hub", wheelObject, at({0, 0}, {170, 170}),
            {.colour = palette::kGold, .cornerRadius = 85, .raycastTarget = false});
  makeImage(world, "HubStar", wheelObject, at({0, 0}, {120, 120}),
            {.sprite = uiIcon(Icon::Star), .raycastTarget = false, .preserveAspect = true});
  // Its centre lies 430 + 30 = 460 above the hub, over the edge of the sectors.
  Image& pointer = makeImage(world, "Pointer", wheelObject, at({0, kWheelSize * 0.5f + 30.0f}, {150, 150}),
                             {.colour = palette::kRed,
                              .sprite = uiIcon(Icon::Arrow),
                              .raycastTarget = false,
                              .preserveAspect = true});
  turn(pointer.object(), 90.0f);  // the arrow points down at the sector that wins

  AudioSource& click = wheelObject.addComponent<AudioSource>(SynthClips::shared("tick"));
  wheel.rotationSource = &click;

  Button& spin =
      makeButton(world, "FortuneWheelSpinButton", holder, at({0, -560}, {620, 190}),
                 {.colour = palette::kButton, .cornerRadius = 95}, text("SPIN", 96, palette::kWhite));
  spin.object().addComponent<OpacityGroup>();
  CanvasGroupAlphaAnim& spinFade = spin.object().addComponent<CanvasGroupAlphaAnim>();
  wheel.spinButton = &spin;
  wheel.spinButtonAlphaAnim = &spinFade;
  const Ref<FortuneWheel> wheelRef(&wheel);
  spin.onClick().addListener([wheelRef] {
    if (wheelRef) wheelRef->Spin();
  });

  FortuneWheelRewardWindow& window = buildRewardWindow(world, holder);
  // The link back: when the window closes it calls Disappear on this screen.
  window.fortuneWheelCanvasHolder = &screen;
  // The wheel gets only the object to switch on; the amount reaches the window through the
  // listeners below.
  wheel.rewardWindow = &window.object();
  const Ref<FortuneWheelRewardWindow> windowRef(&window);
  for (size_t k = 0; k < n; ++k) {
    // Copied into the listener, because def may be a temporary that is gone long before a spin
    // ends.
    const int prize = def.prizes[k];
    wheel.items[k].OnChosen.addListener([windowRef, prize] {
      if (windowRef) windowRef->ShowValueReward(prize);
    });
  }
  // The pointers are for access only and are valid as long as the objects under the holder live.
  return {&screen, &wheel, &window};
}
