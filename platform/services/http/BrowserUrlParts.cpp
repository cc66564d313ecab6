#include <emscripten.h>

#include <cstdlib>

#include "platform/services/http/UrlParts.h"

namespace platform {
namespace {

// "scheme host" from the browser's own URL parser, or an empty string when it refuses the text.
EM_JS(char*, browserUrlParts, (const char* text), {
  let out = '';
  try {
    const u = new URL(UTF8ToString(text));
    if (u.hostname) out = u.protocol.replace(/ : $ /, '') + ' ' + u.hostname;
  } catch (e) {
  }
  const size = lengthBytesUTF8(out) + 1;
  const p = _malloc(size);
  stringToUTF8(out, p, size);
  return p;
});

}  // namespace

bool parseUrlParts(const std::string& url, UrlParts& parts, std::string& error) {
  char* raw = browserUrlParts(url.c_str());
  const std::string found(raw);
  std::free(raw);
  const std::size_t space = found.find(' ');
  if (space == std::string::npos) {
    error = "refused: not a valid absolute URL";
    return false;
  }
  parts = {.scheme = found.substr(0, space), .host = found.substr(space + 1)};
  return true;
}

}  // namespace platform
