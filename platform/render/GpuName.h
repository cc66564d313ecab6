#pragma once
// GL object names and uniform locations as plain integers, so headers that hold them need not include
// the GL loader (Gpu.cpp checks they are GL's own types).

namespace platform::gpu {

using Name = unsigned int;  // GLuint
using Location = int;       // GLint

}  // namespace platform::gpu
