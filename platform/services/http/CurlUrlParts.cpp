#include <curl/curl.h>

#include <memory>

#include "platform/services/http/UrlParts.h"

namespace platform {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
  void operator()(char* s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

CurlString urlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
  return CurlString(text);
}

}  // namespace

bool parseUrlParts(const std::string& url, UrlParts& parts, std::string& error) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    error = "refused: not a valid absolute URL";
    return false;
  }
  CurlString scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
  CurlString host = urlPart(parsed.get(), CURLUPART_HOST);
  if (!scheme || !host) {
    error = "refused: URL has no scheme or host";
    return false;
  }
  parts = {.scheme = scheme.get(), .host = host.get()};
  return true;
}

}  // namespace platform
