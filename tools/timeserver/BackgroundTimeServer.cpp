#include "tools/timeserver/BackgroundTimeServer.h"

namespace timeserver {

BackgroundTimeServer::BackgroundTimeServer(const TimeServerDef& def)
    : server_(std::make_unique<TimeServer>(def)) {
  // Listening before the thread starts means the port is ready the moment the constructor returns.
  if (server_->listen()) thread_ = std::thread([s = server_.get()] { s->serve(); });
}

BackgroundTimeServer::~BackgroundTimeServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string BackgroundTimeServer::url(const std::string& path) const {
  return "http://" + server_->boundAddress() + path;
}

}  // namespace timeserver
