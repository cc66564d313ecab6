#pragma once
// Runs a TimeServer on its own thread for in-process tests; stops and joins when it goes.
#include <memory>
#include <string>
#include <thread>

#include "tools/timeserver/TimeServer.h"

namespace timeserver {

class BackgroundTimeServer {
 public:
  explicit BackgroundTimeServer(const TimeServerDef& def = {});
  ~BackgroundTimeServer();
  BackgroundTimeServer(const BackgroundTimeServer&) = delete;
  BackgroundTimeServer& operator=(const BackgroundTimeServer&) = delete;

  bool ok() const { return thread_.joinable(); }
  const std::string& error() const { return server_->error(); }
  int port() const { return server_->port(); }
  std::string url(const std::string& path = kDefaultPath) const;
  int connectionsAccepted() const { return server_->connectionsAccepted(); }

  static constexpr const char* kDefaultPath = "/MobileGames/time.php";

 private:
  std::unique_ptr<TimeServer> server_;
  std::thread thread_;
};

}  // namespace timeserver
