/*
 * Keeps a material's named properties in one small list per type, searched from front to back.
 * Three names go to dedicated fields instead: "_Color" and "_MainTex" to the definition,
 * "_MainTex_ST" to scale and offset. The plain accessors of the class use those same fields, so a
 * value set one way reads back the other way.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace platform {

namespace {

// The pointer leads into the list, so an append may invalidate it; use it at once.
template <class V>
V* findIn(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  for (auto& [k, v] : list) {
    if (k == name) return &v;
  }
  return nullptr;
}

template <class V>
const V* findIn(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  for (const auto& [k, v] : list) {
    if (k == name) return &v;
  }
  return nullptr;
}

// Replaces the value under an existing name and appends otherwise, so a name occurs at most once
// per list.
template <class V>
void setIn(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
  if (V* v = findIn(list, name)) {
    *v = std::move(value);
  } else {
    list.emplace_back(std::string(name), std::move(value));
  }
}

}  // namespace

std::shared_ptr<Material> Material::create(const MaterialDef& def) { return std::make_shared<Material>(def); }

Material::Material(const MaterialDef& def) : def_(def) {}

std::shared_ptr<Material> Material::clone() const {
  // The member-wise copy duplicates the property lists, but both materials still point at the same
  // textures.
  auto m = std::make_shared<Material>(*this);
  if (!def_.name.empty()) m->def_.name = def_.name + " (instance)";
  return m;
}

void Material::setFloat(std::string_view name, float value) { setIn(floats_, name, value); }

float Material::getFloat(std::string_view name, float fallback) const {
  const float* v = findIn(floats_, name);
  return v ? *v : fallback;
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
  if (name == "_Color") {
    def_.color = value;
    return;
  }
  if (name == "_MainTex_ST") {
    // Scale is in xy and offset in zw: (2, 2, 0.5, 0) gives scale (2, 2) and offset (0.5, 0).
    scale_ = {value.x, value.y};
    offset_ = {value.z, value.w};
    return;
  }
  setIn(vectors_, name, value);
}

glm::vec4 Material::getVector(std::string_view name, const glm::vec4& fallback) const {
  if (name == "_Color") return def_.color;
  if (name == "_MainTex_ST") return {scale_, offset_};
  const glm::vec4* v = findIn(vectors_, name);
  return v ? *v : fallback;
}

void Material::setColor(std::string_view name, const glm::vec4& value) { setVector(name, value); }
glm::vec4 Material::getColor(std::string_view name) const { return getVector(name); }

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  if (name == "_MainTex") {
    def_.texture = std::move(texture);
    return;
  }
  setIn(textures_, name, std::move(texture));
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
  if (name == "_MainTex") return def_.texture;
  const std::shared_ptr<Texture>* t = findIn(textures_, name);
  return t ? *t : nullptr;
}

bool Material::hasProperty(std::string_view name) const {
  // These count as present even when the main texture is null.
  if (name == "_Color" || name == "_MainTex" || name == "_MainTex_ST") return true;
  return findIn(floats_, name) || findIn(vectors_, name) || findIn(textures_, name);
}

}  // namespace platform
