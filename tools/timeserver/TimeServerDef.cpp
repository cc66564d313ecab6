/*
 * Turns modes into their text names and back; the reverse lookup compares against modeName's own
 * strings, so matching is exact and an unknown name yields nullopt.
 */
#include "tools/timeserver/TimeServerDef.h"

namespace timeserver {

const char* modeName(Mode mode) {
  switch (mode) {
    case Mode::Ok:
      return "ok";
    case Mode::Garbage:
      return "garbage";
    case Mode::Slow:
      return "slow";
    case Mode::Close:
      return "close";
  }
  return "ok";
}

std::optional<Mode> modeFromName(const std::string& name) {
  for (Mode m : {Mode::Ok, Mode::Garbage, Mode::Slow, Mode::Close}) {
    if (name == modeName(m)) return m;
  }
  return std::nullopt;
}

}  // namespace timeserver
