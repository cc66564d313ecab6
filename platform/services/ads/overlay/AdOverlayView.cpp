/*
 * Mirrors the ad simulator's state in a UI canvas. install builds the page and the banner once,
 * both hidden, and onUpdate then polls the simulator each frame to show, hide and place them.
 * Control flows back only through the close button, which passes the press to the simulator; the
 * page disappears when the polled state says the ad is gone. While the component is enabled the
 * simulator leaves the pointer alone, so a press is not taken twice.
 */
#include "platform/services/ads/overlay/AdOverlayView.h"

#include <cmath>
#include <string>

#include "platform/runtime/World.h"
#include "platform/services/ads/AdSimulator.h"
#include "platform/services/ads/AdSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"

namespace platform {

namespace {

constexpr int kOverlaySortOrder = 30000;  // above every game canvas
const glm::vec4 kPage{0.04f, 0.05f, 0.08f, 1.0f};
const glm::vec4 kStage{0.13f, 0.17f, 0.26f, 1.0f};
const glm::vec4 kShape{1.0f, 0.72f, 0.18f, 1.0f};
const glm::vec4 kBanner{0.93f, 0.94f, 0.97f, 1.0f};
const glm::vec4 kInk{0.12f, 0.13f, 0.16f, 1.0f};

// Anchors on opposite corners of the parent with no size delta make the element exactly as large
// as its parent, whatever the screen size.
RectTransformDef stretched() {
  RectTransformDef d;
  d.anchorMin = glm::vec2(0.0f);
  d.anchorMax = glm::vec2(1.0f);
  d.sizeDelta = glm::vec2(0.0f);
  return d;
}

// Anchors and pivot stay at the defaults of RectTransformDef; the title overrides its anchors
// afterwards.
RectTransformDef centred(glm::vec2 position, glm::vec2 size) {
  RectTransformDef d;
  d.anchoredPosition = position;
  d.sizeDelta = size;
  return d;
}

// Places an element at a screen-pixel rectangle of the simulator (both bottom-left origin).
void placeAt(RectTransform& rt, const AdRect& px, float pixelsPerUnit) {
  // Anchors and pivot share the bottom-left corner, so the position is a plain offset and the size
  // delta is the size itself. Dividing turns pixels into canvas units: 240 px at 2 pixels per unit
  // become 120 units.
  rt.setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt.setPivot(glm::vec2(0.0f));
  rt.setAnchoredPosition(glm::vec2(px.x, px.y) / pixelsPerUnit);
  rt.setSizeDelta(glm::vec2(px.width, px.height) / pixelsPerUnit);
}

// Rounds up, so 4.2 s left reads as 5. The small subtraction absorbs float error: 3.00005 would
// otherwise jump to 4 but gives 3. At zero an interstitial shows no text, while a rewarded ad
// keeps its line until the reward is earned.
std::string countdownText(const AdOverlayState& o) {
  const int seconds = static_cast<int>(std::ceil(o.secondsLeft - 1e-4f));
  if (o.format == AdFormat::Rewarded) {
    if (o.rewardEarned) return "Reward earned";
    return "Reward in " + std::to_string(seconds) + " s";
  }
  return seconds > 0 ? "Ends in " + std::to_string(seconds) + " s" : "";
}

}  // namespace

// Call it once, after both systems have been added: it does not look for an existing overlay, so a
// second call would build another canvas.
AdOverlayView* AdOverlayView::install(World& world) {
  AdSystem* ads = world.system<AdSystem>();
  if (!ads || !ads->simulator() || !world.system<UISystem>()) return nullptr;
  CanvasDef def;
  def.sortOrder = kOverlaySortOrder;
  Canvas& canvas = makeCanvas(world, "AdOverlay", def);
  canvas.object().markSurviveSceneChange();
  AdOverlayView& view = canvas.object().addComponent<AdOverlayView>();
  view.build();
  return &view;
}

// Looked up on every use instead of being stored, so callers must handle null.
AdSimulator* AdOverlayView::simulator() const {
  AdSystem* ads = world().system<AdSystem>();
  return ads ? ads->simulator() : nullptr;
}

void AdOverlayView::build() {
  World& w = world();
  Object& root = object();

  // The banner first: a full-screen ad covers it.
  Image& banner = makeImage(w, "AdBanner", root, stretched(), {.colour = kBanner});
  banner_ = Ref<Object>(&banner.object());
  bannerRect_ = Ref<RectTransform>(banner.rectTransform());
  makeLabel(w, "AdBannerLabel", banner.object(), stretched(),
            {.text = "Advertisement", .fontSize = 40.0f, .colour = kInk});

  Image& page = makeImage(w, "AdScreen", root, stretched(), {.colour = kPage});  // takes every touch
  page_ = Ref<Object>(&page.object());
  // Anchored to the middle of the top edge, so the title stays 260 units below it on any screen
  // height.
  RectTransformDef title = centred({0.0f, -260.0f}, {960.0f, 140.0f});
  title.anchorMin = title.anchorMax = {0.5f, 1.0f};
  makeLabel(w, "AdTitle", page.object(), title, {.text = "Advertisement", .fontSize = 88.0f, .bold = true});

  Image& clip = makeImage(w, "AdClip", page.object(), centred({0.0f, 80.0f}, {760.0f, 760.0f}),
                          {.colour = kStage, .cornerRadius = 32.0f, .raycastTarget = false});
  clip_ = Ref<RectTransform>(clip.rectTransform());
  Image& shape = makeImage(w, "AdClipShape", clip.object(), centred({0.0f, 0.0f}, {170.0f, 170.0f}),
                           {.colour = kShape, .cornerRadius = 48.0f, .raycastTarget = false});
  shape_ = Ref<RectTransform>(shape.rectTransform());

  Label& countdown = makeLabel(w, "AdCountdown", page.object(), centred({0.0f, -420.0f}, {960.0f, 120.0f}),
                               {.text = "", .fontSize = 64.0f});
  countdown_ = Ref<Label>(&countdown);

  // Position and size are only starting values; onUpdate moves the button to the simulator's
  // rectangle in every frame an ad shows.
  Button& close = makeButton(w, "AdCloseButton", page.object(), centred({0.0f, 0.0f}, {120.0f, 120.0f}),
                             {.colour = {1.0f, 1.0f, 1.0f, 0.9f}, .cornerRadius = 60.0f},
                             {.text = "X", .fontSize = 64.0f, .colour = kInk, .bold = true});
  closeButton_ = Ref<RectTransform>(close.object().getComponent<RectTransform>());
  close.onClick().addListener([this] {
    if (AdSimulator* sim = simulator()) sim->pressClose();
  });

  // Hidden only after everything is built; onUpdate switches them on when the simulator reports an
  // ad.
  page.object().setActive(false);
  banner.object().setActive(false);
}

void AdOverlayView::onEnable() {
  if (AdSimulator* sim = simulator()) sim->setHandlePointer(false);
}

// Without this button the simulator has to take the close press itself again.
void AdOverlayView::onDisable() {
  if (AdSimulator* sim = simulator()) sim->setHandlePointer(true);
}

void AdOverlayView::onUpdate() {
  AdSimulator* sim = simulator();
  Canvas* canvas = object().getComponent<Canvas>();
  // Testing the page and the banner is enough, since the other references point to these two
  // objects or to children of the page.
  if (!sim || !canvas || !page_ || !banner_) return;
  const AdOverlayState o = sim->overlay();
  // A scale factor of zero would make placeAt divide by zero, so 1 is used instead.
  const float ppu = canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;

  if (page_->activeSelf() != o.showing) page_->setActive(o.showing);
  if (o.showing) {
    placeAt(*closeButton_, o.closeButton, ppu);
    countdown_->setText(countdownText(o));
    // The clip: a shape bouncing off the floor while drifting from wall to wall, on unscaled time.
    const float room = clip_->width() * 0.5f - shape_->width() * 0.5f;
    const float t = o.secondsElapsed;
    // A sawtooth from 0 to 2 is folded into a triangle and stretched to -1 to 1, one round trip in
    // about 3.3 s. At t = 2 drift is 1.2, folds to 0.8 and gives x = 0.6. With a 760 clip and a
    // 170 shape, room is 295, so the shape sits 177 right of the centre and never crosses the
    // edge.
    const float drift = std::fmod(t * 0.6f, 2.0f);
    const float x = (drift < 1.0f ? drift : 2.0f - drift) * 2.0f - 1.0f;
    // The absolute sine turns sharply at 0 and smoothly at 1, which looks like a bounce; it hits
    // the floor about once a second.
    const float y = std::fabs(std::sin(t * 3.2f)) * 2.0f - 1.0f;
    shape_->setAnchoredPosition({x * room, y * room});
  }
  if (banner_->activeSelf() != o.bannerVisible) banner_->setActive(o.bannerVisible);
  if (o.bannerVisible) placeAt(*bannerRect_, o.banner, ppu);
}

}  // namespace platform
