/*
 * Checks which links UrlOpener accepts and what openUrl does with them in a headless and in a
 * windowed world. The launcher is replaced by a lambda that writes each URL into an Opened and
 * returns a chosen answer, so no browser or store is started. The return value, the trace and the
 * log then show which way a link went.
 */
#include <nlohmann/json.hpp>

#include "platform/services/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace {

using platform::UrlOpener;
using platform::UrlOpenResult;

TEST(UrlOpener, OnlyWebAndStoreLinksPass) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.org/game", true},
      {"HTTPS://example.org", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://itunes.example.com/app/id123", true},
      {"http://example.org", false},  // no plain text over the wire
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"https:", false},
      {"https://", false},
      {"https:///path", false},
      {"https:example.org", false},
      {"market:", false},
      {"example.org", false},
      {"", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {" https://example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::allowed(c.url), c.allowed) << c.url;
}

struct Opened {
  std::vector<std::string> urls;
  // What the launcher returns: 0 counts as handed over, and the -1 used below as a failure.
  int answer = 0;
};

TEST(UrlOpener, HeadlessTracesButLaunchesNothing) {
  platform::log::setStderrEnabled(false);
  platform::LogCapture log;
  std::vector<std::string> traced;
  platform::trace::setObserver(
      [](void* user, const platform::trace::Fields& line) {
        if (line["event"] == "open_url") static_cast<std::vector<std::string>*>(user)->push_back(line["url"]);
      },
      &traced);
  Opened opened;
  // A default World is headless; the windowed test below passes a WorldDef instead.
  platform::World world;
  UrlOpener links(world, {true, [&](const char* url) {
                            opened.urls.emplace_back(url);
                            return 0;
                          }});
  // An accepted link is still traced here, though the launcher is not called.
  EXPECT_EQ(links.openUrl("market://details?id=com.example.game"), UrlOpenResult::Skipped);
  // A refused link leaves one log entry and no trace event.
  EXPECT_EQ(links.openUrl("ftp://example.org"), UrlOpenResult::Refused);
  // Removed before the test ends, because the observer writes into the local traced.
  platform::trace::setObserver(nullptr, nullptr);

  EXPECT_TRUE(opened.urls.empty());
  EXPECT_EQ(traced, std::vector<std::string>{"market://details?id=com.example.game"});
  EXPECT_EQ(log.count(platform::EngineLogItem::LinkRefused), 1);
}

TEST(UrlOpener, WindowedRunsHandTheLinkOverAndReportFailure) {
  platform::log::setStderrEnabled(false);
  platform::LogCapture log;
  Opened opened;
  platform::World world(platform::WorldDef{1, false});
  UrlOpener links(world, {true, [&](const char* url) {
                            opened.urls.emplace_back(url);
                            return opened.answer;
                          }});
  EXPECT_EQ(links.openUrl("https://example.org/promo"), UrlOpenResult::Handed);
  // The lambda holds opened by reference, so this changes the answer for the next link.
  opened.answer = -1;
  EXPECT_EQ(links.openUrl("itms-apps://example.com/app/id1"), UrlOpenResult::Failed);
  EXPECT_EQ(links.openUrl("intent://evil"), UrlOpenResult::Refused);
  // The failed link is in the list because it did reach the launcher; the refused one never got
  // that far.
  EXPECT_EQ(opened.urls,
            (std::vector<std::string>{"https://example.org/promo", "itms-apps://example.com/app/id1"}));
  // One line for the failure and one for the refusal; the link handed over logs nothing.
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
