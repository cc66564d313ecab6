// Program binaries in the start-up cache: a hit draws like the compiled program; anything the driver
// cannot take back is a miss that leaves no GL error behind, so the caller simply compiles.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GlFixture.h"
#include "TempDir.h"
#include "platform/render/Gpu.h"
#include "platform/render/ProgramCache.h"
#include "platform/runtime/BakeCache.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("precinct-programs") {}
};

// One oversized triangle, made from gl_VertexID without any vertex buffer. Its corners are (-1,
// -1), (3, -1) and (-1, 3), which covers the whole -1 to 1 square of the viewport.
const std::string kVertex = std::string(gpu::shaderHeader()) +
                            "void main() {\n"
                            "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
                            "  gl_Position = vec4(p, 0.0, 1.0);\n"
                            "}\n";
const std::string kFragment = std::string(gpu::shaderHeader()) +
                              "out vec4 c;\n"
                              "void main() { c = vec4(0.0, 1.0, 0.0, 1.0); }\n";

GLuint compileAndLink() {
  GLuint p = glCreateProgram();
  // The hint takes effect at link time, so it has to be set before glLinkProgram for the binary to
  // be fetched afterwards.
  glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  for (auto [type, src] :
       {std::pair{GL_VERTEX_SHADER, &kVertex}, std::pair{GL_FRAGMENT_SHADER, &kFragment}}) {
    GLuint s = glCreateShader(type);
    const char* text = src->c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    glAttachShader(p, s);
    // An attached shader is only marked for deletion here; GL frees it once the program that holds
    // it is deleted.
    glDeleteShader(s);
  }
  glLinkProgram(p);
  return p;
}

class ProgramCacheTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip inside the base SetUp returns from that function only, so without this check the GL
    // call below would run with no context to rely on.
    if (IsSkipped()) return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats == 0) GTEST_SKIP() << "this driver offers no program binaries";
  }
  TempDir dir;
  // Declared after dir because its initializer reads dir.path, and members are built in
  // declaration order.
  BakeCache cache{BakeCacheDef{.dir = dir.path.string()}};
};

TEST_F(ProgramCacheTest, AStoredProgramComesBackAndDraws) {
  const uint64_t key = programKey(kVertex, kFragment);
  GLuint compiled = compileAndLink();
  ASSERT_TRUE(storeCachedProgram(cache, "green", key, compiled));
  // The original is gone before the load, so the draw below can only come from the restored
  // binary.
  glDeleteProgram(compiled);

  GLuint loaded = loadCachedProgram(cache, "green", key);
  ASSERT_NE(loaded, 0u);
  // Core profiles refuse to draw without a bound vertex array, even when the shader reads no
  // attributes.
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glViewport(0, 0, size_.x, size_.y);
  // Clearing to red means the green found below must come from the triangle.
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(loaded);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  EXPECT_TRUE(near(meanColor(0, 0, 8, 8), {0, 1, 0, 1}));
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(loaded);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ProgramCacheTest, MissesCompileAgain) {
  const uint64_t key = programKey(kVertex, kFragment);
  EXPECT_NE(key, programKey(kVertex, kFragment + "\n")) << "an edited source is a new key";
  EXPECT_EQ(loadCachedProgram(cache, "green", key), 0u) << "nothing stored yet";

  GLuint compiled = compileAndLink();
  ASSERT_TRUE(storeCachedProgram(cache, "green", key, compiled));
  glDeleteProgram(compiled);
  // The name matches a stored entry but the key does not, so this must miss and not hand back the
  // program stored under the other key.
  EXPECT_EQ(loadCachedProgram(cache, "green", key + 1), 0u) << "another driver or source";

  // An entry whose checksum holds but whose binary the driver refuses (a driver that changed under
  // the same version strings, a format it no longer knows).
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"unknown format", {0xff, 0xff, 0xff, 0x7f, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"format only", {0, 0, 0, 0}},
  };
  for (const auto& r : refused) {
    ASSERT_TRUE(cache.store("green", key, r.bytes));
    EXPECT_EQ(loadCachedProgram(cache, "green", key), 0u) << r.name;
    // Reading the error also clears it, so checking inside the loop ties a leftover error to the
    // row that caused it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << r.name;
  }
}

}  // namespace
