/*
 * Draws a world each frame from lists that components join and leave through their render slots.
 * For each camera in depth order, render gathers visible items into reused arrays, draws opaque
 * meshes in instanced batches, then draws transparent meshes, sprites, lines, text and billboards
 * back to front within each sorting order. The arrays hold one camera's items at a time, so
 * collect, drawOpaque and drawBlended must run in that order. Overlays are drawn last, over the
 * whole screen.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Gpu.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh3D.h"
#include "platform/render/Texture.h"
#include "platform/render/VertexColor.h"
#include "platform/render/WorldDraw.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {

// Shader variant of a mesh item; kFlat is a flag on top of the base variant.
enum Variant { kLit = 0, kUnlit = 1, kClip = 2, kFlat = 4 };
// Stored per vertex as a float, so one world shader can serve textured, glyph and plain-colour
// quads in a single draw. Outlined text uses values a little below kModeGlyph.
constexpr float kModeTexture = 0.0f, kModeGlyph = 1.0f, kModeColor = 2.0f;

// The layer number is a bit position in the mask: a mask of binary 1001 shows layers 0 and 3.
bool visibleTo(const Camera& cam, const Component& c) {
  return (cam.cullingMask() >> static_cast<uint32_t>(c.object().layer())) & 1u;
}

// Picks the list by component type at compile time. A new renderable type needs a branch here, a
// line in the instantiation list below and a cast in scanOnce.
template <class T>
RenderList<T>& listOf(RenderSystem& rs) {
  if constexpr (std::is_same_v<T, Camera>) return rs.cameras();
  if constexpr (std::is_same_v<T, MeshRenderer>) return rs.meshRenderers();
  if constexpr (std::is_same_v<T, SpriteRenderer>) return rs.spriteRenderers();
  if constexpr (std::is_same_v<T, LineRenderer>) return rs.lineRenderers();
  if constexpr (std::is_same_v<T, TextMesh3D>) return rs.textMeshes();
  if constexpr (std::is_same_v<T, Light>) return rs.lights();
}

}  // namespace

// With no render system in the world the slot stays empty, and scanOnce can pick the component up
// later. Registering twice is harmless, because add ignores a slot that already has an index.
template <class T>
void registerWithRenderer(T& c) {
  if (auto* rs = c.world().template system<RenderSystem>()) listOf<T>(*rs).add(&c, c.renderSlot(), rs);
}

// Goes through the system remembered in the slot rather than looking it up in the world, so the
// component leaves the list it actually joined. A null system means it was never registered or has
// already left.
template <class T>
void unregisterFromRenderer(T& c) {
  if (RenderSystem* rs = c.renderSlot().system) listOf<T>(*rs).remove(c.renderSlot());
}

// The header only declares these templates, so each component type must be instantiated here for
// other source files to link against them.
#define PRECINCT_RENDER_LIST(T)              \
  template void registerWithRenderer<T>(T&); \
  template void unregisterFromRenderer<T>(T&);
PRECINCT_RENDER_LIST(Camera)
PRECINCT_RENDER_LIST(MeshRenderer)
PRECINCT_RENDER_LIST(SpriteRenderer)
PRECINCT_RENDER_LIST(LineRenderer)
PRECINCT_RENDER_LIST(TextMesh3D)
PRECINCT_RENDER_LIST(Light)
#undef PRECINCT_RENDER_LIST

// The per-camera sink handed to world passes.
class WorldDrawImpl : public WorldDraw {
 public:
  WorldDrawImpl(RenderSystem& rs, const Camera& cam) : rs_(rs), cam_(cam) {}
  const Camera& camera() const override { return cam_; }
  // Builds the quad's right and up axes, from the camera or from the given orientation, then turns
  // them in their own plane. At 90 degrees the new right is the old up and the new up is the old
  // left, so positive angles turn from right towards up.
  void billboard(const BillboardDef& d) override {
    glm::vec3 right, up;
    if (d.faceCamera) {
      right = cam_.transform().right();
      up = cam_.transform().up();
    } else {
      right = d.orientation * glm::vec3(1, 0, 0);
      up = d.orientation * glm::vec3(0, 1, 0);
    }
    if (d.rotation != 0.0f) {
      float a = glm::radians(d.rotation), c = std::cos(a), s = std::sin(a);
      glm::vec3 r2 = right * c + up * s, u2 = up * c - right * s;
      right = r2;
      up = u2;
    }
    glm::vec3 hx = right * (d.size.x * 0.5f), hy = up * (d.size.y * 0.5f);
    // Corner order is low-left, low-right, high-left, high-right. pushBillboard pairs its UVs and
    // indices with this order.
    glm::vec3 corners[4] = {d.position - hx - hy, d.position + hx - hy, d.position - hx + hy,
                            d.position + hx + hy};
    rs_.pushBillboard(cam_, corners, d.uv, d.color, d.texture ? kModeTexture : kModeColor, d.texture,
                      d.sortingOrder);
  }

 private:
  RenderSystem& rs_;
  const Camera& cam_;
};

// Reserving up front keeps ordinary frames from allocating; the arrays are cleared rather than
// freed, so a larger scene pays for growth only once.
RenderSystem::RenderSystem(const RenderSettings& settings) : settings_(settings) {
  opaque_.reserve(1024);
  blendMeshes_.reserve(64);
  blended_.reserve(1024);
  instances_.reserve(1024);
  worldVerts_.reserve(8192);
  itemIndices_.reserve(16384);
  sortedIndices_.reserve(16384);
  cameraOrder_.reserve(8);
  textLines_.reserve(8);
}

RenderSystem::~RenderSystem() {
  // Names made under an earlier context generation mean nothing in the current one, where the same
  // numbers could belong to other objects, so they are deleted only if the generation still
  // matches.
  if (worldVao_ && generation_ == gpu::generation() && gpu::contextAlive()) {
    glDeleteVertexArrays(1, &worldVao_);
    GLuint bufs[3] = {instanceBuffer_, worldVbo_, worldIbo_};
    glDeleteBuffers(3, bufs);
  }
}

// Ids come from the counter shared with world passes, so an overlay and a pass never have the same
// id.
int RenderSystem::addOverlay(int order, std::function<void(Draw2D&)> draw) {
  int id = nextId_++;
  Overlay o{id, order, std::move(draw)};
  // upper_bound inserts after equal orders, so overlays with the same order draw in the sequence
  // they were added: a new 5 in 1, 5, 5, 9 lands just before the 9.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int v, const Overlay& x) { return v < x.order; });
  overlays_.insert(at, std::move(o));
  return id;
}

void RenderSystem::removeOverlay(int id) {
  overlays_.erase(
      std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
      overlays_.end());
}

int RenderSystem::addWorldPass(std::function<void(WorldDraw&)> draw) {
  int id = nextId_++;
  worldPasses_.push_back({id, std::move(draw)});
  return id;
}

void RenderSystem::removeWorldPass(int id) {
  worldPasses_.erase(std::remove_if(worldPasses_.begin(), worldPasses_.end(),
                                    [id](const WorldPass& p) { return p.id == id; }),
                     worldPasses_.end());
}

void RenderSystem::scanOnce(World& world) {
  // Components enabled before this system was added missed their registration.
  scanned_ = true;
  // Components that did register are visited again here, which is harmless because their slots are
  // already taken.
  for (Object* o : world.objects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* x = dynamic_cast<Camera*>(c.get())) registerWithRenderer(*x);
      if (auto* x = dynamic_cast<MeshRenderer*>(c.get())) registerWithRenderer(*x);
      if (auto* x = dynamic_cast<SpriteRenderer*>(c.get())) registerWithRenderer(*x);
      if (auto* x = dynamic_cast<LineRenderer*>(c.get())) registerWithRenderer(*x);
      if (auto* x = dynamic_cast<TextMesh3D*>(c.get())) registerWithRenderer(*x);
      if (auto* x = dynamic_cast<Light*>(c.get())) registerWithRenderer(*x);
    }
  }
}

void RenderSystem::ensureBuffers() {
  // The old names are dropped without deleting them, since the context that owned them has been
  // replaced. Zeroing worldVao_ is also what makes the code below create new ones.
  if (generation_ != gpu::generation()) worldVao_ = instanceBuffer_ = worldVbo_ = worldIbo_ = 0;
  if (worldVao_) return;
  generation_ = gpu::generation();
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &worldVao_);
  glGenBuffers(1, &worldVbo_);
  glGenBuffers(1, &worldIbo_);
  // The vertex array records the attribute layout, the vertex buffer behind it and the element
  // buffer. drawBlended relies on this and only binds the array before uploading indices and
  // drawing.
  glBindVertexArray(worldVao_);
  glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldIbo_);
  const auto st = static_cast<GLsizei>(sizeof(WorldVertex));
  auto at = [](size_t off) { return reinterpret_cast<void*>(off); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, at(offsetof(WorldVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, at(offsetof(WorldVertex, uv)));
  glEnableVertexAttribArray(2);
  // Colours are four bytes, normalised so that 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, at(offsetof(WorldVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, st, at(offsetof(WorldVertex, mode)));
  // Unbound so that a later element buffer binding cannot replace the one recorded in this array.
  glBindVertexArray(0);
  if (!lit_) {
    lit_ = std::make_unique<Shader>("lit", shaders::kLitVertex, shaders::kLitFragment);
    clip_ = std::make_unique<Shader>("lit-clip", shaders::kLitVertex, shaders::kLitFragment,
                                     "#define CLIP_PLANE 1\n");
    world_ = std::make_unique<Shader>("world", shaders::kWorldVertex, shaders::kWorldFragment);
  }
}

void RenderSystem::render(World& world) {
  if (!gpu::contextAlive()) return;
  if (!scanned_) scanOnce(world);
  ensureBuffers();
  stats_ = {};
  glm::vec2 screen = world.input().screenSize();
  // glClear obeys the scissor box, so a test left on by earlier drawing would limit the clear to
  // part of the screen.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));

  // The first enabled light, else the default one.
  lightDir_ = glm::normalize(settings_.defaultLightDirection);
  lightColor_ = settings_.defaultLightColor;
  // The loop stops at the light in slot 0. When that light is removed, the last one in the list
  // takes its slot, so the next light used need not be the next one registered.
  for (Light* l : lights_.items()) {
    lightDir_ = l->transform().forward();
    lightColor_ = l->color() * l->intensity();
    break;
  }

  // A copy is sorted, because the list's own order must keep matching the index held in each
  // camera's slot.
  cameraOrder_.assign(cameras_.items().begin(), cameras_.items().end());
  // Plain sorts with full tie-breaks: stable_sort would allocate a buffer every frame.
  std::sort(cameraOrder_.begin(), cameraOrder_.end(), [](Camera* a, Camera* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    // The slot index breaks ties between equal depths, so the order does not flicker from frame to
    // frame. It can change when a camera is removed, as the last one moves into the gap.
    return a->renderSlot().index < b->renderSlot().index;
  });
  // Cameras do their own clearing; without any, the screen is cleared here so overlays do not pile
  // up on old contents.
  if (cameraOrder_.empty()) {
    const glm::vec4& c = settings_.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : cameraOrder_) renderCamera(world, *cam);

  // Each camera set the viewport to its own rectangle, so the full screen is restored before the
  // overlays.
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  draw2d_.begin(screen);
  for (Overlay& o : overlays_) o.draw(draw2d_);
  draw2d_.end();
  // Read after end so the figures cover this frame's overlays.
  stats_.drawCalls += draw2d_.drawCallsLastFrame();
  stats_.overlayQuads = draw2d_.quadsLastFrame();
  glBindVertexArray(0);
}

void RenderSystem::renderCamera(World& world, Camera& cam) {
  Rect r = cam.pixelRect();
  auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
  auto w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
  // A camera whose rectangle rounds to nothing is skipped whole, including its clear: a width of
  // 0.4 rounds to 0.
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  if (cam.clearFlags() != CameraClear::Nothing) {
    // glClear ignores the viewport, so the scissor box is what keeps this clear out of other
    // cameras' areas.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // A depth clear has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    // Any clear mode other than Nothing resets depth, while colour is cleared only for SolidColor.
    // Other modes therefore draw over the image of earlier cameras without being hidden by their
    // depth.
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (cam.clearFlags() == CameraClear::SolidColor) {
      const glm::vec4& c = cam.backgroundColor();
      glClearColor(c.r, c.g, c.b, c.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
  }
  collect(world, cam);
  // Must be set before drawing, as useLit passes it to the shader.
  cameraPos_ = cam.transform().position();
  glm::mat4 viewProj = cam.projectionMatrix() * cam.viewMatrix();
  // Meshes are wound outward by cross product in a left-handed world; the view's z flip makes them clockwise.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  drawOpaque(viewProj);
  drawBlended(viewProj);
}

// Appends one quad and its sort entry. With 8 vertices and 12 indices already stored, base is 8,
// first is 12 and the indices are 8, 9, 10, 10, 9, 11. Corners must come as low-left, low-right,
// high-left, high-right; uv holds the low corner in xy and the high one in zw.
void RenderSystem::pushBillboard(const Camera& cam, const glm::vec3 corners[4], const glm::vec4& uv,
                                 const glm::vec4& color, float mode, const Texture* tex, int order) {
  // Tested before anything is appended, so an invisible quad costs no vertices, indices or sort
  // entry.
  if (color.a <= 0.0f) return;
  auto base = static_cast<uint32_t>(worldVerts_.size());
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}};
  for (int i = 0; i < 4; ++i) {
    WorldVertex v;
    v.pos = corners[i];
    v.uv = uvs[i];
    packColor(v.color, color);
    v.mode = mode;
    worldVerts_.push_back(v);
  }
  auto first = static_cast<uint32_t>(itemIndices_.size());
  const uint32_t idx[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
  itemIndices_.insert(itemIndices_.end(), idx, idx + 6);
  // Corners 0 and 3 are opposite, so their midpoint is the quad's centre. Depth is the distance
  // along the camera's forward axis, not the straight-line distance.
  glm::vec3 c = (corners[0] + corners[3]) * 0.5f;
  float depth = glm::dot(c - cam.transform().position(), cam.transform().forward());
  blended_.push_back({order, depth, tex, first, 6, -1});
}

// Fills the frame arrays for one camera. Opaque meshes go to opaque_; the rest get an entry in
// blended_, which points either into blendMeshes_ or at a range of itemIndices_.
void RenderSystem::collect(World& world, Camera& cam) {
  (void)world;
  opaque_.clear();
  blendMeshes_.clear();
  blended_.clear();
  worldVerts_.clear();
  itemIndices_.clear();
  const glm::vec3 camPos = cam.transform().position();
  const glm::vec3 camFwd = cam.transform().forward();

  for (MeshRenderer* mr : meshes_.items()) {
    const Mesh* mesh = mr->mesh().get();
    const Material* mat = mr->sharedMaterial().get();
    if (!mesh || !mat || mesh->indexCount() == 0 || !visibleTo(cam, *mr)) continue;
    glm::mat4 m = mr->transform().localToWorldMatrix();
    OpaqueItem it;
    it.variant = mat->shader() == MaterialShader::Unlit       ? kUnlit
                 : mat->shader() == MaterialShader::ClipPlane ? kClip
                                                              : kLit;
    // Flat shading is added as a bit, so a flat clip material becomes 6. Unlit stays exactly 1,
    // which useLit tests for by equality.
    if (mat->flatShading() && it.variant != kUnlit) it.variant |= kFlat;
    // Falls back to the white texture, so the mesh draws can bind it without a null check.
    it.texture = mat->mainTexture() ? mat->mainTexture().get() : Texture::white().get();
    it.mesh = mesh;
    // Left null for other variants, so meshes with different materials but the same texture and
    // mesh still share a batch; their colour and texture transform travel per instance.
    it.clipMaterial = (it.variant & kClip) ? mat : nullptr;
    glm::vec3 center = glm::vec3(m * glm::vec4(mesh->boundsCenter(), 1.0f));
    it.depth = glm::dot(center - camPos, camFwd);
    std::copy_n(glm::value_ptr(m), 16, it.instance.model);
    const glm::vec4& col = mat->color();
    std::copy_n(glm::value_ptr(col), 4, it.instance.color);
    glm::vec2 s = mat->mainTextureScale(), o = mat->mainTextureOffset();
    it.instance.texST[0] = s.x;
    it.instance.texST[1] = s.y;
    it.instance.texST[2] = o.x;
    it.instance.texST[3] = o.y;
    if (mat->transparent()) {
      if (col.a <= 0.0f) continue;
      blendMeshes_.push_back(it);
      // Transparent meshes take sorting order 0 among sprites, lines and text. The index also
      // locates the instance data in the buffer, so blendMeshes_ must not be reordered after this.
      blended_.push_back({0, it.depth, nullptr, 0, 0, static_cast<int>(blendMeshes_.size() - 1)});
    } else {
      opaque_.push_back(it);
    }
  }

  for (SpriteRenderer* sr : sprites_.items()) {
    if (!visibleTo(cam, *sr)) continue;
    const Sprite& sp = sr->sprite();
    glm::vec2 size = sp.worldSize();
    // The pivot is a fraction of the size: a 2 by 1 sprite with pivot (0.5, 0.5) spans (-1, -0.5)
    // to (1, 0.5).
    glm::vec2 lo = -sp.pivot * size, hi = lo + size;
    glm::mat4 m = sr->transform().localToWorldMatrix();
    glm::vec3 corners[4] = {
        glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
        glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1))};
    glm::vec4 uv = sp.uv;
    // Flipping swaps texture coordinates only, so the corners stay where they are around the
    // pivot.
    if (sr->flipX()) std::swap(uv.x, uv.z);
    if (sr->flipY()) std::swap(uv.y, uv.w);
    const Texture* tex = sp.texture ? sp.texture.get() : nullptr;
    pushBillboard(cam, corners, uv, sr->color(), tex ? kModeTexture : kModeColor, tex, sr->sortingOrder());
  }

  for (LineRenderer* lr : lines_.items()) {
    const auto& pts = lr->positions();
    if (pts.size() < 2 || !visibleTo(cam, *lr)) continue;
    glm::mat4 m = lr->useWorldSpace() ? glm::mat4(1.0f) : lr->transform().localToWorldMatrix();
    // A closed line visits its first point again at the end: 4 points give n = 5, and point(4)
    // wraps to point 0.
    size_t n = pts.size() + (lr->loop() ? 1 : 0);
    auto point = [&](size_t i) { return glm::vec3(m * glm::vec4(pts[i % pts.size()], 1.0f)); };
    float total = 0.0f;
    // Lengths are measured after the transform, so width and colour are spread by distance along
    // the drawn line rather than by point number.
    for (size_t i = 1; i < n; ++i) total += glm::length(point(i) - point(i - 1));
    auto base = static_cast<uint32_t>(worldVerts_.size());
    auto first = static_cast<uint32_t>(itemIndices_.size());
    float run = 0.0f;
    glm::vec3 sum(0.0f);
    for (size_t i = 0; i < n; ++i) {
      glm::vec3 p = point(i);
      if (i > 0) run += glm::length(p - point(i - 1));
      // At the seam of a closed line, the first and the repeated point both use the last point and
      // point 1 as neighbours. They get the same tangent, so the ends of the ribbon meet.
      glm::vec3 prev = i > 0 ? point(i - 1) : (lr->loop() ? point(pts.size() - 1) : p);
      glm::vec3 next = i + 1 < n ? point(i + 1) : (lr->loop() ? point(1) : p);
      glm::vec3 tangent = next - prev;
      // Coinciding neighbours give no direction, so the camera's forward stands in for it.
      if (glm::dot(tangent, tangent) < 1e-12f) tangent = camFwd;
      // The ribbon widens at right angles to both the line and the direction to the viewer, so it
      // faces the camera. Under an orthographic camera that direction is the same for every point.
      glm::vec3 toCam = cam.orthographic() ? -camFwd : camPos - p;
      glm::vec3 side = glm::cross(tangent, toCam);
      float len = glm::length(side);
      // A line running straight at the viewer has a near-zero cross product; dividing by its
      // length would blow up, so the camera's right is used.
      side = len > 1e-9f ? side / len : cam.transform().right();
      float t = total > 0.0f ? run / total : 0.0f;
      // Width runs linearly between the ends: from 0.2 to 0.1, the middle is 0.15 wide and half is
      // 0.075.
      float half = 0.5f * (lr->startWidth() + (lr->endWidth() - lr->startWidth()) * t);
      glm::vec4 col = lr->colorGradient().evaluate(t);
      for (int k = 0; k < 2; ++k) {
        WorldVertex v;
        v.pos = p + side * (k == 0 ? -half : half);
        v.uv = {static_cast<float>(k), t};
        packColor(v.color, col);
        v.mode = kModeColor;
        worldVerts_.push_back(v);
      }
      sum += p;
      if (i > 0) {
        // Each point adds two vertices, and each segment joins its pair to the previous one. With
        // base 10 and i = 1 the triangles are 10, 11, 12 and 12, 11, 13.
        uint32_t a = base + static_cast<uint32_t>(i - 1) * 2;
        const uint32_t idx[6] = {a, a + 1, a + 2, a + 2, a + 1, a + 3};
        itemIndices_.insert(itemIndices_.end(), idx, idx + 6);
      }
    }
    // The whole line sorts as one item, at the mean depth of the visited points.
    float depth = glm::dot(sum / static_cast<float>(n) - camPos, camFwd);
    blended_.push_back(
        {lr->sortingOrder(), depth, nullptr, first, static_cast<uint32_t>(itemIndices_.size()) - first, -1});
  }

  for (TextMesh3D* tm : texts_.items()) {
    if (tm->text().empty() || !visibleTo(cam, *tm)) continue;
    const Font* f = tm->font() ? tm->font() : (tm->bold() ? Font::bold() : Font::regular());
    if (!f) continue;
    const float size = tm->characterSize();
    // Converts font measurements, given at the baked size, to the text's character size.
    const float k = size / f->bakeSize();
    glm::vec3 origin, right, up;
    if (tm->faceCamera()) {
      origin = tm->transform().position();
      // Only the x scale is used, so text that faces the camera keeps its proportions under uneven
      // scaling.
      float sc = tm->transform().lossyScale().x;
      right = cam.transform().right() * sc;
      up = cam.transform().up() * sc;
    } else {
      glm::mat4 m = tm->transform().localToWorldMatrix();
      origin = glm::vec3(m[3]);
      // The matrix columns already carry the object's scale, so right and up are not normalised.
      right = glm::vec3(m[0]);
      up = glm::vec3(m[1]);
    }
    f->layoutLines(tm->text(), size, 0.0f, textLines_);
    const float lineH = f->lineHeight() * k, ascent = f->ascent() * k, descent = f->descent() * k;
    // Descent counts as negative below the baseline. With ascent 0.8, descent -0.2, line height
    // 1.2 and two lines, the block is 2.2 high. The first baseline is then -0.8 for Top, 0.3 for
    // Middle and 1.4 for Bottom, where the last line's descent ends at 0.
    const float blockH = (ascent - descent) + lineH * static_cast<float>(textLines_.size() - 1);
    float firstBaseline = 0.0f;
    switch (tm->anchor()) {
      case TextBaseline::Top:
        firstBaseline = -ascent;
        break;
      case TextBaseline::Middle:
        firstBaseline = blockH * 0.5f - ascent;
        break;
      case TextBaseline::Bottom:
        firstBaseline = blockH - ascent;
        break;
      case TextBaseline::Baseline:
        break;
    }
    auto first = static_cast<uint32_t>(itemIndices_.size());
    // An outline is the same glyphs drawn first with the distance edge moved outwards.
    float outline =
        tm->outlineWidth() > 0.0f ? std::min(0.45f, tm->outlineWidth() * f->sdfPerPixel(size)) : 0.0f;
    // Pass 0 is the outline and pass 1 the fill; without an outline the loop starts at the fill.
    for (int pass = outline > 0.0f ? 0 : 1; pass < 2; ++pass) {
      const glm::vec4 passColor = pass == 0 ? tm->outlineColor() : tm->color();
      // The outline width travels inside the mode value. Its cap of 0.45 keeps the mode at 0.55 or
      // more, nearer to glyph than to texture.
      const float passMode = pass == 0 ? kModeGlyph - outline : kModeGlyph;
      for (size_t li = 0; li < textLines_.size(); ++li) {
        const TextLine& line = textLines_[li];
        // Each line is shifted by its own width, so lines of different lengths centre or
        // right-align separately.
        float x = tm->alignment() == TextAlign::Center  ? -line.width * 0.5f
                  : tm->alignment() == TextAlign::Right ? -line.width
                                                        : 0.0f;
        float y = firstBaseline - lineH * static_cast<float>(li);
        uint32_t prev = 0;
        size_t i = line.begin;
        while (i < line.end) {
          uint32_t cp = nextCodepoint(tm->text(), i);
          // Kerning needs a pair, so the first character of a line gets none.
          if (prev) x += f->kerning(prev, cp) * k;
          const Glyph& g = f->glyph(cp);
          // Glyphs such as spaces add no quad but still move the pen by their advance below.
          if (g.visible) {
            const glm::vec2 q[4] = {{x + g.x0 * k, y + g.y0 * k},
                                    {x + g.x1 * k, y + g.y0 * k},
                                    {x + g.x0 * k, y + g.y1 * k},
                                    {x + g.x1 * k, y + g.y1 * k}};
            const glm::vec2 uvs[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u0, g.v1}, {g.u1, g.v1}};
            auto b = static_cast<uint32_t>(worldVerts_.size());
            for (int c = 0; c < 4; ++c) {
              WorldVertex v;
              v.pos = origin + right * q[c].x + up * q[c].y;
              v.uv = uvs[c];
              packColor(v.color, passColor);
              v.mode = passMode;
              worldVerts_.push_back(v);
            }
            const uint32_t idx[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            itemIndices_.insert(itemIndices_.end(), idx, idx + 6);
          }
          x += g.advance * k;
          prev = cp;
        }
      }
    }
    float depth = glm::dot(origin - camPos, camFwd);
    // Outline and fill form one item, so sorting cannot separate them and the fill's later indices
    // always draw on top.
    blended_.push_back({tm->sortingOrder(), depth, f->atlas().get(), first,
                        static_cast<uint32_t>(itemIndices_.size()) - first, -1});
  }

  if (!worldPasses_.empty()) {
    // Passes run once per camera and add to the same arrays as sprites, so their billboards sort
    // together with the rest. The sink lives only for this block and must not be kept by a pass.
    WorldDrawImpl sink(*this, cam);
    for (WorldPass& p : worldPasses_) p.draw(sink);
  }
}

// Selects the program for a variant and sets its uniforms. False means the program could not be
// used, and the caller must skip the draw. Flat and unlit share the lit program through uniforms;
// only clipping has a program of its own.
bool RenderSystem::useLit(int variant, const glm::mat4& viewProj, const Material* clip) {
  Shader& s = (variant & kClip) ? *clip_ : *lit_;
  if (!s.use()) return false;
  glUniformMatrix4fv(s.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(s.uniform("uTex"), 0);
  glUniform3fv(s.uniform("uLightDir"), 1, glm::value_ptr(lightDir_));
  glUniform3fv(s.uniform("uLightColor"), 1, glm::value_ptr(lightColor_));
  glUniform3fv(s.uniform("uAmbient"), 1, glm::value_ptr(settings_.ambient));
  glUniform1f(s.uniform("uUnlit"), variant == kUnlit ? 1.0f : 0.0f);
  glUniform1f(s.uniform("uFlat"), (variant & kFlat) ? 1.0f : 0.0f);
  glUniform3fv(s.uniform("uCameraPos"), 1, glm::value_ptr(cameraPos_));
  if ((variant & kClip) && clip) {
    glm::vec4 p = clip->planePosition(), n = clip->planeNormal();
    glUniform4fv(s.uniform("uPlanePos"), 1, glm::value_ptr(p));
    glUniform4fv(s.uniform("uPlaneNormal"), 1, glm::value_ptr(n));
  }
  return true;
}

// Besides drawing the opaque meshes, this uploads the instance data of the transparent ones, so it
// must run before drawBlended even when nothing is opaque.
void RenderSystem::drawOpaque(const glm::mat4& viewProj) {
  // State first (program, texture, mesh), nearest first inside a state so early depth rejects more.
  std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.clipMaterial != b.clipMaterial) return a.clipMaterial < b.clipMaterial;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.depth < b.depth;
  });
  instances_.clear();
  // Filled after the sort, so an instance's position matches its item's. Transparent meshes
  // follow: with 10 opaque items, blend mesh 2 is instance 12.
  for (const OpaqueItem& it : opaque_) instances_.push_back(it.instance);
  for (const OpaqueItem& it : blendMeshes_) instances_.push_back(it.instance);
  stats_.meshInstances += static_cast<int>(instances_.size());
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
               instances_.data(), GL_STREAM_DRAW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // No variant is -1, so the first batch always sets up its program.
  int boundVariant = -1;
  const Material* boundClip = nullptr;
  const Texture* boundTex = nullptr;
  size_t i = 0;
  while (i < opaque_.size()) {
    const OpaqueItem& a = opaque_[i];
    size_t j = i + 1;
    // Extends the run while the state is the same; sorting has put such items side by side, so
    // items 3 to 6 with one mesh and state become a single draw of 4 instances.
    while (j < opaque_.size() && opaque_[j].variant == a.variant &&
           opaque_[j].clipMaterial == a.clipMaterial && opaque_[j].texture == a.texture &&
           opaque_[j].mesh == a.mesh) {
      ++j;
    }
    if (a.variant != boundVariant || a.clipMaterial != boundClip) {
      // Skips the whole run but leaves the bound state as it was, so the next run with this state
      // tries again.
      if (!useLit(a.variant, viewProj, a.clipMaterial)) {
        i = j;
        continue;
      }
      boundVariant = a.variant;
      boundClip = a.clipMaterial;
    }
    if (a.texture != boundTex) {
      a.texture->bind(0);
      boundTex = a.texture;
    }
    // The byte offset makes the run's first item instance 0 of the draw.
    a.mesh->bind(instanceBuffer_, i * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, a.mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(j - i));
    ++stats_.drawCalls;
    i = j;
  }
}

// Draws transparent meshes and quads in one sorted sequence, switching between the mesh programs
// and the world program as needed.
void RenderSystem::drawBlended(const glm::mat4& viewProj) {
  if (blended_.empty()) return;
  stats_.blendedItems += static_cast<int>(blended_.size());
  std::sort(blended_.begin(), blended_.end(), [](const BlendItem& a, const BlendItem& b) {
    // Sorting order decides first, then farther items go before nearer ones. Ties fall back to
    // mesh index and first index, which keeps quads in the order they were collected.
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.meshIndex != b.meshIndex) return a.meshIndex < b.meshIndex;
    return a.firstIndex < b.firstIndex;
  });
  // Lay the quads' indices out in draw order so neighbours with one texture become one draw.
  sortedIndices_.clear();
  for (BlendItem& b : blended_) {
    if (b.meshIndex >= 0) continue;
    auto at = static_cast<uint32_t>(sortedIndices_.size());
    sortedIndices_.insert(sortedIndices_.end(), itemIndices_.begin() + b.firstIndex,
                          itemIndices_.begin() + b.firstIndex + b.indexCount);
    // From here on firstIndex refers to sortedIndices_, not itemIndices_. A quad collected at
    // index 12 but sorted to the front now starts at 0.
    b.firstIndex = at;
  }
  if (!worldVerts_.empty()) {
    glBindVertexArray(worldVao_);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(worldVerts_.size() * sizeof(WorldVertex)),
                 worldVerts_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sortedIndices_.size() * sizeof(uint32_t)),
                 sortedIndices_.data(), GL_STREAM_DRAW);
  }
  glEnable(GL_BLEND);
  // Alpha has its own factors so coverage builds up in the target: 0.5 over 0.5 gives 0.75, where
  // the colour factors would leave it at 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are still hidden by opaque depth but write none, so they cannot cut holes in one
  // another.
  glDepthMask(GL_FALSE);
  const size_t opaqueCount = opaque_.size();
  size_t i = 0;
  while (i < blended_.size()) {
    const BlendItem& a = blended_[i];
    if (a.meshIndex >= 0) {
      const OpaqueItem& m = blendMeshes_[static_cast<size_t>(a.meshIndex)];
      // An earlier quad run may have turned culling off.
      glEnable(GL_CULL_FACE);
      if (useLit(m.variant, viewProj, m.clipMaterial)) {
        m.texture->bind(0);
        m.mesh->bind(instanceBuffer_,
                     (opaqueCount + static_cast<size_t>(a.meshIndex)) * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, m.mesh->indexCount(), GL_UNSIGNED_INT, nullptr, 1);
        ++stats_.drawCalls;
      }
      ++i;
      continue;
    }
    // Quads read no texture unless textured, so a run may span colour-only items.
    const Texture* tex = a.texture;
    uint32_t count = a.indexCount;
    size_t j = i + 1;
    // The first textured item in a run fixes its texture. Colour-only, A, colour-only, B gives one
    // draw with A for the first three and a second draw for B.
    while (j < blended_.size() && blended_[j].meshIndex < 0 &&
           (!blended_[j].texture || !tex || blended_[j].texture == tex)) {
      if (!tex) tex = blended_[j].texture;
      count += blended_[j].indexCount;
      ++j;
    }
    glDisable(GL_CULL_FACE);  // sprites and text read from behind stay visible
    if (world_->use()) {
      glUniformMatrix4fv(world_->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform1i(world_->uniform("uTex"), 0);
      (tex ? *tex : *Texture::white()).bind(0);
      // Bound again for each run, since a mesh drawn in between uses its own vertex setup.
      glBindVertexArray(worldVao_);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(a.firstIndex) * sizeof(uint32_t)));
      ++stats_.drawCalls;
    }
    i = j;
  }
  // Depth writes and blending go back to their usual state for whatever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace platform
