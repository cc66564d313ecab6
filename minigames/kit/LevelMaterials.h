#pragma once
// The materials level scenes are painted with: lit for solid things under the sun, unlit for markings
// and pads that must keep their exact colour. Colours come from the house palette
// (platform/render/Palette.h), so every level looks like the same game.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/Material.h"

namespace scenekit {

std::shared_ptr<platform::Material> lit(const glm::vec4& colour);
std::shared_ptr<platform::Material> unlit(const glm::vec4& colour);

}  // namespace scenekit
