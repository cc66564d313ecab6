#pragma once
// The browser's GL: WebGL2 through emscripten's GLES 3.0 header, standing in for libepoxy's.
#include <GLES3/gl3.h>
