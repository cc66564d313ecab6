// The start-up floor: the least an SDL2 + GL 3.3 program does before its first frame is on screen.
// Opens a 540x960 window, draws one triangle, swaps, prints "first-frame <steady clock ns>", quits.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

namespace {

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  // A null length array makes GL read the source up to its terminating zero, which string literals
  // have.
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  // SDL reads these attributes when it creates the window and the context, so all of them have to
  // be set before both calls.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  // A null window skips the context call, so the one check below catches either failure and
  // SDL_GetError still holds the message of the call that failed.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER,
                                  "#version 330 core\n"
                                  "layout(location = 0) in vec2 p;\n"
                                  "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n"));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                  "#version 330 core\n"
                                  "out vec4 c;\n"
                                  "void main() { c = vec4(1.0, 0.5, 0.1, 1.0); }\n"));
  glLinkProgram(program);
  const float triangle[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  // The core profile has no default vertex array, so one must be bound before the attribute setup
  // that it records.
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
  // Two floats per vertex with stride 0 means tightly packed: 8 bytes each, 24 for the triangle.
  // The null pointer is offset 0 in the bound buffer.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  glViewport(0, 0, 540, 960);
  glClearColor(0.2f, 0.3f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  SDL_GL_SwapWindow(window);
  // Read straight after the swap call returns, so neither the printing nor the teardown counts.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first-frame %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  // Output to a pipe is buffered, so flushing hands the line to a reader before the teardown
  // starts.
  std::fflush(stdout);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
