/*
 * Wraps a colour in a material: lit keeps the default shader of MaterialDef, while unlit selects
 * the Unlit one.
 */
#include "minigames/kit/LevelMaterials.h"

namespace scenekit {

std::shared_ptr<platform::Material> lit(const glm::vec4& colour) {
  platform::MaterialDef def;
  def.color = colour;
  return platform::Material::create(def);
}

std::shared_ptr<platform::Material> unlit(const glm::vec4& colour) {
  platform::MaterialDef def;
  def.shader = platform::MaterialShader::Unlit;
  def.color = colour;
  return platform::Material::create(def);
}

}  // namespace scenekit
