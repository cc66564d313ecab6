/*
 * These tests talk to a running server over real loopback sockets. Most start a
 * BackgroundTimeServer inside the test process, send a raw request with exchange() and compare the
 * reply or its body. The last two run the built executable instead: one forks it, learns the port
 * from its first output line and stops it with SIGTERM, the other reads its output through
 * popen(). Servers started in the process leave the port at its default and ask port() for the
 * real one, so no fixed port has to be free.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/timeserver/BackgroundTimeServer.h"
#include "tools/timeserver/ServerClock.h"
#include "tools/timeserver/TimeResponder.h"

namespace timeserver {
namespace {

// Sends raw bytes to 127.0.0.1:port and returns everything the server says before it hangs up.
std::string exchange(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    // A marker text keeps a failed connection apart from the empty reply that Close mode is
    // expected to give.
    return "<connect failed>";
  }
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buf[512];
  pollfd p = {fd, POLLIN, 0};
  // The 5 s limit starts anew for each poll, so it bounds silence and not the whole exchange.
  while (::poll(&p, 1, 5000) > 0) {  // bounded: a silent server fails the test instead of hanging it
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // Zero means the server hung up and a negative value an error such as a reset; both end the
    // reply with what has arrived so far.
    if (n <= 0) break;
    reply.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return reply;
}

const std::string kGet = "GET /MobileGames/time.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::string bodyOf(const std::string& reply) {
  const auto at = reply.find("\r\n\r\n");
  // A reply without a blank line has no body and gives an empty string.
  return at == std::string::npos ? "" : reply.substr(at + 4);
}

TEST(TimeServer, ServesTheTimeOverASocket) {
  TimeServerDef def;
  def.fakeNow = ServerClock::parseTime("2026-06-01 12:00:00");
  def.frozen = true;
  // One minute back, so 12:00:00 is served as 11:59:00.
  def.offsetSeconds = -60;
  BackgroundTimeServer server(def);
  ASSERT_TRUE(server.ok()) << server.error();
  EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()) + "/MobileGames/time.php");

  const std::string reply = exchange(server.port(), kGet);
  // rfind() with position 0 can match at the start alone, which makes it a prefix test.
  EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
  EXPECT_EQ(bodyOf(reply), "2026-06-01 11:59:00");
  EXPECT_EQ(exchange(server.port(), "GET /nope HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 404", 0), 0u);
  // Sequential service: the next client is answered after the previous one hung up.
  EXPECT_EQ(bodyOf(exchange(server.port(), kGet)), "2026-06-01 11:59:00");
  // One connection for each of the three exchanges above, including the 404.
  EXPECT_EQ(server.connectionsAccepted(), 3);
}

TEST(TimeServer, FailureModes) {
  TimeServerDef garbage;
  garbage.mode = Mode::Garbage;
  BackgroundTimeServer g(garbage);
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(bodyOf(exchange(g.port(), kGet)), kGarbageBody);

  TimeServerDef close;
  close.mode = Mode::Close;
  BackgroundTimeServer c(close);
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(exchange(c.port(), kGet), "");

  TimeServerDef slow;
  slow.mode = Mode::Slow;
  // Long enough to take the slow path, yet far below the 5 s after which exchange() gives up.
  slow.delaySeconds = 0.2;
  BackgroundTimeServer s(slow);
  ASSERT_TRUE(s.ok());
  EXPECT_TRUE(ServerClock::parseTime(bodyOf(exchange(s.port(), kGet))));
}

TEST(TimeServer, OversizedRequestIsRefused) {
  TimeServerDef def;
  // The request below carries 4000 bytes of padding, far over this limit, while kGet fits within
  // it.
  def.maxRequestBytes = 256;
  BackgroundTimeServer server(def);
  ASSERT_TRUE(server.ok());
  const std::string big =
      "GET /MobileGames/time.php HTTP/1.1\r\nX-Pad: " + std::string(4000, 'a') + "\r\n\r\n";
  EXPECT_EQ(exchange(server.port(), big).rfind("HTTP/1.1 431", 0), 0u);
  // A time such as "2026-06-01 12:00:00" has 19 characters: 10 for the date, a space and 8 for the
  // time of day.
  EXPECT_EQ(bodyOf(exchange(server.port(), kGet)).size(), 19u);  // still serving afterwards
}

TEST(TimeServer, StopCutsASlowAnswerShort) {
  TimeServerDef def;
  def.mode = Mode::Slow;
  def.delaySeconds = 600;  // would hang the suite if stop() did not interrupt the wait
  // Held by pointer so the server can be destroyed in the middle of the test while the client
  // socket stays open.
  auto server = std::make_unique<BackgroundTimeServer>(def);
  ASSERT_TRUE(server->ok());
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(server->port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::send(fd, kGet.data(), kGet.size(), MSG_NOSIGNAL);
  while (server->connectionsAccepted() == 0) ::usleep(1000);
  // connect() can succeed before the server accepts, so the loop above waits for the count. The
  // server then goes down with this client already taken on.
  server.reset();  // joins
  char b;
  EXPECT_EQ(::recv(fd, &b, 1, 0), 0);  // hung up without an answer
  ::close(fd);
}

TEST(TimeServer, BadHostIsReported) {
  TimeServerDef def;
  def.host = "not-an-address";
  BackgroundTimeServer server(def);
  EXPECT_FALSE(server.ok());
  EXPECT_NE(server.error().find("not-an-address"), std::string::npos);
}

// The executable: announces its port, serves, and exits 0 on SIGTERM; a wrong flag exits 2.
TEST(TimeServerExecutable, AnnouncesServesAndStopsOnSigterm) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child must leave through execl() or _exit(); returning would run the rest of the test
  // program a second time. Exit code 127 marks a failed exec.
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execl(TIMESERVER_EXE, TIMESERVER_EXE, "--port", "0", "--now", "2026-05-05 05:05:05", "--frozen",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string line;
  char c;
  pollfd p = {out[0], POLLIN, 0};
  // Reads byte by byte up to the newline. The parent has closed its write end, so a child that
  // dies early gives end of file here instead of a full wait.
  while (line.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1) {
    line.push_back(c);
  }
  ::close(out[0]);
  const std::string prefix = "listening on 127.0.0.1:";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  // stoi() stops at the newline that is still at the end of the line.
  const int port = std::stoi(line.substr(prefix.size()));
  EXPECT_EQ(bodyOf(exchange(port, kGet)), "2026-05-05 05:05:05");

  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TimeServerExecutable, WrongFlagPrintsUsageAndExits2) {
  // Merging stderr into stdout lets popen() capture the error and the usage text whichever stream
  // they go to.
  const std::string cmd = std::string(TIMESERVER_EXE) + " --mode flaky 2>&1";
  FILE* f = ::popen(cmd.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) text += buf;
  // pclose() returns a wait status, not the plain exit code, hence WEXITSTATUS below.
  const int status = ::pclose(f);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(text.find("bad --mode 'flaky'"), std::string::npos);
  EXPECT_NE(text.find("usage: timeserver"), std::string::npos);
}

}  // namespace
}  // namespace timeserver
