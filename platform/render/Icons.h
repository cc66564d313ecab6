#pragma once
// The game's icons, drawn by our own code: shapes from signed distances, rasterised with
// anti-aliasing into RGBA textures (transparent background) at start-up or on first use.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace platform {

enum class Icon {
  Coin,
  Key,
  Heart,
  HeartEmpty,
  Chest,
  Hand,
  Star,
  FaceHappy,
  FaceSad,
  FaceLove,
  FaceSurprised,
  FaceAngry,
  Arrow,
  Check,
  Cross,
  Lock,
  Count
};

const char* iconName(Icon icon);
// RGBA pixels, size x size, rows bottom-up, straight alpha.
std::vector<uint8_t> rasterizeIcon(Icon icon, int size);
// A cached 128-pixel texture of the icon (CPU pixels now, uploaded on first draw).
const std::shared_ptr<Texture>& iconTexture(Icon icon);
// The icon as a sprite one world unit wide.
Sprite iconSprite(Icon icon);

}  // namespace platform
