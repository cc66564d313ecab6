#pragma once
// libcurl opened on first use instead of at program start: it and the TLS, Kerberos and LDAP libraries
// behind it (about 25, 6 MB resident) cost every start the time to bind them, and a start makes no request.
#include <curl/curl.h>

#include <string>
#include <vector>

namespace platform {

struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_wakeup) multi_wakeup;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_free) free;
};

// The library, opened and globally initialised once (thread-safe); null when it cannot be opened, with
// the reason in curlLibraryError().
const CurlLibrary* curlLibrary();
const std::string& curlLibraryError();

// The library names tried, in order; replaced only before the first use (a test of a machine without it).
void setCurlLibraryNames(std::vector<std::string> names);

}  // namespace platform
