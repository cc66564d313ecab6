#pragma once
// Linked GL programs kept in the start-up cache as the driver's own binaries: compiling GLSL is the
// largest part of a software driver's start. Keyed by both sources and the driver's name and version,
// so a driver update or an edited shader compiles again; a binary the driver rejects reads as missing.
#include <cstdint>
#include <string>

#include "platform/render/GpuName.h"

namespace platform {

class BakeCache;

// The key of a program built from these full sources by the current context's driver.
uint64_t programKey(const std::string& vertexSource, const std::string& fragmentSource);

// A linked program from the cache entry, or 0 when it is absent, stale or refused by the driver.
gpu::Name loadCachedProgram(const BakeCache& cache, const std::string& entry, uint64_t key);
// Stores a linked program's binary; false when the driver offers none or the cache cannot be written.
bool storeCachedProgram(const BakeCache& cache, const std::string& entry, uint64_t key, gpu::Name program);

}  // namespace platform
