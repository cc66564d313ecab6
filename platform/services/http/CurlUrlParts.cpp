/*
 * Splits a URL into scheme and host with libcurl's URL parser; owning pointers free the parsed
 * pieces on every return path.
 */
#include <memory>

#include "platform/services/http/CurlLibrary.h"
#include "platform/services/http/UrlParts.h"

namespace platform {
namespace {

struct UrlDeleter {
  // curlLibrary() is non-null here: parseUrlParts makes these objects only after checking it.
  void operator()(CURLU* u) const { curlLibrary()->url_cleanup(u); }
};
struct CurlStringDeleter {
  void operator()(char* s) const { curlLibrary()->free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

CurlString urlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl.url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
  return CurlString(text);
}

}  // namespace

bool parseUrlParts(const std::string& url, UrlParts& parts, std::string& error) {
  // The parser curl itself connects with: a URL is judged by the host curl would reach.
  const CurlLibrary* curl = curlLibrary();
  if (!curl) {
    error = "refused: " + curlLibraryError();
    return false;
  }
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl->url());
  // With flags 0 a scheme is required: "example.com/time" is refused, not guessed to be http.
  if (!parsed || curl->url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    error = "refused: not a valid absolute URL";
    return false;
  }
  CurlString scheme = urlPart(*curl, parsed.get(), CURLUPART_SCHEME);
  CurlString host = urlPart(*curl, parsed.get(), CURLUPART_HOST);
  if (!scheme || !host) {
    error = "refused: URL has no scheme or host";
    return false;
  }
  // The port is left out: for example.com:8443 the host is example.com.
  parts = {.scheme = scheme.get(), .host = host.get()};
  return true;
}

}  // namespace platform
