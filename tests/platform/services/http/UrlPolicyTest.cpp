/*
 * Runs a table of URLs through checkUrl, which lets https go to any host and plain http to this
 * machine alone, and gives a reason for each refusal.
 */
#include <gtest/gtest.h>

#include "platform/services/http/UrlPolicy.h"

namespace platform {
namespace {

TEST(UrlPolicy, HttpsAnywhereHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
    // Compared for allowed URLs only, so the true in the ftp row has no effect.
    bool loopback;
  };
  const Case cases[] = {
      {"https://time.example.com/MobileGames/time.php", true, false},
      {"HTTPS://time.example.com/MobileGames/time.php", true, false},
      {"https://127.0.0.1/MobileGames/time.php", true, true},
      {"http://127.0.0.1:8080/MobileGames/time.php", true, true},
      {"http://127.200.3.4/", true, true},
      {"http://localhost:1/", true, true},
      {"http://LocalHost/", true, true},
      {"http://[::1]:8080/", true, true},
      {"http://time.example.com/MobileGames/time.php", false, false},
      {"http://10.0.0.1/", false, false},
      {"http://128.0.0.1/", false, false},
      {"http://0.0.0.0/", false, false},
      {"http://[::2]/", false, false},
      {"http://127.0.0.1.example.com/", false, false},  // looks local, resolves anywhere
      {"http://localhost.example.com/", false, false},
      {"http://127.0.0.1@example.com/", false, false},  // user info, the host is example.com
      {"http://example.com@127.0.0.1/", true, true},
      {"http://127.1/", true, true},  // curl's short form of 127.0.0.1
      {"ftp://127.0.0.1/", false, true},
      {"file:///etc/passwd", false, false},
      {"//127.0.0.1/", false, false},
      {"127.0.0.1/MobileGames/time.php", false, false},
      {"", false, false},
      {"not a url", false, false},
  };
  for (const Case& c : cases) {
    const UrlCheck check = checkUrl(c.url);
    EXPECT_EQ(check.allowed, c.allowed) << c.url;
    if (check.allowed) {
      EXPECT_EQ(check.loopback, c.loopback) << c.url;
      EXPECT_EQ(check.error, "") << c.url;
    } else {
      // Tests the start of the message; the wording after the prefix is free.
      EXPECT_EQ(check.error.rfind("refused: ", 0), 0u) << c.url << " -> " << check.error;
    }
  }
}

}  // namespace
}  // namespace platform
