/*
 * Runs HttpClient against a time server on this machine and checks when and how results reach the
 * caller. A worker does the transfers, but a request changes when the main thread calls poll, or
 * when the client is destroyed and cancels what is left. HttpRequest is a handle whose copies
 * share one result: pollUntilDone is given copies, and the tests then read the originals. Results
 * delivered by poll also appear as "http" trace events, which TraceEvents collects so that tests
 * can count deliveries.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/services/http/HttpClient.h"
#include "tools/timeserver/BackgroundTimeServer.h"
#include "tools/timeserver/ServerClock.h"

namespace platform {
namespace {

using timeserver::BackgroundTimeServer;
using timeserver::Mode;
using timeserver::TimeServerDef;

// Collects the "http" trace events while alive.
class TraceEvents {
 public:
  // The observer is given this object's address, so the destructor has to remove it before lines
  // goes away.
  TraceEvents() { trace::setObserver(&TraceEvents::record, this); }
  ~TraceEvents() { trace::setObserver(nullptr, nullptr); }
  std::vector<trace::Fields> lines;

 private:
  // Static because the observer is a plain function pointer; self carries the object to record
  // into.
  static void record(void* self, const trace::Fields& line) {
    if (line["event"] == "http") static_cast<TraceEvents*>(self)->lines.push_back(line);
  }
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderrEnabled(false); }
  // Runs after a failed ASSERT too, so one broken test does not leave logging switched off for the
  // next.
  void TearDown() override { log::setStderrEnabled(true); }
};

// Polls like a frame loop would, bounded so a broken client fails instead of hanging the suite.
bool pollUntilDone(HttpClient& client, const std::vector<HttpRequest>& requests) {
  // A steady clock, so a change of the system time cannot stretch or shorten the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    client.poll();
    // Checked after the poll and before the deadline, so a result delivered by the last poll still
    // counts. An empty list is done after one poll.
    bool all = true;
    for (const HttpRequest& r : requests) all = all && r.done();
    if (all) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The frozen clock stands still, so a test can compare the body with the exact text it passed in.
TimeServerDef frozenAt(const char* now) {
  TimeServerDef def;
  def.fakeNow = timeserver::ServerClock::parseTime(now);
  def.frozen = true;
  return def;
}

// Binding with port 0 makes the kernel choose a free port, whose number is read back before the
// socket closes.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);  // nothing listens there now
  return ntohs(addr.sin_port);
}

TEST_F(HttpClientTest, FetchesTheTimeAndDeliversOnlyInPoll) {
  BackgroundTimeServer server(frozenAt("2026-12-23 10:17:31"));
  ASSERT_TRUE(server.ok()) << server.error();
  TraceEvents events;
  HttpClient client;
  std::vector<HttpRequest> requests;
  for (int i = 0; i < 3; ++i) requests.push_back(client.get(server.url()));

  // The answers come in on the worker, but nothing reaches a request until the main thread polls.
  while (server.connectionsAccepted() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Gives the answers time to arrive, so that a client delivering them outside poll would be
  // caught by the checks below.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (const HttpRequest& r : requests) EXPECT_FALSE(r.done());
  // Requests whose answer may already have come in still count as pending until a poll delivers
  // them.
  EXPECT_EQ(client.pendingCount(), 3);

  ASSERT_TRUE(pollUntilDone(client, requests));
  for (const HttpRequest& r : requests) {
    EXPECT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.status(), 200);
    EXPECT_EQ(r.body(), "2026-12-23 10:17:31");
    EXPECT_EQ(r.error(), "");
    EXPECT_TRUE(r.op().done());
    EXPECT_FALSE(r.op().failed());
  }
  EXPECT_EQ(client.pendingCount(), 0);
  ASSERT_EQ(events.lines.size(), 3u);
  EXPECT_EQ(events.lines[0]["url"], server.url());
  EXPECT_EQ(events.lines[0]["status"], 200);
  EXPECT_EQ(events.lines[0]["ok"], true);
}

TEST_F(HttpClientTest, FailuresBecomeErrorResults) {
  struct Case {
    const char* name;
    Mode mode;
    const char* path;
    double timeoutSeconds;
    // The cap is inclusive: the 19-byte time text passes at 19 and fails at 18.
    std::size_t maxBodyBytes;
    bool ok;
    // 0 when no HTTP answer came at all. It is independent of ok: the body over the cap fails with
    // status 200.
    int status;
    const char* error;  // expected prefix
  };
  const char* time = BackgroundTimeServer::kDefaultPath;
  const Case cases[] = {
      {"unknown path", Mode::Ok, "/nope", 10, 256, false, 404, "HTTP 404"},
      {"body over the cap", Mode::Ok, time, 10, 18, false, 200, "answer longer than 18"},  // 19 bytes
      {"body at the cap", Mode::Ok, time, 10, 19, true, 200, ""},
      {"hang-up", Mode::Close, time, 10, 256, false, 0, "curl error 52"},
      {"timeout", Mode::Slow, time, 0.5, 256, false, 0, "timed out waiting for the answer"},
      {"garbage is the caller's to judge", Mode::Garbage, time, 10, 256, true, 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own server and client, so a stalled or closed connection cannot affect
    // the next case. The client is declared after the server and the trace collector, so it is
    // destroyed before them.
    TimeServerDef serverDef;
    serverDef.mode = c.mode;
    serverDef.delaySeconds = 30;  // the server's stop cuts this short when the case ends
    BackgroundTimeServer server(serverDef);
    ASSERT_TRUE(server.ok());
    TraceEvents events;
    HttpClientDef clientDef;
    clientDef.timeoutSeconds = c.timeoutSeconds;
    clientDef.maxBodyBytes = c.maxBodyBytes;
    HttpClient client(clientDef);
    HttpRequest r = client.get(server.url(c.path));
    ASSERT_TRUE(pollUntilDone(client, {r}));
    EXPECT_EQ(r.ok(), c.ok);
    EXPECT_EQ(r.op().failed(), !c.ok);
    EXPECT_EQ(r.status(), c.status);
    // A "starts with" test, which leaves the rest of the message free. The empty text of the ok
    // cases matches whatever error() returns.
    EXPECT_EQ(r.error().rfind(c.error, 0), 0u) << r.error();
    if (!c.ok) {
      EXPECT_EQ(r.body(), "");  // never a partial or error-page body
    }
    ASSERT_EQ(events.lines.size(), 1u);
    EXPECT_EQ(events.lines[0]["ok"], c.ok);
  }
}

TEST_F(HttpClientTest, ClosedPortFailsWithoutWaitingForTheTimeout) {
  HttpClientDef def;
  def.timeoutSeconds = 60;  // if the refusal were not noticed, the bounded poll below would give up first
  HttpClient client(def);
  HttpRequest r = client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/MobileGames/time.php");
  ASSERT_TRUE(pollUntilDone(client, {r}));
  EXPECT_FALSE(r.ok());
  // Code 7 is curl's "could not connect", which a refused connection gives at once.
  EXPECT_EQ(r.error().rfind("curl error 7", 0), 0u) << r.error();
}

TEST_F(HttpClientTest, RefusedUrlsAreNeverSent) {
  // A live server whose port the ftp URL names, so an attempt to send that request would show up
  // as an accepted connection.
  BackgroundTimeServer server;
  ASSERT_TRUE(server.ok());
  TraceEvents events;
  LogCapture logs;
  HttpClient client;
  const std::string port = std::to_string(server.port());
  HttpRequest ftp = client.get("ftp://127.0.0.1:" + port + "/MobileGames/time.php");
  HttpRequest remote = client.get("http://time.example.invalid/MobileGames/time.php");
  EXPECT_FALSE(ftp.done());  // even refusals arrive through poll, like every other result
  // One poll is enough, because a refusal has no network answer to wait for.
  client.poll();
  for (const HttpRequest& r : {ftp, remote}) {
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status(), 0);
    EXPECT_EQ(r.error().rfind("refused: ", 0), 0u) << r.error();
  }
  EXPECT_EQ(server.connectionsAccepted(), 0);
  EXPECT_EQ(events.lines.size(), 2u);
  EXPECT_EQ(logs.lines().size(), 2u);  // one warning each
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsInFlightRequests) {
  TimeServerDef slow;
  slow.mode = Mode::Slow;
  slow.delaySeconds = 30;
  BackgroundTimeServer server(slow);
  ASSERT_TRUE(server.ok());
  TraceEvents events;
  // Both handles are declared outside the block so that they outlive the client and can still be
  // read after its destruction.
  HttpRequest inFlight;
  HttpRequest refused;
  {
    HttpClient client;
    inFlight = client.get(server.url());
    refused = client.get("http://time.example.invalid/");
    while (server.connectionsAccepted() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < 100; ++i) client.poll();  // a frame loop keeps running while the answer is due
    EXPECT_FALSE(inFlight.done());
  }  // the destructor must not wait out the server's delay or the client's 10 s timeout
  // The destructor itself settles the request, so code waiting on the handle is not left hanging.
  // No poll delivers this result, hence no trace event for it.
  EXPECT_TRUE(inFlight.done());
  EXPECT_TRUE(inFlight.op().failed());
  EXPECT_EQ(inFlight.error(), "cancelled");
  EXPECT_TRUE(refused.done());         // polled already above
  EXPECT_EQ(events.lines.size(), 1u);  // only the refusal was delivered by a poll
}

TEST_F(HttpClientTest, SettlingPollDeliversEverythingInFlight) {
  TimeServerDef slow;
  slow.mode = Mode::Slow;
  slow.delaySeconds = 0.2;  // long enough that an ordinary poll would find nothing yet
  BackgroundTimeServer server(slow);
  ASSERT_TRUE(server.ok());
  HttpClientDef def;
  // Makes poll wait for the requests in flight, so the single call below settles all three; an
  // ordinary client needs pollUntilDone.
  def.settleInPoll = true;
  HttpClient client(def);
  HttpRequest time = client.get(server.url());
  HttpRequest missing = client.get(server.url("/nope"));
  HttpRequest refused = client.get("http://time.example.invalid/");
  client.poll();
  EXPECT_TRUE(time.ok()) << time.error();
  EXPECT_EQ(missing.status(), 404);
  EXPECT_TRUE(refused.done());
  EXPECT_EQ(client.pendingCount(), 0);
  client.poll();  // nothing in flight: returns at once
}

TEST_F(HttpClientTest, EmptyHandleIsAFailedRequest) {
  // A handle that never came from a client counts as done and failed, so a loop waiting for done()
  // ends instead of spinning forever.
  HttpRequest r;
  EXPECT_TRUE(r.done());
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.op().failed());
  EXPECT_EQ(r.error(), "no request");
}

}  // namespace
}  // namespace platform
