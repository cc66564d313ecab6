/*
 * Turns two GLSL bodies into a linked GL program on first use and keeps it until the context
 * generation changes. use() drives the work: it drops state from an older generation, lets build()
 * run, then makes the program current. build() asks the bake cache for a stored program first and
 * compiles and links only on a miss, storing the result.
 */
#include "platform/render/Shader.h"

#include <vector>

#include "platform/render/Gpu.h"
#include "platform/render/ProgramCache.h"
#include "platform/runtime/BakeCache.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Returns 0 on failure with the shader object already deleted, so build() only cleans up a stage
// that succeeded.
GLuint compile(GLenum type, const std::string& src, const std::string& name) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    log::error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Shader::Shader(std::string name, std::string vertexBody, std::string fragmentBody, std::string defines)
    : name_(std::move(name)),
      vs_(std::move(vertexBody)),
      fs_(std::move(fragmentBody)),
      defines_(std::move(defines)) {}

Shader::~Shader() {
  // A name means something only in the generation that made it; after a context loss the same
  // number may belong to another program.
  if (program_ && generation_ == gpu::generation() && gpu::contextAlive()) glDeleteProgram(program_);
}

std::string Shader::vertexSource() const { return std::string(gpu::shaderHeader()) + defines_ + vs_; }
std::string Shader::fragmentSource() const { return std::string(gpu::shaderHeader()) + defines_ + fs_; }

bool Shader::use() {
  if (generation_ != gpu::generation()) {
    program_ = 0;
    failed_ = false;
  }
  // failed_ stops a broken shader from being compiled and logged again on every call.
  if (!program_ && !failed_ && !build()) failed_ = true;
  if (!program_) return false;
  glUseProgram(program_);
  return true;
}

GLint Shader::uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

bool Shader::build() {
  // Recorded even when the build fails, otherwise use() would take the failure for an old
  // context's and clear failed_.
  generation_ = gpu::generation();
  const std::string vertex = vertexSource(), fragment = fragmentSource();
  const uint64_t key = programKey(vertex, fragment);
  if (GLuint cached = loadCachedProgram(BakeCache::shared(), "program-" + name_, key)) {
    program_ = cached;
    return true;
  }
  GLuint v = compile(GL_VERTEX_SHADER, vertex, name_);
  GLuint f = v ? compile(GL_FRAGMENT_SHADER, fragment, name_) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return false;
  }
  GLuint p = glCreateProgram();
#ifndef __EMSCRIPTEN__
  // The hint counts at link time, so it must be set before glLinkProgram.
  glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(p, sizeof(text), nullptr, text);
    log::error("shader " + name_ + " does not link: " + text);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  storeCachedProgram(BakeCache::shared(), "program-" + name_, key, p);
  return true;
}

}  // namespace platform
