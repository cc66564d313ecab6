// What an HTTP server may answer: any bytes, served on loopback as the whole answer, end in a finished
// request that is ok only with a 2xx status and a body within the cap, and otherwise carries an error.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/runtime/Log.h"
#include "platform/services/http/HttpClient.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// One listening socket on loopback that answers every connection with the current bytes, then closes.
class RawServer {
 public:
  RawServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
    thread_.detach();  // lives as long as the fuzzing process
  }
  int port() const { return port_; }
  void answer(std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(bytes);
  }

 private:
  void serve() {
    for (;;) {
      const int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) continue;
      char request[4096];
      std::string seen;
      while (seen.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, request, sizeof request, 0);
        if (n <= 0) break;
        seen.append(request, static_cast<size_t>(n));
      }
      std::string bytes;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        bytes = answer_;
      }
      for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(c, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::shutdown(c, SHUT_RDWR);
      ::close(c);
    }
  }
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_;
  std::thread thread_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setStderrEnabled(false);
  static RawServer server;
  static platform::HttpClient client(
      platform::HttpClientDef{.timeoutSeconds = 2.0, .connectTimeoutSeconds = 1.0, .settleInPoll = true});
  server.answer(std::string(reinterpret_cast<const char*>(data), size));
  platform::HttpRequest request =
      client.get("http://127.0.0.1:" + std::to_string(server.port()) + "/MobileGames/time.php");
  client.poll();  // settles every request in flight
  FUZZ_CHECK(request.done());
  if (request.ok()) {
    FUZZ_CHECK(request.status() >= 200 && request.status() <= 299);
    FUZZ_CHECK(request.body().size() <= platform::HttpClientDef{}.maxBodyBytes);
    FUZZ_CHECK(request.error().empty());
  } else {
    FUZZ_CHECK(!request.error().empty());
    FUZZ_CHECK(request.body().empty());
  }
  return 0;
}
