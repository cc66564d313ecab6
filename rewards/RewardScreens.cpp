/*
 * Builds the reward UI under the HUD in code: the chest screen, the flying key and the flying
 * heart, plus the hooks through which reward code reaches the UIManager. buildRewardScreens looks
 * up named holder objects, has each filled with images, labels, buttons and animators, and hands
 * the results to GameManager. Clip paths and trigger names tie objects to their animations by
 * string, so renaming a child means changing the clips as well. A holder that is not found costs
 * only its own feature and logs a warning.
 */
#include "rewards/RewardScreens.h"

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/render/Icons.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiFactory.h"
#include "rewards/AdmobManager.h"
#include "rewards/ChestsManager.h"
#include "rewards/FlyingHeart.h"
#include "rewards/FlyingKey.h"
#include "rewards/PanelEffects.h"
#include "ui/RewardHooks.h"
#include "ui/UIManager.h"

using platform::AnimationClip;
using platform::Animator;
using platform::AnimatorController;
using platform::Icon;
using platform::ImageDef;
using platform::LabelDef;
using platform::Object;
using platform::RectTransformDef;
using platform::World;
namespace palette = platform::palette;

namespace {

// The player's coins shown on the chest screen, which covers the HUD's own counter.
class ChestCoinsCounter : public platform::Component {
  PRECINCT_COMPONENT(ChestCoinsCounter)
 public:
  platform::Ref<platform::Label> text;
  void onUpdate() override {
    const UIManager* ui = UIManager::instance.get();
    platform::Label* label = text.get();
    // Comparing with the last value shown means the text is rebuilt only when the balance changes.
    if (!ui || !label || ui->coins() == shown_) return;
    shown_ = ui->coins();
    label->setText(std::to_string(shown_));
  }

