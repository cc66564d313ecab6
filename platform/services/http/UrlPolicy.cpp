/*
 * Splits a URL with parseUrlParts, then judges its lowercased scheme and host. The loopback flag
 * is filled in for https too, and a URL that cannot be parsed comes back not allowed with the
 * parser's error.
 */
#include "platform/services/http/UrlPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>

#include "platform/services/http/UrlParts.h"

namespace platform {
namespace {

std::string lower(std::string s) {
  // tolower is undefined for negative values, which a plain char above 0x7F may be.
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
  UrlParts parts;
  if (!parseUrlParts(url, parts, check.error)) return check;
  const std::string s = lower(parts.scheme);
  check.loopback = isLoopbackHost(lower(parts.host));
  if (s == "https" || (s == "http" && (check.loopback || parts.pageOrigin))) {
    check.allowed = true;
  } else if (s == "http") {
    check.error = "refused: plain http is only allowed to this machine; use https";
  } else {
    check.error = "refused: scheme '" + s + "' is not allowed; use https";
  }
  return check;
}

}  // namespace platform
