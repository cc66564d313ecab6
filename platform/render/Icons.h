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
// Every icon at 128 pixels in one 512x512 atlas, so a HUD full of icons is one draw.
const std::shared_ptr<Texture>& iconAtlas();
glm::vec4 iconUv(Icon icon);  // u0, v0, u1, v1 of the icon in the atlas
// A texture of the icon alone (for materials and tiling).
const std::shared_ptr<Texture>& iconTexture(Icon icon);
// The icon as a sprite one world unit wide, from the atlas.
Sprite iconSprite(Icon icon);

}  // namespace platform