 private:
  // -1 differs from a balance of 0, so the first update writes the label even for a player without
  // coins.
  int shown_ = -1;
};

constexpr glm::vec4 kNight = palette::hex(0x1B1F4B, 0.97f);
constexpr glm::vec4 kStage = palette::hex(0x2D3A8C);
constexpr float kChestW = 250.0f, kChestH = 230.0f;
// Distance between chest centres; it is 50 more than the chest size both ways, which leaves the
// gaps in the grid.
constexpr float kCellW = 300.0f, kCellH = 280.0f;
constexpr float kStageY = -30.0f;  // the chest room sits a little below the middle

// Both anchors share one point, so the size stays fixed whatever the parent measures, and pos is
// the offset of the rect's centre from that point.
RectTransformDef at(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  return RectTransformDef{.anchorMin = anchor,
                          .anchorMax = anchor,
                          .pivot = {0.5f, 0.5f},
                          .anchoredPosition = pos,
                          .sizeDelta = size};
}

RectTransformDef centred(glm::vec2 pos, glm::vec2 size) { return at({0.5f, 0.5f}, pos, size); }

LabelDef bigText(std::string text, float size, glm::vec4 colour = palette::kWhite) {
  LabelDef l;
  l.text = std::move(text);
  l.fontSize = size;
  l.colour = colour;
  l.bold = true;
  l.wrap = false;
  l.outlineColour = palette::hex(0x14142B, 0.85f);
  l.outlineWidth = size * 0.06f;
  return l;
}

// hit is off by default so that decoration does not take touches meant for the body or button it
// decorates.
ImageDef icon(Icon which, glm::vec4 colour = palette::kWhite, bool hit = false) {
  ImageDef d;
  d.sprite = platform::uiIcon(which);
  d.colour = colour;
  d.preserveAspect = true;
  d.raycastTarget = hit;
  return d;
}

ImageDef panel(glm::vec4 colour, float radius, bool hit = false) {
  ImageDef d;
  d.colour = colour;
  d.cornerRadius = radius;
  d.raycastTarget = hit;
  return d;
}

// The clips address objects by path from the one carrying the animator: the empty path is the
// chest itself, while Opened and VideoBadge are children that makeChest creates under those names.
std::shared_ptr<AnimatorController> chestController(bool gold) {
  auto closed = std::make_shared<AnimationClip>("closed");
  closed->scale("", {{0.0f, glm::vec3(1.0f)}}).active("Opened", {{0.0f, false}});
  auto open = std::make_shared<AnimationClip>("open");
  // The chest squashes, stretches and settles within 0.45 s. Opened comes on at 0.1 s, just before
  // the deepest squash, so the prize appears in mid-movement.
  open->scale("",
              {{0.0f, glm::vec3(1.0f)},
               {0.12f, glm::vec3(1.18f, 0.86f, 1.0f)},
               {0.28f, glm::vec3(0.92f, 1.12f, 1.0f)},
               {0.45f, glm::vec3(1.0f)}},
              true)
      .active("Opened", {{0.1f, true}});
  auto bye = std::make_shared<AnimationClip>("bye");
  bye->scale("", {{0.0f, glm::vec3(1.0f)}, {0.15f, glm::vec3(1.1f)}, {0.6f, glm::vec3(0.0f)}});
  // Only the gold chest has a badge child. It shows while closed and goes at the first moment of
  // opening.
  if (gold) {
    closed->active("VideoBadge", {{0.0f, true}});
    open->active("VideoBadge", {{0.0f, false}});
  }
  auto c = std::make_shared<AnimatorController>(gold ? "goldChest" : "chest");
  c->addState("Closed", closed).addState("Open", open).addState("Bye", bye);
  c->addTriggerTransition("Closed", "Open", "OpenChest");
  // No source state is named here, unlike the transition above, so leaving is not tied to the
  // chest having been opened.
  c->addTriggerTransition("", "Bye", "ChestBye");
  return c;
}

// The icon pops in with an overshoot to 1.25, then waits for the collect trigger. The used clip
// ends at scale zero, which uncovers the empty slot behind the key.
std::shared_ptr<AnimatorController> keyIconController() {
  auto appear = std::make_shared<AnimationClip>("appear");
  appear->scale("", {{0.0f, glm::vec3(0.0f)}, {0.25f, glm::vec3(1.25f)}, {0.4f, glm::vec3(1.0f)}}, true);
  auto used = std::make_shared<AnimationClip>("used");
  used->scale("", {{0.0f, glm::vec3(1.0f)}, {0.12f, glm::vec3(1.4f)}, {0.35f, glm::vec3(0.0f)}});
  auto c = std::make_shared<AnimatorController>("chestKey");
  c->addState("appear", appear).addState("used", used);
  c->addTriggerTransition("appear", "used", "collect");
  return c;
}

// Puts a particle system on a new object of its own. settings is a copy, so the overrides leave
// the caller's preset alone, and playOnEnable decides whether activation alone starts the effect.
platform::ParticleSystem& effect(World& world, const char* name, Object& parent, RectTransformDef rect,
                                 platform::ParticleSettings settings, bool playOnEnable) {
  settings.playOnEnable = playOnEnable;
  settings.sortOrder = 5;
  Object& o = platform::makeElement(world, name, parent, rect).object();
  return o.addComponent<platform::ParticleSystem>(settings);
}

// A play mark and a caption side by side, for everything that costs a video.
void videoCaption(World& world, Object& parent, const char* text, float height, float fontSize) {
  // With height 160 the icon is 99.2 wide and centred 99.2 from the left edge, so it spans 49.6 to
  // 148.8.
  const float iconSize = height * 0.62f;
  platform::makeImage(world, "PlayIcon", parent,
                      at({0.0f, 0.5f}, {height * 0.62f, 0.0f}, {iconSize, iconSize}),
                      icon(Icon::Arrow, palette::kWhite));
  // The negative width delta and the shift of half as much free space on the left only: at height
  // 160 the label starts 144 in and still ends at the parent's right edge.
  RectTransformDef label{.anchorMin = {0.0f, 0.0f},
                         .anchorMax = {1.0f, 1.0f},
                         .pivot = {0.5f, 0.5f},
                         .anchoredPosition = {height * 0.45f, 0.0f},
                         .sizeDelta = {-height * 0.9f, 0.0f}};
  platform::makeLabel(world, "Label", parent, label, bigText(text, fontSize));
}

// Builds one chest with its body, prize overlay and animator; the caller then files it as
// goldChest or in chests. index goes only into the names of plain chests.
Chest& makeChest(World& world, ChestsManager& manager, Object& grid, int index, glm::vec2 pos, bool gold) {
  const std::string name = gold ? "GoldChest" : "Chest" + std::to_string(index);
  Object& o = platform::makeElement(world, name, grid, centred(pos, {kChestW, kChestH})).object();
  if (gold) {
    platform::makeImage(world, "Glow", o, centred({0.0f, 0.0f}, {kChestW + 20.0f, kChestH + 20.0f}),
                        panel(palette::hex(0xFFC93C, 0.85f), 70.0f));
    platform::makeImage(world, "Crown", o, centred({0.0f, kChestH * 0.5f + 10.0f}, {90.0f, 90.0f}),
                        icon(Icon::Star, palette::kYellow));
  }
  const glm::vec4 tint = gold ? palette::hex(0xFFE680) : palette::kWhite;
  // Of the chest's images only the body is a raycast target, so glow, crown, overlay and badge do
  // not take the press themselves.
  platform::Image& body = platform::makeImage(
      world, name + "Body", o, centred({0.0f, 0.0f}, {kChestW, kChestH}), icon(Icon::Chest, tint, true));
  Chest& chest = o.addComponent<Chest>();
  chest.isGoldChest = gold;
  chest.boxCollider = &body;
  platform::Button& press = body.object().addComponent<platform::Button>();
  // The listener keeps plain pointers, so the button must not outlive the manager or the chest; it
  // sits below both in the object tree.
  ChestsManager* m = &manager;
  Chest* c = &chest;
  press.onDown().addListener([m, c] { m->OnChestTouched(*c); });

  Object& opened =
      platform::makeElement(world, "Opened", o, centred({0.0f, 0.0f}, {kChestW, kChestH})).object();
  platform::makeImage(world, "Shade", opened, centred({0.0f, 0.0f}, {kChestW * 0.95f, kChestH * 0.95f}),
                      panel(palette::hex(0x14142B, 0.55f), 60.0f));
  platform::makeImage(world, "PrizeCoin", opened, centred({0.0f, 42.0f}, {120.0f, 120.0f}),
                      icon(Icon::Coin, palette::kCoin));
  chest.prizeText =
      &platform::makeLabel(world, "PrizeText", opened, centred({0.0f, -62.0f}, {kChestW, 90.0f}),
                           bigText("0", 72.0f, gold ? palette::kWhite : palette::kYellow));
  // The overlay starts off to agree with the closed clip, and the open clip turns it on.
  opened.setActive(false);
  if (gold) {
    Object& badge =
        platform::makeImage(world, "VideoBadge", o, centred({0.0f, -kChestH * 0.5f + 4.0f}, {220.0f, 66.0f}),
                            panel(palette::kGreen, 33.0f))
            .object();
    videoCaption(world, badge, "VIDEO", 66.0f, 36.0f);
    manager.goldChestParticles =
        &effect(world, "GoldSparkle", o, centred({0.0f, 0.0f}, {kChestW, kChestH}),
                platform::particlePresets::stars(platform::ParticleLayer::Screen), true);
  }
  // Added last, so Opened and VideoBadge already exist when the clips look for them by name.
  chest.animator = &o.addComponent<Animator>(chestController(gold));
  return chest;
}

// Fills the holder from the backdrop forward and stores in ChestsManager the parts it drives
// later: title, key icons, chests, effects and the two buttons.
void buildChestScreen(World& world, Object& holder) {
  ChestsManager& manager = holder.addComponent<ChestsManager>();
  // Stretched over the whole holder and a raycast target, so touches that miss the chests and
  // buttons end here.
  platform::makeImage(world, "Backdrop", holder,
                      RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                      panel(kNight, 0.0f, true));
  platform::makeImage(world, "Stage", holder, centred({0.0f, kStageY}, {980.0f, 880.0f}),
                      panel(kStage, 70.0f));

  Object& coins =
      platform::makeImage(world, "ChestCoins", holder, at({1.0f, 1.0f}, {-210.0f, -90.0f}, {320.0f, 100.0f}),
                          panel(palette::hex(0x000000, 0.35f), 50.0f))
          .object();
  platform::makeImage(world, "Coin", coins, at({0.0f, 0.5f}, {55.0f, 0.0f}, {80.0f, 80.0f}),
                      icon(Icon::Coin, palette::kCoin));
  LabelDef coinsLabel = bigText("0", 56.0f);
  coinsLabel.alignment = platform::LabelAlign::Right;
  ChestCoinsCounter& counter = coins.addComponent<ChestCoinsCounter>();
  counter.text = &platform::makeLabel(world, "ChestCoinsText", coins,
                                      at({1.0f, 0.5f}, {-130.0f, 0.0f}, {210.0f, 90.0f}), coinsLabel);

  // The wording agrees with the default targetChests of 3; change the two together.
  manager.keysText =
      &platform::makeLabel(world, "KeysText", holder, at({0.5f, 1.0f}, {0.0f, -290.0f}, {1000.0f, 150.0f}),
                           bigText("Pick 3 Chests", 104.0f, palette::kYellow));
  // The key icons: one per pick, each over its empty slot.
  for (int i = 0; i < 3; ++i) {
    // Subtracting 1 centres the row: the slots sit at -190, 0 and 190, and being 150 wide they
    // leave gaps of 40.
    const glm::vec2 pos((static_cast<float>(i) - 1.0f) * 190.0f, -455.0f);
    Object& slot = platform::makeImage(world, "KeySlot" + std::to_string(i), holder,
                                       at({0.5f, 1.0f}, pos, {150.0f, 150.0f}),
                                       panel(palette::hex(0x000000, 0.32f), 75.0f))
                       .object();
    platform::makeImage(world, "KeySlotShape", slot, centred({0, 0}, {110.0f, 110.0f}),
                        icon(Icon::Key, palette::hex(0xFFFFFF, 0.12f)));
    Object& key = platform::makeImage(world, "ChestKey" + std::to_string(i), slot,
                                      centred({0, 0}, {120.0f, 120.0f}), icon(Icon::Key, palette::kKey))
                      .object();
    // Pushed from left to right, so keys[i] is the icon over slot i.
    manager.keys.push_back(&key.addComponent<Animator>(keyIconController()));
  }

  // Three cells each way give 900 by 840 on the same centre as the 980 by 880 stage, leaving a
  // border of 40 at the sides and 20 above and below.
  Object& grid =
      platform::makeElement(world, "ChestGrid", holder, centred({0.0f, kStageY}, {3 * kCellW, 3 * kCellH}))
          .object();
  // Counts plain chests only, so the names run from Chest0 to Chest7 with no gap for the gold one
  // and match the positions in chests.
  int plain = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Row 0 is the top one because y grows upwards: row 2, column 0 lands at (-300, -280).
      const glm::vec2 pos((static_cast<float>(col) - 1.0f) * kCellW,
                          (1.0f - static_cast<float>(row)) * kCellH);
      const bool gold = row == 1 && col == 1;
      Chest& chest = makeChest(world, manager, grid, plain, pos, gold);
      if (gold) {
        manager.goldChest = &chest;
      } else {
        manager.chests.push_back(&chest);
        ++plain;
      }
    }
  }
  // This effect plays on enable and its object is then switched off, so activating the object is
  // what fires the burst. That is why the manager holds the object and not the particle system.
  platform::ParticleSystem& collect =
      effect(world, "CollectParticles", grid, centred({0, 0}, {200.0f, 200.0f}),
             platform::particlePresets::coinBurst(platform::ParticleLayer::Screen), true);
  manager.collectParticles = &collect.object();
  collect.object().setActive(false);
  // Both confetti effects have playOnEnable off, so their objects can stay active without bursting
  // until they are told to play.
  manager.enterParticles =
      &effect(world, "EnterParticles", holder, at({0.5f, 1.0f}, {0.0f, -200.0f}, {900.0f, 100.0f}),
              platform::particlePresets::confetti(platform::ParticleLayer::Screen), false);
  manager.endParticles = &effect(world, "EndParticles", holder, centred({0.0f, 200.0f}, {900.0f, 100.0f}),
                                 platform::particlePresets::confetti(platform::ParticleLayer::Screen), false);

  platform::Button& watch = platform::makeButton(world, "WatchVideoButton", holder,
                                                 at({0.5f, 0.0f}, {0.0f, 400.0f}, {760.0f, 160.0f}),
                                                 panel(palette::kGreen, 80.0f, true));
  videoCaption(world, watch.object(), "2 More Chests", 160.0f, 66.0f);
  watch.onClick().addListener([m = &manager] { m->OnWatchVideoButton(); });
  manager.watchVideoButton = &watch;
  platform::Button& no = platform::makeButton(
      world, "NoThanksButton", holder, at({0.5f, 0.0f}, {0.0f, 240.0f}, {440.0f, 104.0f}),
      panel(palette::hex(0xFFFFFF, 0.14f), 55.0f, true), bigText("No Thanks", 52.0f, palette::kLightGrey));
  no.onClick().addListener([m = &manager] { m->OnNoThanksButton(); });
  manager.NoThanksButton = &no;
  // Both buttons start hidden, since the offer of two more picks comes only after the first three.
  watch.object().setActive(false);
  no.object().setActive(false);
}

