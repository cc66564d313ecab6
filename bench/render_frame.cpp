// Cost of one rendered frame at 540x960 offscreen: 500 lit meshes, 200 UI elements and two
// billboard effects through the engine, against a bare SDL2 + GL loop drawing the same 500 meshes with
// one shader and a draw call each. Also counts heap allocations per steady-state frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Gpu.h"
#include "platform/render/Icons.h"
#include "platform/render/Light.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/WorldDraw.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/window/Window.h"

#include "bench/AllocationCounter.h"

using namespace platform;

namespace {

// Shared by the bare loop and the engine scene, so that ratio_to_bare compares equal work.
constexpr int kMeshes = 500;
// Seconds per frame of the bare loop, left here for runEngine. It stays 0 if that benchmark has
// not run, for instance when filtered out, and the ratio is then not reported.
double gBareSeconds = 0.0;

// One hidden window, made on the first call and kept for the whole process, so the benchmarks
// share its GL context. The driver variable is set before the window is created, and the last
// argument 0 keeps a value the user has already set. Without vsync a swap does not wait for a
// display.
Window& window() {
  static std::unique_ptr<Window> w = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    log::setStderrEnabled(false);
    return Window::create({.width = 540, .height = 960, .resizable = false, .vsync = false, .hidden = true});
  }();
  return *w;
}

// Five layers of ten by ten, with z from 4 to 12. Mesh 237 is column 7, row 3, layer 2, at (3.0,
// -1.8, 8). Seen from z = -12 the centres are 16 to 24 deep, between the planes at 0.3 and 100.
glm::vec3 gridPosition(int i) {
  return {static_cast<float>(i % 10) * 1.2f - 5.4f, static_cast<float>((i / 10) % 10) * 1.4f - 6.0f,
          static_cast<float>(i / 100) * 2.0f + 4.0f};
}

void finishFrame() {
  glFinish();  // llvmpipe renders at flush time; count the real work
  window().swap();
}

// The bare loop: one shader, one VAO, a uniform and a draw call per mesh.
void BM_BareGlLoop500Meshes(benchmark::State& state) {
  // Lets glibc keep up to 256 MiB of free memory at the top of the heap, so that frames do not pay
  // for giving pages back and faulting them in again.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // Must come before the shader and the buffers, which need a current GL context.
  Window& w = window();
  MeshData cube = meshgen::cube(glm::vec3(0.8f));
  // The upper 3x3 of the model matrix is enough for normals because the models only rotate and
  // move; a non-uniform scale would need the inverse transpose.
  const char* vs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() { vNormal = mat3(uModel) * aNormal; gl_Position = uMvp * vec4(aPos, 1.0); }
)";
  // Brightness runs from 0.5 on faces turned away to 1.1 on faces towards the light. The light's
  // negative z puts it on the camera's side.
  const char* fs = R"(
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  float d = max(dot(normalize(vNormal), normalize(vec3(0.35, 0.8, -0.45))), 0.0);
  fragColor = vec4(uColor.rgb * (0.5 + 0.6 * d), 1.0);
}
)";
  Shader shader("bare", vs, fs);
  GLuint vao, vbo, ibo;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  // The vertex array records the attribute setup and the index buffer binding, so it is bound
  // first, and the frame loop only has to bind it again.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.vertices.size() * sizeof(Vertex)),
               cube.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  // Four bytes per index, to match GL_UNSIGNED_INT in the draw call.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.indices.size() * 4), cube.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  // The normal starts at byte 12, after a position of three 4-byte floats. A change to the layout
  // of Vertex must be repeated here.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glm::ivec2 size = w.drawableSize();
  glm::mat4 proj = glm::perspective(glm::radians(60.0f),
                                    static_cast<float>(size.x) / static_cast<float>(size.y), 0.3f, 100.0f);
  // The scene looks along +z while glm::perspective looks along -z, so z is negated after the
  // camera at z = -12 is moved to the origin. A mesh at z = 8 goes to 20, then -20. EngineScene
  // puts its camera at the same place.
  glm::mat4 view = glm::scale(glm::mat4(1.0f), {1, 1, -1}) * glm::translate(glm::mat4(1.0f), {0, 0, 12});
  shader.use();
  // Looked up once, so the loop pays only for setting the uniforms.
  GLint uMvp = shader.uniform("uMvp"), uModel = shader.uniform("uModel"), uColor = shader.uniform("uColor");
  float angle = 0.0f;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.6f, 0.8f, 0.95f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Negating z in the view matrix reverses the winding seen on screen, so clockwise faces are
    // declared the front ones for culling.
    glFrontFace(GL_CW);
    shader.use();
    glBindVertexArray(vao);
    angle += 0.01f;
    for (int i = 0; i < kMeshes; ++i) {
      // Rotates first and translates second, so each cube turns about its own centre. Adding i
      // gives neighbours different angles, and glm::rotate normalises the axis.
      glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), gridPosition(i)),
                                    angle + static_cast<float>(i), glm::vec3(0.3f, 1.0f, 0.2f));
      glm::mat4 mvp = proj * view * model;
      glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(mvp));
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
      const glm::vec4& c = i % 3 == 0 ? palette::kRed : i % 3 == 1 ? palette::kGreen : palette::kBlue;
      glUniform4fv(uColor, 1, glm::value_ptr(c));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cube.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    finishFrame();
  }
  // Wall time per iteration, taken with the same clock as in runEngine so that the two can be
  // divided.
  gBareSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                 static_cast<double>(state.iterations());
  // The context outlives this function, which the library may call several times to find an
  // iteration count, so the buffers would pile up.
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

