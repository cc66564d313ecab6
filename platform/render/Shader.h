#pragma once
// A linked GL program built from dialect-free GLSL bodies; the version header and precision lines
// are prepended for GL 3.3 core or GLES 3.0. Rebuilds itself after a lost context.
#include <string>

#include "platform/render/GpuName.h"

namespace platform {

class Shader {
 public:
  Shader(std::string name, std::string vertexBody, std::string fragmentBody, std::string defines = {});
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Builds if needed and makes the program current; false (logged once) if it does not compile.
  bool use();
  gpu::Location uniform(const char* name) const;
  bool valid() const { return program_ != 0; }
  const std::string& name() const { return name_; }
  // The full sources for the current dialect (tests compile them both ways).
  std::string vertexSource() const;
  std::string fragmentSource() const;

 private:
  bool build();
  std::string name_, vs_, fs_, defines_;
  gpu::Name program_ = 0;
  unsigned generation_ = 0;
  bool failed_ = false;
};

}  // namespace platform
