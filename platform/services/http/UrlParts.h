#pragma once
// Scheme and host of an absolute URL, read by the parser of whatever will make the transfer (curl on the
// desktop, the browser's URL in the page), so the host judged is the host connected to.
#include <string>

namespace platform {

struct UrlParts {
  std::string scheme;
  std::string host;         // IPv6 hosts keep their brackets
  bool pageOrigin = false;  // the browser: the page's own scheme, host and port (a relative URL is one)
};

// False with a reason in error when url is no absolute URL with a scheme and a host.
bool parseUrlParts(const std::string& url, UrlParts& parts, std::string& error);

}  // namespace platform
