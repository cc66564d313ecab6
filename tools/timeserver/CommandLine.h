#pragma once
// Flags of the timeserver executable.
#include <string>

#include "tools/timeserver/TimeServerDef.h"

namespace timeserver {

struct CommandLine {
  TimeServerDef def;
  bool help = false;
  std::string error;  // non-empty: print it with the usage and exit 2
};

CommandLine parseCommandLine(int argc, const char* const* argv);
const char* usageText();

}  // namespace timeserver
