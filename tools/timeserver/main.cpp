// timeserver: the server-time endpoint for local play and the game's failure tests.
#include <csignal>
#include <cstdio>

#include "tools/timeserver/CommandLine.h"
#include "tools/timeserver/TimeServer.h"

namespace {

// Global because a signal handler gets no argument through which to reach the server.
timeserver::TimeServer* g_server = nullptr;

extern "C" void onStopSignal(int) {
  if (g_server) g_server->stop();
}

bool isLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const timeserver::CommandLine cl = timeserver::parseCommandLine(argc, argv);
  if (cl.help) {
    std::fputs(timeserver::usageText(), stdout);
    return 0;
  }
  if (!cl.error.empty()) {
    std::fprintf(stderr, "timeserver: %s\n%s", cl.error.c_str(), timeserver::usageText());
    return 2;
  }
  if (!isLoopback(cl.def.host)) {
    std::fprintf(stderr, "timeserver: warning: listening on non-loopback address %s\n", cl.def.host.c_str());
  }

  timeserver::TimeServer server(cl.def);
  if (!server.listen()) {
    std::fprintf(stderr, "timeserver: %s\n", server.error().c_str());
    return 1;
  }
  // Set before the handlers are installed, so the first signal already finds the server.
  g_server = &server;
  struct sigaction sa = {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // Without this, writing to a client that has hung up would kill the process.
  std::signal(SIGPIPE, SIG_IGN);

  std::printf("listening on %s\n", server.boundAddress().c_str());
  // Piped stdout is buffered; the flush lets a waiting script read the address now.
  std::fflush(stdout);
  server.serve();
  // Cleared before the server is destroyed, so a late signal finds null.
  g_server = nullptr;
  return 0;
}
