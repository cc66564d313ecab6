/*
 * Holds the shader dialect, the context generation and the alive flag as process-wide variables
 * without locking, and drains GL's error flags on request.
 */
#include "platform/render/Gpu.h"

#include <string>
#include <type_traits>

#include "platform/runtime/Log.h"

namespace platform::gpu {

static_assert(std::is_same_v<Name, GLuint> && std::is_same_v<Location, GLint>);

namespace {
Dialect gDialect = Dialect::Gl33;
// Starts at 1, so a stored 0 reads as stale until the counter wraps.
unsigned gGeneration = 1;
}  // namespace

void setDialect(Dialect d) { gDialect = d; }
Dialect dialect() { return gDialect; }

const char* shaderHeader() {
  if (gDialect == Dialect::Gles30) {
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
  }
  return "#version 330 core\n";
}

unsigned generation() { return gGeneration; }
void markContextLost() { ++gGeneration; }

bool checkErrors(const char* where) {
  bool any = false;
  // Each glGetError call clears one flag; stopping early would blame leftovers on a later caller.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    log::error(std::string("GL error 0x") + std::to_string(e) + " at " + where);
    any = true;
  }
  return any;
}

}  // namespace platform::gpu

namespace platform::gpu {
namespace {
bool gAlive = false;
}
bool contextAlive() { return gAlive; }
void setContextAlive(bool alive) { gAlive = alive; }
}  // namespace platform::gpu
