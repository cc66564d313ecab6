#pragma once
// The analytics service: progression events appended to analytics.jsonl in the data folder (one line
// each, flushed), and uploaded to an optional collector in the background. Never blocks a frame and
// never fails the game: a file or network problem is logged and play goes on.
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/System.h"
#include "platform/services/analytics/AnalyticsDef.h"
#include "platform/services/analytics/AnalyticsEvent.h"

namespace platform {

class AnalyticsUpload;

class AnalyticsService : public System {
 public:
  explicit AnalyticsService(const AnalyticsDef& def = {});
  ~AnalyticsService() override;
  const char* systemName() const override { return "analytics"; }
  void endFrame(World&) override;  // reports dropped or failed uploads

  // Opens the file and starts the upload; again is harmless. Events sent before it are dropped.
  void initialize();
  bool initialized() const { return initialized_; }

  void sendProgression(ProgressionStatus status, std::string_view name);
  int sentCount() const { return sent_; }
  const std::string& filePath() const { return path_; }

 private:
  AnalyticsDef def_;
  std::string path_;
  std::ofstream file_;
  std::unique_ptr<AnalyticsUpload> upload_;
  bool initialized_ = false;
  bool fileFailed_ = false;
  bool warnedUninitialized_ = false;
  int sent_ = 0;
};

}  // namespace platform
