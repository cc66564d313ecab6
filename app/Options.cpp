/*
 * Turns the command line into an Options value or an error text. parseOptions walks the arguments
 * once from left to right and stops at the first problem, so its caller must look at error before
 * it uses the options. Numbers pass through two strict helpers that refuse trailing text, and
 * scene names are checked against sceneNames(). Nothing here prints or exits: the caller does
 * that, from error and help.
 */
#include "app/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Accepts a decimal number only if it uses up the whole string: "12x" stops at the x and fails,
// and so does "abc", where nothing is read. A minus sign passes, so callers check the range
// themselves. On failure out keeps its old value.
bool parseWhole(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but never clears it, so a stale value would make a good
  // number fail.
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// Works like parseWhole, but takes fractions and exponents such as "1e-2". strtod also reads "inf"
// and "nan", which would make no sense as a time limit, hence the isfinite test.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

// The text repeats defaults that Session applies, such as seed 1 for headless runs and frame 1 for
// a screenshot, so a change there needs one here too.
const char* usageText() {
  return "Usage: precinct [options]\n"
         "\n"
         "  --headless           no window, no GL, no audio device; fixed 1/60 s frames, as fast as "
         "possible\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --seed S             seed of the random generator (default: the clock; 1 when headless or\n"
         "                       taking a screenshot)\n"
         "  --data-dir DIR       folder of the store (prefs.sqlite) and other files\n"
         "                       (default: $XDG_DATA_HOME/precinct, else ~/.local/share/precinct)\n"
         "  --script FILE        input events as JSON lines (FILE - reads standard input), e.g.\n"
         "                         {\"frame\":10,\"touch\":\"began\",\"x\":540,\"y\":960,\"id\":0}\n"
         "                         {\"frame\":12,\"key\":\"space\"}  "
         "{\"frame\":30,\"press\":\"ObjectName\"}\n"
         "                         {\"frame\":99,\"quit\":true}\n"
         "                       x, y: pixels of a 1080x1920 screen, origin top-left\n"
         "  --trace FILE         write the run trace as JSON lines (frame, t, event, ...)\n"
         "  --dump-scene FILE    at exit, write every object of every loaded scene as JSON\n"
         "  --screenshot FILE    write the last frame (--frames N, default 1) as PNG and stop; needs a GL "
         "window:\n"
         "                       on a machine without a display use SDL_VIDEODRIVER=offscreen (or Xvfb)\n"
         "  --scene NAME         start in this scene instead of the main one; NAME: showcase (every "
         "widget,\n"
         "                       mesh, particle effect and animation on one screen)\n"
         "  --fullscreen         start in full screen\n"
         "  --exit-after-first-frame\n"
         "                       quit once the first frame with level 1 playing (past the loading\n"
         "                       panel, taking input) is on screen; prints 'first-frame <steady clock\n"
         "                       ns>' (start-up benchmarks)\n"
         "  --autoplay [win|lose] the scripted player plays every level (default win: taps next on the\n"
         "                       win screen; lose: loses each level and lets the second chance replay it)\n"
         "  --monkey SEED        random touches, drags and button presses every frame (soak runs)\n"
         "  --time-url URL       server-time endpoint (https:, or http: on loopback), overriding the "
         "settings\n"
         "  --config FILE        settings (service URLs, ad units); default: precinct.json in the data "
         "folder\n"
         "  --help               this text\n";
}

// A name added here passes the parser, but Session compares with the literal "showcase", so a new
// scene needs its own branch there as well.
const std::vector<std::string>& sceneNames() {
  static const std::vector<std::string> names = {"showcase"};
  return names;
}

// A repeated option overwrites the earlier one: "--frames 5 --frames 9" gives 9. --help does not
// end the walk, so a bad option after it still yields an error.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, which lets "--frames -1" reach the range
    // check and its clearer message. Moving i, captured by reference, keeps the main loop from
    // reading the value as an option.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return r;
      // The order matters: n is set only when parseWhole succeeds, so it must not be compared
      // before that.
      if (!parseWhole(v, n) || n < 0) {
        r.error = "--frames needs a whole number >= 0, got '" + v + "'";
        return r;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s;
      if (!value(v)) return r;
      if (!parseNumber(v, s) || s < 0) {
        r.error = "--seconds needs a number >= 0, got '" + v + "'";
        return r;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return r;
      if (!parseWhole(v, n) || n < 0) {
        r.error = "--seed needs a whole number >= 0, got '" + v + "'";
        return r;
      }
      // The cast cannot wrap, because negative numbers were refused above. The largest seed is
      // that of a signed 64-bit number.
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return r;
    } else if (a == "--trace") {
      if (!value(o.tracePath)) return r;
    } else if (a == "--dump-scene") {
      if (!value(o.dumpScenePath)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return r;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
      const std::vector<std::string>& names = sceneNames();
      if (std::find(names.begin(), names.end(), o.scene) == names.end()) {
        r.error = "--scene: no scene named '" + o.scene + "'";
        return r;
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--exit-after-first-frame") {
      o.exitAfterFirstFrame = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
      // The value is optional, so it is taken only when it is one of the two known words. In
      // "--autoplay --headless" the second flag is left for the next round, while "--autoplay
      // maybe" ends as an unknown option.
      if (i + 1 < args.size() && (args[i + 1] == "win" || args[i + 1] == "lose")) {
        o.autoplayLose = args[++i] == "lose";
      }
    } else if (a == "--monkey") {
      long long n;
      if (!value(v)) return r;
      if (!parseWhole(v, n) || n < 0) {
        r.error = "--monkey needs a whole number >= 0 (its seed), got '" + v + "'";
        return r;
      }
      o.monkey = static_cast<uint64_t>(n);
    } else if (a == "--time-url") {
      if (!value(o.timeUrl)) return r;
    } else if (a == "--config") {
      if (!value(o.configPath)) return r;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  // Checked after the loop because the two flags may come in either order.
  if (o.headless && !o.screenshotPath.empty()) {
    r.error = "--screenshot draws with GL and cannot be combined with --headless";
  }
  return r;
}
