#pragma once
// Limits of the HTTP client; the defaults suit one small text document such as the server time.
#include <cstddef>

namespace platform {

struct HttpClientDef {
  double timeoutSeconds = 10.0;        // whole request, connect included
  double connectTimeoutSeconds = 5.0;  // connect alone (TLS handshake included)
  std::size_t maxBodyBytes = 256;      // a longer answer is an error, never a silently cut body
  // Reproducible headless runs: poll() waits for every request in flight, so a result lands in the
  // first poll after get() whatever the network speed. Blocks the frame; never in the played game.
  bool settleInPoll = false;
};

}  // namespace platform
