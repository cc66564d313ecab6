#pragma once
// A tiny HTTP/1.1 server that answers the server-time document, one connection at a time.
#include <atomic>
#include <string>

#include "tools/timeserver/ServerClock.h"
#include "tools/timeserver/TimeServerDef.h"

namespace timeserver {

class TimeServer {
 public:
  explicit TimeServer(const TimeServerDef& def);
  ~TimeServer();
  TimeServer(const TimeServer&) = delete;
  TimeServer& operator=(const TimeServer&) = delete;

  // Binds and listens; false with error() set when the address cannot be used.
  bool listen();
  int port() const { return port_; }
  const std::string& boundAddress() const { return boundAddress_; }  // "127.0.0.1:PORT" or "[::1]:PORT"
  const std::string& error() const { return error_; }

  // Serves connections until stop(); returns at once if listen() failed.
  void serve();
  // Safe from a signal handler or another thread: ends serve() and any wait in progress.
  void stop();

  int connectionsAccepted() const { return accepted_.load(); }

 private:
  void handleConnection(int fd);
  void lingerClose(int& fd);
  bool waitReadable(int fd, int timeoutMs);  // false on timeout or stop
  bool stopRequested() const { return stopping_.load(); }

  TimeServerDef def_;
  ServerClock clock_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  int port_ = 0;
  std::string boundAddress_;
  std::string error_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
};

}  // namespace timeserver
