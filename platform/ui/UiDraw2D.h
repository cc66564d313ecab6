#pragma once
// Draws a UI draw list through the 2D batcher. Camera-attached layers cover the same pixels as an
// overlay, so every layer is drawn in screen space, in list order.
#include <functional>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/render/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class Draw2D;
class Texture;

// Where a named sprite lives: a texture and the region of it (u0, v0, u1, v1).
struct UiSpriteImage {
  const Texture* texture = nullptr;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};
using UiSpriteLookup = std::function<UiSpriteImage(std::string_view name)>;

// The game's icons by name, from the icon atlas (the lookup the UI uses unless told otherwise).
UiSpriteImage findIconSprite(std::string_view name);
UiSprite uiIcon(Icon icon);  // for ImageDef::sprite

// Emits every command between the caller's begin() and end(). Unknown sprites draw as flat colour.
void drawUi(const UiDrawList& list, Draw2D& draw, const UiSpriteLookup& sprites = {});

}  // namespace platform
