// The event file, the bounded upload queue and the collector upload.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/runtime/Log.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/analytics/AnalyticsUpload.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("precinct-analytics") {}
};

// Returns an empty vector when the file is missing, since the first getline already fails. A line
// that is not complete JSON makes parse throw, which fails the calling test.
std::vector<nlohmann::json> readLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsServiceTest, EachEventIsOneFlushedLine) {
  log::setStderrEnabled(false);
  TempDir dir;
  AnalyticsService service({.dataDir = dir.path.string()});
  service.initialize();
  service.initialize();  // again is harmless
  service.sendProgression(ProgressionStatus::Start, "Game Launched");
  // Readable before the service closes: every line is flushed as it is written.
  std::vector<nlohmann::json> lines = readLines(dir.path / "analytics.jsonl");
  // An ASSERT rather than an EXPECT, because indexing lines[0] in an empty vector would be
  // undefined behaviour.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["type"], "progression");
  EXPECT_EQ(lines[0]["status"], "start");
  EXPECT_EQ(lines[0]["name"], "Game Launched");
  service.sendProgression(ProgressionStatus::Complete, "Level 1");
  // The quotes and the newline in this name have to be escaped in the file. A raw newline would
  // cut the event in two, and readLines would throw on the first half.
  service.sendProgression(ProgressionStatus::Fail, "Level \"2\"\n");
  lines = readLines(dir.path / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["status"], "complete");
  EXPECT_EQ(lines[2]["status"], "fail");
  EXPECT_EQ(lines[2]["name"], "Level \"2\"\n");
}

TEST(AnalyticsServiceTest, BadFolderOrUrlIsLoggedAndPlayGoesOn) {
  LogCapture log;
  AnalyticsService service({.dataDir = "/proc/no-such-folder", .collectorUrl = "ftp://example.com/collect"});
  service.initialize();
  service.sendProgression(ProgressionStatus::Start, "Game Launched");
  // The count goes up although neither the folder nor the URL is usable, so it counts events
  // accepted after initialize, not events delivered.
  EXPECT_EQ(service.sentCount(), 1);
  int errors = 0;
  for (const auto& line : log.lines()) errors += line.level == LogLevel::Error ? 1 : 0;
  // Two bad settings give two error lines; the event sent afterwards must not add a third.
  EXPECT_EQ(errors, 2);

  // Without initialize the event is ignored, so the count stays at 0.
  AnalyticsService early;
  early.sendProgression(ProgressionStatus::Start, "too soon");
  EXPECT_EQ(early.sentCount(), 0);
}

// A collector that holds every upload until released.
struct GatedCollector {
  // Guards open and received, which the uploading thread and the test thread both touch.
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  std::vector<std::string> received;
  // The returned function keeps a pointer to this collector, so the collector has to outlive the
  // upload that calls it.
  AnalyticsPost post() {
    return [this](const std::string&, const std::string& body) {
      std::unique_lock<std::mutex> lock(mutex);
      // Waiting gives up the mutex, so release() can take it and open the gate. The condition is
      // tested first, so a post that comes after release() passes straight through.
      cv.wait(lock, [this] { return open; });
      received.push_back(body);
      return true;
    };
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    cv.notify_all();
  }
};

