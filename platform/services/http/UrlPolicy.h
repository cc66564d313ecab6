#pragma once
// Which URLs the game may fetch: https anywhere, plain http only to this machine.
#include <string>

namespace platform {

struct UrlCheck {
  bool allowed = false;
  bool loopback = false;  // the host is 127.0.0.0/8, localhost or [::1]
  std::string error;      // why it was refused
};

UrlCheck checkUrl(const std::string& url);

}  // namespace platform
