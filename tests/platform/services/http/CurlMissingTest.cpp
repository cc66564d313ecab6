// A machine without libcurl: the game still starts (it is opened on first use), and every request, URL
// check and upload then fails with the reason instead of crashing or hanging. Its own test program, so
// the library has not been opened before the names are replaced.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/runtime/Log.h"
#include "platform/services/analytics/AnalyticsUpload.h"
#include "platform/services/http/CurlLibrary.h"
#include "platform/services/http/HttpClient.h"
#include "platform/services/http/UrlParts.h"

using namespace platform;

TEST(CurlMissing, EveryRequestUrlCheckAndUploadFailsWithTheReason) {
  log::setStderrEnabled(false);
  setCurlLibraryNames({"libcurl-not-installed.so.0"});
  EXPECT_EQ(curlLibrary(), nullptr);
  EXPECT_NE(curlLibraryError().find("libcurl cannot be opened"), std::string::npos) << curlLibraryError();

  UrlParts parts;
  std::string error;
  EXPECT_FALSE(parseUrlParts("https://example.org/time", parts, error));
  EXPECT_NE(error.find("libcurl cannot be opened"), std::string::npos) << error;

  EXPECT_FALSE(postJsonWithCurl("http://127.0.0.1:9/collect", "{}", 1));

  HttpClient client;
  HttpRequest request = client.get("http://127.0.0.1:9/MobileGames/time.php");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.done() && std::chrono::steady_clock::now() < deadline) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(request.done());
  EXPECT_FALSE(request.ok());
  EXPECT_NE(request.error().find("libcurl cannot be opened"), std::string::npos) << request.error();
  log::setStderrEnabled(true);
}
