/*
 * Turns the arguments into a TimeServerDef, a help flag and an error text. Parsing stops at the
 * first error, so only one problem is reported, and a repeated option keeps its last value. The
 * value() helper reports a missing argument itself, which leaves each option's branch to judge
 * only the content. Whatever is not given keeps the default from TimeServerDef.
 */
#include "tools/timeserver/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "tools/timeserver/ServerClock.h"

namespace timeserver {
namespace {

std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "80x" leaves end on the x and is
  // refused. errno catches overflow such as "1e999", and isfinite catches a literal "inf" or
  // "nan".
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

const char* usageText() {
  return "usage: timeserver [options]\n"
         "Answers GET /MobileGames/time.php with the UTC time as YYYY-MM-DD HH:MM:SS.\n"
         "  --port N         port to listen on (0 = any free port; default 0)\n"
         "  --host ADDR      numeric address to bind (default 127.0.0.1)\n"
         "  --now TIME       fake clock start, \"YYYY-MM-DD HH:MM:SS\"; it advances with real time\n"
         "  --frozen         keep the fake clock (or the start time) from advancing\n"
         "  --offset S       seconds added to the reported time (may be negative or fractional)\n"
         "  --mode M         ok | garbage | slow | close (default ok)\n"
         "  --delay S        seconds the slow mode waits before answering (default 5)\n"
         "  --help           this text\n"
         "Prints \"listening on HOST:PORT\" once ready; SIGINT or SIGTERM stops it.\n";
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine cl;
  // Judged only after the loop, so --now and --frozen may come in either order.
  bool frozenWithoutNow = true;
  for (int i = 1; i < argc && cl.error.empty(); ++i) {
    std::string flag = argv[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so a value may contain more of them. "--port=" yields an empty
    // value, which is different from none and does not use up the next argument.
    if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= argc) {
        cl.error = flag + " needs a value";
        return std::nullopt;
      }
      // Advancing i keeps the loop from reading the value as a flag. A leading dash is not special
      // here, so "--offset -30" works.
      return std::string(argv[++i]);
    };
    if (flag == "--help" || flag == "-h") {
      cl.help = true;
    } else if (flag == "--frozen") {
      cl.def.frozen = true;
    } else if (flag == "--port") {
      if (auto v = value()) {
        auto n = parseNumber(*v);
        // The range is checked before the cast to int, and the floor comparison refuses fractions
        // such as 80.5. A whole number in another notation passes: "8e3" is port 8000.
        if (!n || *n < 0 || *n > 65535 || std::floor(*n) != *n)
          cl.error = "bad --port '" + *v + "'";
        else
          cl.def.port = static_cast<int>(*n);
      }
    } else if (flag == "--host") {
      if (auto v = value()) {
        if (v->empty())
          cl.error = "empty --host";
        else
          cl.def.host = *v;
      }
    } else if (flag == "--now") {
      if (auto v = value()) {
        if (auto t = ServerClock::parseTime(*v)) {
          cl.def.fakeNow = *t;
          frozenWithoutNow = false;
        } else {
          cl.error = "bad --now '" + *v + "' (want \"YYYY-MM-DD HH:MM:SS\")";
        }
      }
    } else if (flag == "--offset") {
      if (auto v = value()) {
        if (auto n = parseNumber(*v))
          cl.def.offsetSeconds = *n;
        else
          cl.error = "bad --offset '" + *v + "'";
      }
    } else if (flag == "--mode") {
      if (auto v = value()) {
        if (auto m = modeFromName(*v))
          cl.def.mode = *m;
        else
          cl.error = "bad --mode '" + *v + "' (ok, garbage, slow or close)";
      }
    } else if (flag == "--delay") {
      if (auto v = value()) {
        auto n = parseNumber(*v);
        if (!n || *n < 0)
          cl.error = "bad --delay '" + *v + "'";
        else
          cl.def.delaySeconds = *n;
      }
    } else {
      cl.error = "unknown flag '" + flag + "'";
    }
  }
  // --frozen alone freezes the real clock at start-up.
  if (cl.error.empty() && cl.def.frozen && frozenWithoutNow) {
    // ServerClock looks at its frozen flag only when a fake time is set, so the start time has to
    // be stored as one.
    cl.def.fakeNow = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  }
  return cl;
}

}  // namespace timeserver
