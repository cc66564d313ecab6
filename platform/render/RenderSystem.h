#pragma once
// Draws the world every rendered frame: each enabled camera in depth order (opaque meshes batched
// and instanced, then blended things back to front), then the 2D overlay layer on top of everything.
// Renderers, cameras and lights register themselves while enabled; the UI and effects hook in with
// addOverlay (screen space) and addWorldPass (world space).
#include <functional>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Draw2D.h"
#include "platform/render/GpuName.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/runtime/System.h"

namespace platform {

class Camera;
class Light;
class LineRenderer;
class Material;
class MeshRenderer;
class Shader;
class SpriteRenderer;
class TextMesh3D;
class Texture;
class WorldDraw;

struct RenderSettings {
  glm::vec3 ambient{0.48f, 0.5f, 0.56f};
  glm::vec3 defaultLightDirection{-0.3f, -0.75f, 0.6f};  // travel direction when no Light exists
  glm::vec3 defaultLightColor{0.62f, 0.6f, 0.56f};
  glm::vec4 clearColor{0.6f, 0.82f, 0.96f, 1.0f};  // with no camera at all
};

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int blendedItems = 0;
  int overlayQuads = 0;
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(const RenderSettings& settings = {});
  ~RenderSystem() override;
  const char* systemName() const override { return "render"; }
  void render(World& world) override;

  RenderSettings& settings() { return settings_; }

  // Screen-space drawing after all cameras, lowest order first. Returns an id for removeOverlay.
  int addOverlay(int order, std::function<void(Draw2D&)> draw);
  void removeOverlay(int id);
  // World-space drawing inside each camera's blended pass.
  int addWorldPass(std::function<void(WorldDraw&)> draw);
  void removeWorldPass(int id);

  const RenderStats& lastFrameStats() const { return stats_; }
  Draw2D& draw2D() { return draw2d_; }

  RenderList<Camera>& cameras() { return cameras_; }
  RenderList<MeshRenderer>& meshRenderers() { return meshes_; }
  RenderList<SpriteRenderer>& spriteRenderers() { return sprites_; }
  RenderList<LineRenderer>& lineRenderers() { return lines_; }
  RenderList<TextMesh3D>& textMeshes() { return texts_; }
  RenderList<Light>& lights() { return lights_; }

  struct WorldVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    uint8_t color[4];
    float mode;
  };

 private:
  struct OpaqueItem {
    int variant;
    const Texture* texture;
    const Mesh* mesh;
    const Material* clipMaterial;
    float depth;
    MeshInstance instance;
  };
  struct BlendItem {
    int order;
    float depth;
    const Texture* texture;  // world-vertex items
    uint32_t firstIndex, indexCount;
    int meshIndex;  // blended meshes: index into blendMeshes_, else -1
  };
  struct Overlay {
    int id, order;
    std::function<void(Draw2D&)> draw;
  };
  struct WorldPass {
    int id;
    std::function<void(WorldDraw&)> draw;
  };
  friend class WorldDrawImpl;

  void scanOnce(World& world);
  void renderCamera(World& world, Camera& camera);
  void collect(World& world, Camera& camera);
  void drawOpaque(const glm::mat4& viewProj);
  void drawBlended(const glm::mat4& viewProj);
  bool useLit(int variant, const glm::mat4& viewProj, const Material* clip);
  void ensureBuffers();
  void pushBillboard(const Camera& cam, const glm::vec3 corners[4], const glm::vec4& uv,
                     const glm::vec4& color, float mode, const Texture* tex, int order);

  RenderSettings settings_;
  RenderList<Camera> cameras_;
  RenderList<MeshRenderer> meshes_;
  RenderList<SpriteRenderer> sprites_;
  RenderList<LineRenderer> lines_;
  RenderList<TextMesh3D> texts_;
  RenderList<Light> lights_;
  std::vector<Overlay> overlays_;
  std::vector<WorldPass> worldPasses_;
  int nextId_ = 1;
  bool scanned_ = false;

  // Per-frame scratch, kept between frames so steady frames do not allocate.
  std::vector<Camera*> cameraOrder_;
  std::vector<OpaqueItem> opaque_;
  std::vector<OpaqueItem> blendMeshes_;
  std::vector<BlendItem> blended_;
  std::vector<MeshInstance> instances_;
  std::vector<WorldVertex> worldVerts_;
  std::vector<uint32_t> itemIndices_;
  std::vector<uint32_t> sortedIndices_;
  std::vector<TextLine> textLines_;
  glm::vec3 lightDir_{0.0f, -1.0f, 0.0f}, lightColor_{1.0f}, cameraPos_{0.0f};
  RenderStats stats_;
  Draw2D draw2d_;

  std::unique_ptr<Shader> lit_, clip_, world_;
  gpu::Name instanceBuffer_ = 0, worldVao_ = 0, worldVbo_ = 0, worldIbo_ = 0;
  unsigned generation_ = 0;
};

}  // namespace platform
