/*
 * Runs a blocking accept loop in which the waits also watch a wake pipe, so another thread can end
 * them. listen() has to succeed before serve(), which takes a connection, reads up to the empty
 * line, sends the responder's answer and closes. stop() sets a flag and writes a byte to the pipe.
 * Nothing reads that byte, so the pipe stays readable, later waits end at once, and a stopped
 * server cannot be started again.
 */
#include "tools/timeserver/TimeServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "tools/timeserver/TimeResponder.h"

namespace timeserver {
namespace {

// Resetting the descriptor to -1 makes a second call harmless, as when listen() fails and the
// destructor runs later.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// An IPv6 address goes in brackets so that its own colons cannot be confused with the one before
// the port.
std::string addressText(const sockaddr_storage& addr) {
  char host[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET6) {
    const auto& a6 = reinterpret_cast<const sockaddr_in6&>(addr);
    ::inet_ntop(AF_INET6, &a6.sin6_addr, host, sizeof host);
    std::string text = "[";  // appended piecewise: "[" + std::string trips a false -Wrestrict at -O2
    text += host;
    text += "]:";
    text += std::to_string(ntohs(a6.sin6_port));
    return text;
  }
  const auto& a4 = reinterpret_cast<const sockaddr_in&>(addr);
  ::inet_ntop(AF_INET, &a4.sin_addr, host, sizeof host);
  return std::string(host) + ":" + std::to_string(ntohs(a4.sin_port));
}

void sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error instead of a SIGPIPE, which would end the process by
    // default.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the client went away; nothing to tell anyone
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

TimeServer::TimeServer(const TimeServerDef& def) : def_(def), clock_(def) {
  // Non-blocking, so stop() cannot hang on a full pipe. If creation fails the descriptors stay -1,
  // which listen() checks.
  if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) error_ = std::string("pipe: ") + std::strerror(errno);
}

TimeServer::~TimeServer() {
  closeFd(listenFd_);
  closeFd(wakeFds_[0]);
  closeFd(wakeFds_[1]);
}

bool TimeServer::listen() {
  if (wakeFds_[0] < 0) return false;
  // AI_NUMERICHOST below rules out name lookup, so this one name is translated by hand.
  const std::string host = def_.host == "localhost" ? "127.0.0.1" : def_.host;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(def_.port);
  if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    error_ = "bad host '" + def_.host + "': " + ::gai_strerror(rc);
    return false;
  }
  listenFd_ = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    error_ = std::string("socket: ") + std::strerror(errno);
    ::freeaddrinfo(found);
    return false;
  }
  const int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  const bool bound = ::bind(listenFd_, found->ai_addr, found->ai_addrlen) == 0;
  ::freeaddrinfo(found);
  if (!bound || ::listen(listenFd_, 16) != 0) {
    error_ = "cannot listen on " + def_.host + ":" + service + ": " + std::strerror(errno);
    closeFd(listenFd_);
    return false;
  }
  // With port 0 the system picks a free port, and only the bound socket can tell which one.
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  boundAddress_ = addressText(addr);
  port_ = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(addr).sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in&>(addr).sin_port);
  return true;
}

void TimeServer::stop() {
  // The flag is set before the write, so a thread woken by the byte already sees it.
  stopping_.store(true);
  if (wakeFds_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &byte, 1);  // a full pipe already wakes everyone
  }
}

bool TimeServer::waitReadable(int fd, int timeoutMs) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
  // A fixed deadline keeps interrupted polls from extending the wait, since each retry gets only
  // the time left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!stopRequested()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int rc = ::poll(fds, 2, static_cast<int>(left.count()));
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) return false;
    // Tested before the other descriptor, so a stop wins over data that is ready.
    if (fds[1].revents != 0) return false;  // stop() was called
    // Any event counts, including a hang-up or an error; the accept or recv that follows finds out
    // which.
    if (fds[0].revents != 0) return true;
  }
  return false;
}

void TimeServer::serve() {
  if (listenFd_ < 0) return;
  while (!stopRequested()) {
    // False means a timeout, a poll error or a stop; the loop condition sorts out the last.
    if (!waitReadable(listenFd_, 60 * 60 * 1000)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;  // EINTR, or the client gave up before we got to it
    accepted_.fetch_add(1);
    handleConnection(fd);
    lingerClose(fd);
  }
}

void TimeServer::lingerClose(int& fd) {
  // Closing with unread request bytes would reset the connection and could eat the answer, so send
  // our FIN first and drain what the client still sends, briefly.
  ::shutdown(fd, SHUT_WR);
  char sink[1024];
  // Ends after 64 KiB, after 200 ms of silence, on a stop, or when the client closes its side.
  for (std::size_t drained = 0; drained < 64 * 1024 && waitReadable(fd, 200);) {
    const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
    if (n <= 0) break;
    drained += static_cast<std::size_t>(n);
  }
  closeFd(fd);
}

void TimeServer::handleConnection(int fd) {
  // The limit holds for each wait, so it starts afresh after every chunk received.
  const int timeoutMs = static_cast<int>(def_.requestTimeoutSeconds * 1000.0);
  std::string request;
  char buffer[1024];
  while (!requestComplete(request)) {
    // Checked before each read, so the text can exceed the limit by up to one 1024 byte buffer. A
    // request completed by that last read is still answered.
    if (request.size() > def_.maxRequestBytes) {
      sendAll(fd, errorAnswer(431).text);
      return;
    }
    if (!waitReadable(fd, timeoutMs)) return;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // closed before a whole request arrived
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // The request has been read in full by now, so the client sees its connection close with no
  // answer.
  if (def_.mode == Mode::Close) return;
  if (def_.mode == Mode::Slow) {
    // Sleep on the wake pipe alone, so stop() still cuts the delay short.
    pollfd wake = {wakeFds_[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(def_.delaySeconds);
    while (!stopRequested()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      if (::poll(&wake, 1, static_cast<int>(left.count())) > 0) break;
    }
    // The poll above ends for a stop as well as for the delay, and a stop drops the answer.
    if (stopRequested()) return;
  }
  sendAll(fd, answerRequest(request, def_.mode, clock_).text);
}

}  // namespace timeserver