// Spins its object so transforms change every frame, as in a level.
class Spin : public Component {
  PRECINCT_COMPONENT(Spin)
 public:
  // Turn about y per second; at 30 and a deltaTime of 1/60 the object turns 0.5 a frame.
  float speed = 30.0f;
  void onUpdate() override { transform().rotate({0.0f, speed * world().time().deltaTime, 0.0f}); }
};

// The overlay lambda captures this and reads labels each frame, so a scene must not be moved once
// built. It needs the window to exist first, which runEngine sees to.
struct EngineScene {
  World world{WorldDef{.headless = false, .screenSize = {540, 960}}};
  RenderSystem* rs = nullptr;
  std::string labels[40];

  explicit EngineScene(bool withUi, bool withEffects = true) {
    rs = &world.addSystem<RenderSystem>();
    Object& cam = world.createObject("camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -12});
    cam.addComponent<Camera>();
    world.createObject("sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});
    // One mesh and three materials serve all 500 objects, with colours going round by i % 3 as in
    // the bare loop.
    auto mesh = Mesh::create(meshgen::cube(glm::vec3(0.8f)));
    std::shared_ptr<Material> mats[3] = {Material::create({.color = palette::kRed}),
                                         Material::create({.color = palette::kGreen}),
                                         Material::create({.color = palette::kBlue})};
    for (int i = 0; i < kMeshes; ++i) {
      Object& o = world.createObject("m");
      o.transform().setPosition(gridPosition(i));
      // Seven speeds from 20 to 50, so the meshes do not turn in step.
      o.addComponent<Spin>().speed = 20.0f + static_cast<float>(i % 7) * 5.0f;
      MeshRenderer& mr = o.addComponent<MeshRenderer>(mesh, mats[i % 3]);
      if (i % 10 == 0) mr.material().setColor(palette::kYellow);  // some own instances
    }
    if (withUi) addUi();
    if (withEffects) addEffects();
  }

  void addUi() {
    // Built once, up to "Score 4875", so that the overlay does not build strings inside the
    // counted frames.
    for (int i = 0; i < 40; ++i) labels[i] = "Score " + std::to_string(i * 125);
    rs->addOverlay(0, [this](Draw2D& d) {
      // 200 elements: 100 panels, 60 icons, 40 labels.
      for (int i = 0; i < 100; ++i) {
        // Cells of 54 by 40 fill the 540 width, and each panel leaves a gap of 4 to the next.
        // Panel 57 is column 7, row 5, so its cell starts at (378, 700).
        float x = static_cast<float>(i % 10) * 54.0f, y = static_cast<float>(i / 10) * 40.0f + 500.0f;
        d.roundRect({.rect = {x + 2, y + 2, 50, 36},
                     .color = palette::kPanel,
                     .radius = 8,
                     .outlineWidth = 2,
                     .outlineColor = palette::kPanelOutline});
      }
      for (int i = 0; i < 60; ++i) {
        float x = static_cast<float>(i % 10) * 54.0f, y = static_cast<float>(i / 10) * 54.0f + 100.0f;
        // The remainder keeps the icon index below Icon::Count when there are fewer icons than the
        // 60 drawn.
        d.quad({.rect = {x + 4, y, 46, 46},
                .texture = iconAtlas().get(),
                .uv = iconUv(static_cast<Icon>(i % static_cast<int>(Icon::Count)))});
      }
      for (int i = 0; i < 40; ++i) {
        // Four columns of 135 with the text centred at 67, in rows 40 apart like the panels but
        // half a row lower. Label 6 lies at (337, 560).
        d.text({.text = labels[i],
                .position = {static_cast<float>(i % 4) * 135.0f + 67.0f,
                             static_cast<float>(i / 4) * 40.0f + 520.0f},
                .size = 18,
                .color = palette::kText,
                .bold = true,
                .align = TextAlign::Center});
      }
    });
  }

  void addEffects() {
    // Two billboard effects of 100 quads each, as particle systems draw.
    rs->addWorldPass([](WorldDraw& wd) {
      for (int e = 0; e < 2; ++e) {
        for (int i = 0; i < 100; ++i) {
          // Steps of 0.37 radians spread 100 quads over nearly six turns of a circle of radius 2.
          // Nothing moves between frames, so only the drawing is measured, not a simulation. At z
          // = 1 they lie in front of the meshes, which begin at about 4.
          float a = static_cast<float>(i) * 0.37f;
          wd.billboard({.position = {std::cos(a) * 2.0f + (e ? 2.5f : -2.5f), std::sin(a) * 2.0f, 1.0f},
                        .size = {0.3f, 0.3f},
                        .color = e ? palette::hex(0xFFD23F, 0.7f) : palette::hex(0xFF70A6, 0.7f)});
        }
      }
    });
  }
};

void runEngine(benchmark::State& state, bool withUi, bool withEffects) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // Creates the window and its GL context before the scene's render system is built.
  window();
  EngineScene scene(withUi, withEffects);
  for (int i = 0; i < 30; ++i) {  // warm up: buffers grow, shaders compile, atlases upload
    scene.world.step(1 / 60.0f);
    scene.world.render();
    finishFrame();
  }
  long long before = gAllocations.load();
  auto t0 = std::chrono::steady_clock::now();
  long long renderAllocs = 0;
  for (auto _ : state) {
    scene.world.step(1 / 60.0f);
    // Counts render() on its own within the frame's total; the rest of allocs_per_frame comes from
    // the step, the swap and the benchmark loop.
    long long r0 = gAllocations.load();
    scene.world.render();
    renderAllocs += gAllocations.load() - r0;
    finishFrame();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(state.iterations());
  long long allocs = gAllocations.load() - before;
  // Above 1 the engine is slower than the bare loop: 12 ms against 10 ms gives 1.2.
  if (gBareSeconds > 0.0) state.counters["ratio_to_bare"] = seconds / gBareSeconds;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["render_allocs_per_frame"] =
      static_cast<double>(renderAllocs) / static_cast<double>(state.iterations());
  // Taken from the last frame alone, not a mean over the run.
  state.counters["draw_calls"] = scene.rs->lastFrameStats().drawCalls;
}

// The three variants add one layer at a time, so the difference between neighbours shows what the
// UI and then the effects cost.
void BM_Engine500MeshesOnly(benchmark::State& state) { runEngine(state, false, false); }
void BM_Engine500Meshes200Ui(benchmark::State& state) { runEngine(state, true, false); }
void BM_Engine500Meshes200UiTwoEffects(benchmark::State& state) { runEngine(state, true, true); }

}  // namespace

// Registered first because benchmarks run in this order by default, and the engine runs below
// divide by the time this one stores.
BENCHMARK(BM_BareGlLoop500Meshes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Engine500MeshesOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Engine500Meshes200Ui)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Engine500Meshes200UiTwoEffects)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
