#include <emscripten.h>

#include <cstdlib>

#include "platform/services/http/UrlParts.h"

namespace platform {
namespace {

// "scheme same host" from the browser's own URL parser (same: 1 when it is the page's own origin, which a
// relative URL is), or an empty string when it refuses the text. (No regular expressions here: EM_JS
// spaces out their characters.)
EM_JS(char*, browserUrlParts, (const char* text), {
  let out = '';
  try {
    const u = new URL(UTF8ToString(text), location.href);
    const same = u.origin == location.origin ? '1' : '0';
    if (u.hostname) out = u.protocol.slice(0, -1) + ' ' + same + ' ' + u.hostname;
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
  if (space == std::string::npos || found.size() < space + 3) {
    error = "refused: not a valid URL";
    return false;
  }
  parts = {.scheme = found.substr(0, space),
           .host = found.substr(space + 3),
           .pageOrigin = found[space + 1] == '1'};
  return true;
}

}  // namespace platform
