/*
 * Builds the promo list from clips made of icon names, and shows a player's progress by copying
 * each new frame's id into an image's sprite.
 */
#include "ui/PromoClips.h"

#include <string>
#include <vector>

#include "platform/render/Icons.h"
#include "platform/render/Palette.h"

namespace {

std::shared_ptr<const platform::VideoClip> clip(const std::string& name, std::vector<platform::Icon> icons) {
  auto c = std::make_shared<platform::VideoClip>();
  c->name = name;
  // At 3 frames a second, a clip of four icons lasts about 1.33 s.
  c->frameRate = 3.0f;
  for (platform::Icon icon : icons) c->frameIds.push_back(platform::iconName(icon));
  return c;
}

}  // namespace

std::shared_ptr<const CrossPromoData> makeCrossPromoData() {
  using platform::Icon;
  auto data = std::make_shared<CrossPromoData>();
  data->promoDatas = {
      {clip("donut-tower", {Icon::Star, Icon::FaceHappy, Icon::Heart, Icon::FaceLove}),
       "https://play.example.com/store/apps/donut-tower", "https://apps.example.com/app/donut-tower",
       "Donut Tower"},
      {clip("vault-breaker", {Icon::Lock, Icon::Key, Icon::Chest, Icon::Coin}),
       "https://play.example.com/store/apps/vault-breaker", "https://apps.example.com/app/vault-breaker",
       "Vault Breaker"},
      {clip("siren-sprint", {Icon::Arrow, Icon::Star, Icon::FaceSurprised, Icon::Check}),
       "https://play.example.com/store/apps/siren-sprint", "https://apps.example.com/app/siren-sprint",
       "Siren Sprint"},
  };
  return data;
}

void PromoScreen::onLateUpdate() {
  const platform::VideoPlayer* p = player.get();
  // Comparing serials skips the sprite and colour work while the player stays on one frame. As
  // shown_ starts at 0, nothing is drawn until the serial differs from 0.
  if (!p || p->frameSerial() == shown_) return;
  shown_ = p->frameSerial();
  if (platform::Image* img = picture.get()) img->setSprite({p->currentFrameId(), {128.0f, 128.0f}});
  static const glm::vec4 backdrops[] = {platform::palette::kSky, platform::palette::kPink,
                                        platform::palette::kYellow, platform::palette::kLime};
  // The remainder keeps the index inside the four colours: frame 5 takes index 1, pink.
  if (platform::Image* bg = backdrop.get()) bg->setColour(backdrops[p->frame() % 4]);
}
