/*
 * Turns 0xRRGGBB numbers into RGBA constants with channels from 0 to 1. The roles repeat some hues
 * as numbers instead of referring to them, so a change to a hue does not carry over to its role.
 * The helper at the end scales a colour without clamping, so a factor above 1 can push a channel
 * past 1.
 */
#pragma once
// The game's palette: bright, friendly, high-contrast on phones. Every colour the art uses comes from here.
#include <cstdint>

#include <glm/vec4.hpp>

namespace platform::palette {

// Shifts each byte down, masks it and divides by 255: 0xFF9F1C gives 1.0, 0.624 and 0.110. Bits
// above the lower 24 are ignored, so opacity comes from alpha alone.
constexpr glm::vec4 hex(uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Base hues.
constexpr glm::vec4 kRed = hex(0xF2545B);
constexpr glm::vec4 kOrange = hex(0xFF9F1C);
constexpr glm::vec4 kYellow = hex(0xFFD23F);
constexpr glm::vec4 kGold = hex(0xF4B400);
constexpr glm::vec4 kGreen = hex(0x3BCEAC);
constexpr glm::vec4 kLime = hex(0x9BE564);
constexpr glm::vec4 kSky = hex(0x4CC9F0);
constexpr glm::vec4 kBlue = hex(0x3A86FF);
constexpr glm::vec4 kNavy = hex(0x1D3557);
constexpr glm::vec4 kPurple = hex(0x8338EC);
constexpr glm::vec4 kPink = hex(0xFF70A6);
constexpr glm::vec4 kBrown = hex(0xA0653A);
constexpr glm::vec4 kSkin = hex(0xFFCFA3);

// Neutrals.
constexpr glm::vec4 kWhite = hex(0xFFFFFF);
constexpr glm::vec4 kCream = hex(0xFFF8E7);
constexpr glm::vec4 kLightGrey = hex(0xDDE3EA);
constexpr glm::vec4 kGrey = hex(0x8D99AE);
constexpr glm::vec4 kDark = hex(0x2B2D42);
constexpr glm::vec4 kInk = hex(0x14142B);
// Black at 35 percent opacity.
constexpr glm::vec4 kShadow = hex(0x000000, 0.35f);
constexpr glm::vec4 kClear = hex(0x000000, 0.0f);

// Roles.
constexpr glm::vec4 kBackground = hex(0x9AD1F5);  // sky behind scenes
constexpr glm::vec4 kPanel = hex(0xFFFFFF, 0.94f);
// Same value as kNavy.
constexpr glm::vec4 kPanelOutline = hex(0x1D3557);
constexpr glm::vec4 kButton = hex(0x3BCEAC);
constexpr glm::vec4 kButtonPressed = hex(0x2A9D8F);
constexpr glm::vec4 kButtonDisabled = hex(0xB8C0CC);
constexpr glm::vec4 kText = hex(0x2B2D42);
constexpr glm::vec4 kTextOnColour = hex(0xFFFFFF);
constexpr glm::vec4 kPolice = hex(0x2F5DA8);
constexpr glm::vec4 kCoin = hex(0xFFC93C);
constexpr glm::vec4 kHeart = hex(0xF2545B);
// Same value as kGold; change both to keep them matched.
constexpr glm::vec4 kKey = hex(0xF4B400);

// Multiplies rgb by f (f < 1 darkens), keeps alpha.
constexpr glm::vec4 shade(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace platform::palette
