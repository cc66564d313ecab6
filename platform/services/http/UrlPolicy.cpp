#include "platform/services/http/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <cctype>
#include <memory>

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

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;  // curl resolves it to loopback itself, never through DNS
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr a6{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &a6) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&a6);
  }
  in_addr a4{};
  return inet_pton(AF_INET, host.c_str(), &a4) == 1 && (ntohl(a4.s_addr) >> 24) == 127;
}

}  // namespace

UrlCheck checkUrl(const std::string& url) {
  UrlCheck check;
  // curl's own parser, so the host judged here is the host the transfer connects to.
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    check.error = "refused: not a valid absolute URL";
    return check;
  }
  CurlString scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
  CurlString host = urlPart(parsed.get(), CURLUPART_HOST);
  if (!scheme || !host) {
    check.error = "refused: URL has no scheme or host";
    return check;
  }
  const std::string s = lower(scheme.get());
  check.loopback = isLoopbackHost(lower(host.get()));
  if (s == "https" || (s == "http" && check.loopback)) {
    check.allowed = true;
  } else if (s == "http") {
    check.error = "refused: plain http is only allowed to this machine; use https";
  } else {
    check.error = "refused: scheme '" + s + "' is not allowed; use https";
  }
  return check;
}

}  // namespace platform