TEST(AnalyticsUploadTest, SlowCollectorDropsTheOldestAndNeverBlocks) {
  // Declared outside the block so that it outlives the upload. The checks after the block read
  // received without the mutex, which relies on the upload being finished by then.
  GatedCollector collector;
  {
    AnalyticsUpload upload(
        {.collectorUrl = "https://collector.invalid/e", .queueLimit = 3, .post = collector.post()});
    upload.enqueue("0");
    // Wait until the worker holds event 0 in its (blocked) upload.
    for (int i = 0; i < 1000 && upload.pending() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // pending() leaves out the event being posted, so 0 means the worker has taken event 0. Were
    // it still queued, it would be the oldest one and be dropped in place of a later event.
    ASSERT_EQ(upload.pending(), 0u);
    // With a limit of 3, events 1, 2 and 3 fill the queue; then 4 pushes out 1, 5 pushes out 2 and
    // 6 pushes out 3. That leaves 4, 5 and 6 waiting and three drops.
    for (int i = 1; i <= 6; ++i) upload.enqueue(std::to_string(i));  // returns at once, collector stuck
    EXPECT_EQ(upload.pending(), 3u);
    EXPECT_EQ(upload.takeDropped(), 3u);
    // Taking the count also resets it, so a second call gives 0.
    EXPECT_EQ(upload.takeDropped(), 0u);
    collector.release();
    // An empty queue says that the worker took the last event; its post may still be running.
    for (int i = 0; i < 1000 && upload.pending() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The oldest waiting events (1, 2, 3) made way for the newest.
  ASSERT_GE(collector.received.size(), 1u);
  EXPECT_EQ(collector.received.front(), "0");
  EXPECT_EQ(collector.received.back(), "6");
  // This compares text, which agrees with number order here because each body is a single digit.
  for (const std::string& body : collector.received) EXPECT_TRUE(body == "0" || body >= "4") << body;
}

TEST(AnalyticsUploadTest, RefusedUploadsAreCountedForTheLog) {
  // Atomic because the post function counts on the upload's thread while the test reads on its
  // own.
  std::atomic<int> calls{0};
  AnalyticsUpload upload(
      {.collectorUrl = "https://collector.invalid/e", .post = [&](const std::string&, const std::string&) {
         ++calls;
         return false;
       }});
  upload.enqueue("a");
  upload.enqueue("b");
  std::size_t failed = 0;
  for (int i = 0; i < 2000 && failed < 2; ++i) {
    // Each call hands over the failures since the last one, so they are added up: 1, then 0, then
    // 1 makes 2.
    failed += upload.takeFailed();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(failed, 2u);
  // Two events and two calls: a refused upload is not tried again.
  EXPECT_EQ(calls, 2);
}

}  // namespace

// A loopback collector that answers one request with `status` and keeps what it was sent.
namespace {

class LoopbackCollector {
 public:
  explicit LoopbackCollector(int status) : status_(status) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the zero initialisation, which lets the kernel pick a free one;
    // getsockname reads it back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd_, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because serveOne uses fd_. The socket already listens, so a client may connect
    // before the thread reaches accept.
    thread_ = std::thread([this] { serveOne(); });
  }
  // On Linux the shutdown wakes an accept that is still waiting, so the join ends even if no
  // client ever came.
  ~LoopbackCollector() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  // The thread fills this without a lock. Its last append comes before the answer is sent, so a
  // client that has its answer can read it.
  std::string request;  // read after the upload returned

 private:
  void serveOne() {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    char buf[4096];
    // A request may arrive in pieces, so reading goes on until the announced body is complete.
    // Waiting for the client to close instead would hang, as the client is itself waiting for the
    // answer.
    for (;;) {
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
      const size_t head = request.find("\r\n\r\n");
      const size_t lengthAt = request.find("Content-Length: ");
      // The 4 skips the blank line's "\r\n\r\n" and the 16 skips "Content-Length: ". For the
      // 24-byte Game Launched body, reading stops once the request holds head + 28 bytes.
      if (head != std::string::npos && lengthAt != std::string::npos &&
          request.size() >= head + 4 + std::stoul(request.substr(lengthAt + 16)))
        break;
    }
    const std::string answer =
        "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(client, answer.data(), answer.size(), 0);
    ::close(client);
  }
  int status_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST(AnalyticsUploadTest, CurlPostSendsTheLineAndJudgesTheAnswer) {
  {
    LoopbackCollector collector(204);
    EXPECT_TRUE(postJsonWithCurl(collector.url(), R"({"name":"Game Launched"})", 5));
    // rfind from position 0 can match at the start alone, so this is a "starts with" test.
    EXPECT_EQ(collector.request.rfind("POST /collect HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(collector.request.find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(collector.request.find("\r\n\r\n{\"name\":\"Game Launched\"}"), std::string::npos);
  }
  {
    // The exchange itself succeeds here; the status 500 alone has to turn the result into false.
    LoopbackCollector collector(500);
    EXPECT_FALSE(postJsonWithCurl(collector.url(), "{}", 5));
  }
}

}  // namespace