// The picture a pickup wanders with, on a glowing disc that takes the taps ("KeyGlow", "HeartGlow"),
// and a caption under it.
platform::Image& pickupLook(World& world, Object& holder, const char* name, Icon which, glm::vec4 colour,
                            const char* caption, platform::RectTransform*& rect) {
  Object& root = platform::makeElement(world, name, holder, centred({0, 0}, {230.0f, 230.0f})).object();
  // Handed back through the reference parameter: the pickup moves this root, and glow, icon and
  // caption follow as its children.
  rect = root.getComponent<platform::RectTransform>();
  // A corner radius of 115, half the side, rounds the square into a disc.
  platform::Image& glow =
      platform::makeImage(world, std::string(name) + "Glow", root, centred({0, 0}, {230.0f, 230.0f}),
                          panel(palette::hex(0xFFF3B0, 0.45f), 115.0f, true));
  platform::makeImage(world, "Icon", root, centred({0, 0}, {170.0f, 170.0f}), icon(which, colour));
  // The key passes null and gets no badge, because catching it costs no video; the heart does cost
  // one and says so.
  if (caption) {
    Object& badge = platform::makeImage(world, "Caption", root, centred({0, -120.0f}, {250.0f, 66.0f}),
                                        panel(palette::kGreen, 33.0f))
                        .object();
    videoCaption(world, badge, caption, 66.0f, 38.0f);
  }
  // FlyingKey disables this image on a tap. The icon is a separate object, so the key itself can
  // still be seen flying.
  return glow;
}

