/*
 * Saves a linked GL program as the driver's own binary and rebuilds a program from it later.
 * programKey hashes the sources and the driver's strings; load and store must be given the same
 * key. Both share one entry layout: a 32-bit binary format, then the driver's bytes. Failures come
 * back as 0 or false, so the caller can compile from source instead.
 */
#include "platform/render/ProgramCache.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/render/Gpu.h"
#include "platform/runtime/BakeCache.h"

namespace platform {

namespace {

const char* glText(GLenum what) {
  const auto* text = reinterpret_cast<const char*>(glGetString(what));
  return text ? text : "";
}

bool binariesOffered() {
#ifdef __EMSCRIPTEN__
  return false;  // WebGL has no program binaries
#else
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
#endif
}

}  // namespace

uint64_t programKey(const std::string& vertexSource, const std::string& fragmentSource) {
  uint64_t key = textHash(vertexSource);
  key = textHash(fragmentSource, key);
  // The separator goes in before each driver string so text cannot shift between neighbours: "ab"
  // then "c" must not hash like "a" then "bc".
  for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION})
    key = textHash(glText(what), textHash("|", key));
  return key;
}

GLuint loadCachedProgram(const BakeCache& cache, const std::string& entry, uint64_t key) {
#ifdef __EMSCRIPTEN__
  (void)cache, (void)entry, (void)key;
  return 0;
#else
  if (!binariesOffered()) return 0;
  const std::optional<std::vector<uint8_t> > bytes = cache.load(entry, key);
  if (!bytes) return 0;
  ByteReader in(*bytes);
  uint32_t format = 0;
  // An entry with nothing after the format is a miss too: 4 bytes stop here, 5 go on to the
  // driver.
  if (!in.get(format) || bytes->size() <= sizeof format) return 0;
  GLuint program = glCreateProgram();
  glProgramBinary(program, format, bytes->data() + sizeof format,
                  static_cast<GLsizei>(bytes->size() - sizeof format));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    while (glGetError() != GL_NO_ERROR) {
    }  // a refused binary (GL_INVALID_ENUM for an unknown format) is a miss, not a fault
    return 0;
  }
  return program;
#endif
}

bool storeCachedProgram(const BakeCache& cache, const std::string& entry, uint64_t key, GLuint program) {
#ifdef __EMSCRIPTEN__
  (void)cache, (void)entry, (void)key, (void)program;
  return false;
#else
  if (!cache.enabled() || !binariesOffered()) return false;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return false;
  // The format sits in front of the binary: a reported length of 1000 makes 1004 bytes, and if the
  // driver writes only 900 the vector is cut to 904.
  std::vector<uint8_t> bytes(sizeof(uint32_t) + static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(uint32_t));
  if (written <= 0) return false;
  bytes.resize(sizeof(uint32_t) + static_cast<size_t>(written));
  const auto format32 = static_cast<uint32_t>(format);
  std::copy_n(reinterpret_cast<const uint8_t*>(&format32), sizeof format32, bytes.begin());
  return cache.store(entry, key, bytes);
#endif
}

}  // namespace platform
