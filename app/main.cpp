// precinct: the game. `precinct --help` lists the flags.
#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Session.h"
#ifdef __EMSCRIPTEN__
#include "app/PageHooks.h"
#endif

int main(int argc, char** argv) {
  // glibc's heap trimming makes frame times swing; keep freed memory around instead.
#ifndef __EMSCRIPTEN__
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif

  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "precinct: %s\n\n%s", parsed.error.c_str(), usageText());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  Session session(parsed.options);
#ifdef __EMSCRIPTEN__
  setPageSession(&session);
#endif
  return parsed.options.headless ? session.runHeadless() : session.runWindowed();
}
