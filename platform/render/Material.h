#pragma once
// Surface settings shared by the renderers that point at it. Named properties follow the usual
// shader names: "_Color" is the colour, "_MainTex" the main texture, "_PlanePos" / "_PlaneNormal"
// the clip plane read by the ClipPlane shader; any other name is stored for game code to read back.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Texture;

enum class MaterialShader {
  Lit,        // diffuse from the directional light plus ambient
  Unlit,      // colour × texture
  ClipPlane,  // lit, discarding the side of the plane its normal points to
};

struct MaterialDef {
  std::string name;
  MaterialShader shader = MaterialShader::Lit;
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> texture;  // null: white
  bool transparent = false;          // blended, drawn back to front after opaque things
  bool flatShading = false;          // faceted: each triangle lit by its own normal
};

class Material {
 public:
  static std::shared_ptr<Material> create(const MaterialDef& def = {});
  explicit Material(const MaterialDef& def);
  std::shared_ptr<Material> clone() const;  // an independent copy (a renderer's own instance)

  const std::string& name() const { return def_.name; }
  void setName(std::string name) { def_.name = std::move(name); }
  MaterialShader shader() const { return def_.shader; }
  void setShader(MaterialShader shader) { def_.shader = shader; }
  bool transparent() const { return def_.transparent; }
  void setTransparent(bool transparent) { def_.transparent = transparent; }
  bool flatShading() const { return def_.flatShading; }
  void setFlatShading(bool flat) { def_.flatShading = flat; }

  const glm::vec4& color() const { return def_.color; }
  void setColor(const glm::vec4& color) { def_.color = color; }
  const std::shared_ptr<Texture>& mainTexture() const { return def_.texture; }
  void setMainTexture(std::shared_ptr<Texture> texture) { def_.texture = std::move(texture); }
  glm::vec2 mainTextureOffset() const { return offset_; }
  void setMainTextureOffset(glm::vec2 offset) { offset_ = offset; }
  glm::vec2 mainTextureScale() const { return scale_; }
  void setMainTextureScale(glm::vec2 scale) { scale_ = scale; }

  // Named properties.
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name, float fallback = 0.0f) const;
  void setVector(std::string_view name, const glm::vec4& value);
  glm::vec4 getVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  void setColor(std::string_view name, const glm::vec4& value);
  glm::vec4 getColor(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture(std::string_view name) const;
  bool hasProperty(std::string_view name) const;

  // The clip plane, read each frame by the ClipPlane shader.
  glm::vec4 planePosition() const { return getVector("_PlanePos"); }
  glm::vec4 planeNormal() const { return getVector("_PlaneNormal", {0.0f, 1.0f, 0.0f, 0.0f}); }

 private:
  MaterialDef def_;
  glm::vec2 offset_{0.0f}, scale_{1.0f};
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, glm::vec4>> vectors_;
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
};

}  // namespace platform
