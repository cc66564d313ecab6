/*
 * Opens libcurl at run time and fills a table of its functions, on the first call that asks for
 * it. Both accessors go through loaded(), which runs open() once and keeps the outcome, success or
 * failure, for the rest of the process. Callers test curlLibrary() for null and then read the
 * reason. Names set later than that first call have no effect.
 */
#include "platform/services/http/CurlLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

namespace {

struct Loaded {
  CurlLibrary api{};
  bool ok = false;
  std::string error;
};

template <class Fn>
bool bind(void* handle, const char* name, Fn& fn) {
  // A missing symbol leaves fn null, and the false result ends the && chain in open().
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  return fn != nullptr;
}

// Debian's OpenSSL build first, its GnuTLS build (the same interface) next.
std::vector<std::string>& libraryNames() {
  static std::vector<std::string> names{"libcurl.so.4", "libcurl-gnutls.so.4"};
  return names;
}

Loaded open() {
  Loaded l;
  void* handle = nullptr;
  for (const std::string& soname : libraryNames()) {
    // The first name that loads wins; RTLD_NOW makes unresolved functions fail here rather than at
    // a later call.
    if ((handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
  }
  if (!handle) {
    // Tells of the last name tried, as each dlopen failure replaces the message before.
    const char* why = dlerror();
    l.error = std::string("libcurl cannot be opened: ") + (why ? why : "not found");
    return l;
  }
  CurlLibrary& c = l.api;
  const bool all =
      bind(handle, "curl_global_init", c.global_init) && bind(handle, "curl_easy_init", c.easy_init) &&
      bind(handle, "curl_easy_setopt", c.easy_setopt) && bind(handle, "curl_easy_getinfo", c.easy_getinfo) &&
      bind(handle, "curl_easy_perform", c.easy_perform) &&
      bind(handle, "curl_easy_cleanup", c.easy_cleanup) &&
      bind(handle, "curl_easy_strerror", c.easy_strerror) && bind(handle, "curl_multi_init", c.multi_init) &&
      bind(handle, "curl_multi_cleanup", c.multi_cleanup) &&
      bind(handle, "curl_multi_add_handle", c.multi_add_handle) &&
      bind(handle, "curl_multi_remove_handle", c.multi_remove_handle) &&
      bind(handle, "curl_multi_perform", c.multi_perform) &&
      bind(handle, "curl_multi_info_read", c.multi_info_read) &&
      bind(handle, "curl_multi_poll", c.multi_poll) && bind(handle, "curl_multi_wakeup", c.multi_wakeup) &&
      bind(handle, "curl_slist_append", c.slist_append) &&
      bind(handle, "curl_slist_free_all", c.slist_free_all) && bind(handle, "curl_url", c.url) &&
      bind(handle, "curl_url_cleanup", c.url_cleanup) && bind(handle, "curl_url_set", c.url_set) &&
      bind(handle, "curl_url_get", c.url_get) && bind(handle, "curl_free", c.free);
  if (!all) {
    l.error = "libcurl is too old: it lacks functions the game uses";
    return l;  // the handle stays open: harmless, and unloading TLS libraries at run time is not
  }
  if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = "libcurl does not initialise";
    return l;
  }
  l.ok = true;
  return l;
}

const Loaded& loaded() {
  // A function static: threads arriving together wait for one open(), and a failure is not
  // retried.
  static const Loaded l = open();
  return l;
}

}  // namespace

// A table left partly filled by a failed open() is not handed out, since ok stays false.
const CurlLibrary* curlLibrary() { return loaded().ok ? &loaded().api : nullptr; }
const std::string& curlLibraryError() { return loaded().error; }
void setCurlLibraryNames(std::vector<std::string> names) { libraryNames() = std::move(names); }

}  // namespace platform
