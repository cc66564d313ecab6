#pragma once
// The font files the game ships with (DejaVu Sans and its bold) under <asset dir>/fonts.
#include <string>

namespace platform {

std::string regularFontPath();
std::string boldFontPath();

// Empty when both fonts are there and are TrueType files; else what is wrong, for the player.
std::string fontFilesProblem();

}  // namespace platform