// what names the purpose the manager is wanted for. The result can be null, so each hook tests it
// before calling.
UIManager* hudManager(const char* what) { return UIManager::Current(what); }

// Fills the shared hook table and gives the HUD's keys panel its effects. The hooks look the
// manager up on every call instead of capturing it, so they follow a replaced UIManager.
void connectHud(World& world, Object& hud) {
  RewardHooks& ui = rewardHooks();
  // Without a manager the answer is zero, which FlyingKey::OnClick takes as no flight, so the key
  // is simply put away.
  ui.GetKeyPos = [](bool addToUI) {
    UIManager* m = hudManager("a key's slot");
    return m ? m->GetKeyPos(addToUI) : glm::vec2(0.0f);
  };
  ui.AddKey = [] {
    if (UIManager* m = hudManager("showing a key")) m->AddKey();
  };
  ui.ShowNoAdAvailableText = [] {
    if (UIManager* m = hudManager("the no-video notice")) m->ShowNoAdAvailableText();
  };
  ui.DoubleCoinsRewardReturn = [] {
    if (UIManager* m = hudManager("doubled coins")) m->DoubleCoinsRewardReturn();
  };
  ui.FortuneWheelDoubleCoinCallBack = [] {
    if (UIManager* m = hudManager("a doubled wheel prize")) m->FortuneWheelDoubleCoinCallBack();
  };

  if (Object* keysPanel = hud.findDescendant("KeysPanel")) {
    KeysUIEffects& fx = keysPanel->addComponent<KeysUIEffects>();
    // The curve passes 1.12 at 70 percent and settles at 1. Close plays it backwards, so the panel
    // swells slightly before it shrinks.
    fx.curve = platform::AnimationCurve::piecewiseLinear({{0.0f, 0.0f}, {0.7f, 1.12f}, {1.0f, 1.0f}});
    // The search starts at the keys panel because the chest screen names its own slots KeySlot0 to
    // KeySlot2 too. Push order sets the stagger, and a slot that is not found is skipped.
    for (int i = 0; i < 3; ++i)
      if (Object* slot = keysPanel->findDescendant("KeySlot" + std::to_string(i)))
        fx.keysTransforms.push_back(slot->getComponent<platform::RectTransform>());
    // Made under the panel, so it shrinks along with it when Close scales the panel down.
    platform::Image& shine =
        platform::makeImage(world, "ShineRays", *keysPanel, centred({0, 0}, {150.0f, 150.0f}),
                            icon(Icon::Star, palette::hex(0xFFF3B0, 0.55f)));
    fx.shineRays = shine.rectTransform();
    // Switched off here as well, because the panel's onEnable can run before shineRays is set.
    shine.object().setActive(false);
    // The hook table is global and may be called when the panel is gone, so it holds a Ref and
    // does nothing if that yields null.
    rewardHooks().addKeyEffect = [k = platform::Ref<KeysUIEffects>(&fx)](glm::vec2 p) {
      if (KeysUIEffects* effects = k.get()) effects->AddKeyId(p);
    };
  }
  // The HUD shrinks its own lost hearts, so HeartUIEffect stays for panels that leave the loss to it.
}

}  // namespace

