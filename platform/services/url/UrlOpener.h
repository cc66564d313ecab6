#pragma once
// Opens store pages and web links in the device's store app or browser. Only https: and the store
// schemes (market:, itms-apps:) get through; anything else is refused and logged.
#include <functional>
#include <string_view>

#include "platform/runtime/System.h"

namespace platform {

class World;

enum class UrlOpenResult {
  Refused,  // not a link we open (logged as a warning)
  Skipped,  // allowed, but this run launches nothing (headless): only traced
  Handed,   // given to the system's opener; it gives no word on whether anything opened
  Failed,   // the system could not even start an opener (logged)
};

struct UrlOpenerDef {
  bool launch = true;  // never in a headless world
  // How a link reaches the system, 0 on success; SDL_OpenURL unless a test stands in.
  std::function<int(const char* url)> opener;
};

class UrlOpener : public System {
 public:
  explicit UrlOpener(World& world, UrlOpenerDef def = {});
  const char* systemName() const override { return "url"; }

  // Every allowed link is traced as open_url {url}.
  UrlOpenResult openUrl(std::string_view url);

  // https://host…, market:…, itms-apps:… (scheme in any case), with no spaces or control characters.
  static bool allowed(std::string_view url);

 private:
  std::function<int(const char*)> opener_;
  bool launch_;
};

}  // namespace platform
