#pragma once
// GL entry point for the renderer: libepoxy first (never SDL_opengl.h), plus the context generation
// that GPU objects compare against so a lost context re-uploads everything lazily.
#include <epoxy/gl.h>

#include <string>

#include "platform/render/GpuName.h"

namespace platform::gpu {

// Which GLSL dialect shaders are compiled for; set once after the context is made.
enum class Dialect { Gl33, Gles30 };
void setDialect(Dialect dialect);
Dialect dialect();
// "#version ..." plus precision qualifiers for the current dialect.
const char* shaderHeader();

// Bumped when the context is lost; GPU objects made under an older generation rebuild on next use.
unsigned generation();
void markContextLost();

// Drains glGetError; logs each error with where and returns true if there was one.
bool checkErrors(const char* where);

}  // namespace platform::gpu

namespace platform::gpu {
// True while a GL context is current; GPU objects only free their names then.
bool contextAlive();
void setContextAlive(bool alive);
}  // namespace platform::gpu