// Call it once per HUD, after the holders exist: each call adds components and children to them
// again.
void buildRewardScreens(World& world, Object& hud) {
  // FlyingHeart finds this through AdmobManager::instance when tapped; without an instance a tap
  // ends in the no-video notice.
  world.createObject("AdmobManager").addComponent<AdmobManager>();
  connectHud(world, hud);
  GameManager* game = GameManager::instance.get();
  // A GameManager object in this world takes precedence over the global instance. If it lacks the
  // component, game becomes null and the links below are skipped, though the screens are still
  // built.
  if (Object* g = world.find("GameManager")) game = g->getComponent<GameManager>();

  if (Object* holder = hud.findDescendant("FlyingKey")) {
    FlyingKey& key = holder->addComponent<FlyingKey>();
    platform::RectTransform* rect = nullptr;
    platform::Image& image = pickupLook(world, *holder, "Key", Icon::Key, palette::kKey, nullptr, rect);
    key.rectTransform = rect;
    key.image = &image;
    key.speedMoving = 2600.0f;  // screen pixels per second: the slot is reached in well under a second
    // The press counts, not the release, because a wandering key can slide from under the finger
    // in between.
    image.object().addComponent<platform::Button>().onDown().addListener([k = &key] { k->OnClick(); });
    if (game) game->keyObject = &key;
  } else {
    platform::log::warning("No FlyingKey holder under the HUD: no flying key");
  }
  if (Object* holder = hud.findDescendant("FlyingHeart")) {
    FlyingHeart& heart = holder->addComponent<FlyingHeart>();
    platform::RectTransform* rect = nullptr;
    platform::Image& image =
        pickupLook(world, *holder, "Heart", Icon::Heart, palette::kHeart, "+1 Life", rect);
    heart.rectTransform = rect;
    image.object().addComponent<platform::Button>().onDown().addListener([h = &heart] { h->OnClick(); });
    if (game) game->heartObject = &heart;
  } else {
    platform::log::warning("No FlyingHeart holder under the HUD: no flying heart");
  }
  if (Object* holder = hud.findDescendant("ChestsScreen")) {
    buildChestScreen(world, *holder);
    // The component can be fetched only now, since buildChestScreen is what adds it to the holder.
    if (game) game->chestsManager = holder->getComponent<ChestsManager>();
  } else {
    platform::log::warning("No ChestsScreen holder under the HUD: no chest screen");
  }
}
