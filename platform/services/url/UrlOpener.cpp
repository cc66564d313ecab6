#include "platform/services/url/UrlOpener.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>
#include <utility>

#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// A new tab with no handle back to the game's page (SDL's own opener leaves `window.opener` set).
EM_JS(int, pageOpenUrl, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return 0;
});
#endif

bool equalsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

UrlOpener::UrlOpener(World& world, UrlOpenerDef def)
    : opener_(std::move(def.opener)), launch_(def.launch && !world.headless()) {
#ifdef __EMSCRIPTEN__
  if (!opener_) opener_ = [](const char* url) { return pageOpenUrl(url); };
#else
  if (!opener_) opener_ = [](const char* url) { return SDL_OpenURL(url); };
#endif
}

bool UrlOpener::allowed(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;  // a real link never holds spaces or control characters
  }
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  std::string_view rest = url.substr(colon + 1);
  if (equalsLower(scheme, "https")) {
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';  // a host must follow
  }
  return (equalsLower(scheme, "market") || equalsLower(scheme, "itms-apps")) && !rest.empty();
}

UrlOpenResult UrlOpener::openUrl(std::string_view url) {
  if (!allowed(url)) {
    log::warning(EngineLogItem::LinkRefused, "Refused to open link: " + std::string(url.substr(0, 200)));
    return UrlOpenResult::Refused;
  }
  std::string text(url);
  trace::emit("open_url", {{"url", text}});
  if (!launch_) return UrlOpenResult::Skipped;
  // SDL_OpenURL returns 0 once an opener was started, even if none exists to show the page.
  if (opener_(text.c_str()) != 0) {
    log::warning("Could not open link " + text + ": " + SDL_GetError());
    return UrlOpenResult::Failed;
  }
  return UrlOpenResult::Handed;
}

}  // namespace platform
