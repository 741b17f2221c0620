/*
 * Turns the program's arguments into an `Options` value, and supplies the help text and the
 * default save folder. `ParseCommandLine` walks the arguments once, matching each by its exact
 * text; options that take a value fetch the next argument, and numbers go through `ParseNumber`
 * before a range check. The first problem ends the walk with a message in `error`, leaving the
 * options read so far filled in, so callers must look at `error` first. Nothing here touches the
 * disk or starts a service.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/NumberText.h"

namespace app {
namespace {

// Decimal only, the whole text, nothing else: "0x10", " 5", "1e400", "inf" and "nan" are refused
// rather than read as something the player did not mean.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // Integers get no '+' because `std::from_chars` takes none. The check covers characters, not
  // their order: "5-3" passes here and is refused further down.
  constexpr std::string_view kAllowed =
      std::is_floating_point_v<T> ? std::string_view("0123456789.eE+-") : "0123456789-";
  if (text.empty() || text.find_first_not_of(kAllowed) != std::string_view::npos) return false;
  if constexpr (std::is_floating_point_v<T>) {
    const std::optional<T> value = [&] {
      if constexpr (std::is_same_v<T, float>)
        return engine::ParseFloat(text);
      else
        return engine::ParseDouble(text);
    }();
    // An infinite or NaN result must stop here: a NaN would pass a range test such as `s < 0 || s
    // > max`, since both comparisons are false.
    if (!value || !std::isfinite(*value)) return false;
    out = static_cast<T>(*value);
  } else {
    // Parsed into a local, so a refused text leaves the caller's variable, often an option holding
    // its default, untouched.
    T value{};
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `std::from_chars` is content with a leading number, so the end pointer must be checked too:
    // for "5-3" it stops after the 5. A number too big for T comes back as an error code, not
    // wrapped.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = value;
  }
  return true;
}

// A year of game time; a bigger number is a typo.
constexpr double kLongestRunSeconds = 365.0 * 24 * 3600;
// An hour on one dialog is the slowest reader there is.
constexpr double kLongestReadSeconds = 3600.0;

}  // namespace

// The figures in this text are typed by hand and must be changed along with the code: the 30
// seconds are set in `RunGame`, the 0..4 in the --robot branch below.
std::string Usage() {
  return "usage: skyguard [options]\n"
         "  --headless          no window; fixed 1/60 s frames, deterministic for a seed\n"
         "  --autoplay          play by itself in a window as well (headless runs always do)\n"
         "  --autoplay-read S   the autoplay reads every dialog for S seconds before it answers\n"
         "  --seconds S         stop after S seconds of game time (headless default 30)\n"
         "  --data-dir DIR      where saved progress lives (default $XDG_DATA_HOME/skyguard,\n"
         "                      else ~/.local/share/skyguard)\n"
         "  --seed N            seed of the run's random numbers\n"
         "  --level N           start straight into level N (as the robot selection does)\n"
         "  --levels N          end the run once N levels have ended (won, lost, or a battle\n"
         "                      the autoplay leaves)\n"
         "  --robot R           robot 0..4 for --level\n"
         "  --gallery           show every robot, person and vehicle model\n"
         "  --script FILE       scripted input: JSON lines {\"t\": seconds, ...}\n"
         "  --trace FILE        write one JSON line per gameplay happening\n"
         "  --screenshot FILE   write a PNG of the last frame (window runs)\n"
         "  --bench-frames N    run N frames and print frame-time percentiles\n"
         "  --bench-after S     measure only from S seconds of game time on (after an opening)\n"
         "  --bench-pace MS     headless: start a frame only MS ms after the last one began, as a\n"
         "                      window run waits for its picture (caches go cold in between)\n"
         "  --stats-every S     print live objects, routines and memory every S game seconds\n"
         "  --no-shadows        draw without the sun's shadows\n"
         "  --window WxH        window size for this run (e.g. 640x360); without it the window\n"
         "                      opens at the size it was last left at (saved in the data folder's\n"
         "                      window.json), else 1280x720, never larger than the screen\n"
         "  --help              this text\n";
}

// Starts at 1 to skip the program name. An option given twice keeps its last value, and --help
// does not end the walk, so a bad option after it is still reported.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Fetches the current option's value and moves `i` onto it, so the loop does not take it for
    // an option. A missing or empty value sets the error. A leading dash is let through, so
    // "--seconds -5" gets the range message, not "needs a value".
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        r.error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--autoplay-read") {
      double s = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, s) || s < 0 || s > kLongestReadSeconds) {
        // The cast keeps the message short: `std::to_string` of the double would print
        // 3600.000000.
        r.error = "--autoplay-read needs a number of seconds from 0 to " +
                  std::to_string(static_cast<int>(kLongestReadSeconds)) + ", got '" +
                  std::string(v) + "'";
        return r;
      }
      o.autoplayRead = s;
    } else if (arg == "--levels") {
      if (!value(v)) return r;
      // Zero is refused because in `Options` it stands for no limit on levels.
      if (!ParseNumber(v, o.levels) || o.levels < 1) {
        r.error = "--levels needs a number of levels from 1, got '" + std::string(v) + "'";
        return r;
      }
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, s) || s < 0 || s > kLongestRunSeconds) {
        r.error = "--seconds needs a number of seconds from 0 to " +
                  std::to_string(static_cast<long long>(kLongestRunSeconds)) + ", got '" +
                  std::string(v) + "'";
        return r;
      }
      o.seconds = s;
    } else if (arg == "--data-dir") {
      if (!value(v)) return r;
      o.dataDir = std::string(v);
    } else if (arg == "--seed") {
      if (!value(v)) return r;
      // The seed is unsigned, for which `std::from_chars` accepts no minus sign: "-1" is an error
      // instead of wrapping to a huge seed.
      if (!ParseNumber(v, o.seed)) {
        r.error = "--seed needs a whole number, got '" + std::string(v) + "'";
        return r;
      }
    } else if (arg == "--level") {
      int n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--level needs a level number, got '" + std::string(v) + "'";
        return r;
      }
      // Level 0 is a valid request; the optional tells it apart from no --level at all. No upper
      // limit is checked here.
      o.level = n;
    } else if (arg == "--robot") {
      if (!value(v)) return r;
      if (!ParseNumber(v, o.robot) || o.robot < 0 || o.robot > 4) {
        r.error = "--robot needs 0..4, got '" + std::string(v) + "'";
        return r;
      }
    } else if (arg == "--gallery") {
      o.gallery = true;
    } else if (arg == "--no-shadows") {
      o.shadows = false;
    } else if (arg == "--script") {
      if (!value(v)) return r;
      o.scriptFile = std::string(v);
    } else if (arg == "--trace") {
      if (!value(v)) return r;
      o.traceFile = std::string(v);
    } else if (arg == "--screenshot") {
      if (!value(v)) return r;
      o.screenshotFile = std::string(v);
    } else if (arg == "--bench-frames") {
      int n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n <= 0) {
        r.error = "--bench-frames needs a positive number, got '" + std::string(v) + "'";
        return r;
      }
      o.benchFrames = n;
    } else if (arg == "--stats-every") {
      double s = 0;
      if (!value(v)) return r;
      // Zero is refused because the run loop adds this interval to the time of the next stats
      // line; with 0 that time would never move on and every frame would print.
      if (!ParseNumber(v, s) || s <= 0 || s > kLongestRunSeconds) {
        r.error = "--stats-every needs a positive number of seconds, got '" + std::string(v) + "'";
        return r;
      }
      o.statsEvery = s;
    } else if (arg == "--bench-after") {
      double s = 0;
      if (!value(v)) return r;
      // There is no upper limit: a start time the run never reaches simply means no frame is
      // measured.
      if (!ParseNumber(v, s) || s < 0) {
        r.error = "--bench-after needs a non-negative number, got '" + std::string(v) + "'";
        return r;
      }
      o.benchAfter = s;
    } else if (arg == "--bench-pace") {
      double ms = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, ms) || ms < 0 || ms > 1000) {
        r.error = "--bench-pace needs 0..1000 milliseconds, got '" + std::string(v) + "'";
        return r;
      }
      o.benchPaceMs = ms;
    } else if (arg == "--window") {
      if (!value(v)) return r;
      const std::size_t x = v.find('x');
      int w = 0, h = 0;
      // "640x360" splits at the first x into 640 and 360. "x360" and "640x" leave an empty half,
      // and "640x360x2" leaves "360x2", all refused by `ParseNumber`. The order matters: both
      // halves are parsed before `w` and `h` are compared with the limits, which are themselves
      // allowed sizes.
      if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
          !ParseNumber(v.substr(x + 1), h) || w < kSmallestWindow || h < kSmallestWindow ||
          w > kLargestWindow || h > kLargestWindow) {
        r.error = "--window needs WIDTHxHEIGHT, each " + std::to_string(kSmallestWindow) + " to " +
                  std::to_string(kLargestWindow) + ", got '" + std::string(v) + "'";
        return r;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else {
      // Values are separate arguments, so "--seconds=5" ends up here as well.
      r.error = "unknown option '" + std::string(arg) + "'";
      return r;
    }
  }
  return r;
}

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give
// "/skyguard" at the root of the disk. With neither variable the folder is relative to the working
// directory, so saves depend on where the game is started.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/skyguard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/skyguard";
  return "skyguard-data";
}

}  // namespace app
