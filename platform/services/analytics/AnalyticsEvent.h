#pragma once
// A progression event: a status and a name.
#include <string>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

const char* progressionStatusName(ProgressionStatus status);  // "start", "complete", "fail"

struct AnalyticsEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string name;
};

}  // namespace platform
