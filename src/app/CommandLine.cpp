/*
 * Turns the argument list into an Options value or a single error message. ParseCommandLine walks
 * the arguments once from left to right, passing numbers and sizes to the strict parsers above it
 * and addresses to outside checks. The first bad argument ends the parse and discards the options
 * gathered so far. Rules that span several options are checked after the walk, so their order on
 * the line does not matter.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/AnalyticsUploader.h"

namespace Quill {
namespace {

// Accepts plain decimal digits up to max and leaves out untouched on failure. The digit check
// comes first because strtoull would skip leading spaces and accept a sign, turning "-1" into a
// huge number. Twenty characters are enough for the largest 64-bit value, 18446744073709551615; a
// larger number of that length is caught through errno, which strtoull sets but never clears,
// hence the reset.
bool ParseUnsigned(const std::string& text, unsigned long long max, unsigned long long& out) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

// Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" fails because "960x2"
// is not all digits. Both sides must lie within 64 to 16384, and w and h are written only once
// both have passed.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  unsigned long long a = 0, b = 0;
  if (!ParseUnsigned(text.substr(0, x), 16384, a) || !ParseUnsigned(text.substr(x + 1), 16384, b)) return false;
  if (a < 64 || b < 64) return false;
  w = int(a);
  h = int(b);
  return true;
}

// The whole text must be a number, so "0.02s" fails at the leftover "s". The range test is written
// as a negation so that "nan", which strtod accepts, fails too: every comparison with it is false.
bool ParseSeconds(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // Below a ten-thousandth of a second the frames of a long wait could not be counted.
  if (errno != 0 || *end != '\0' || !(v >= 1e-4 && v <= 1.0)) return false;
  out = float(v);
  return true;
}

}  // namespace

// The server addresses come from the constants, but the window size and frame time are typed into
// the text and must be changed together with the defaults in Options.
std::string UsageText() {
  return "Usage: quillmere [options]\n"
         "  --data-dir DIR      where progress is saved (default: the per-user game folder)\n"
         "  --content DIR       play another catalogue laid out like the shipped content/\n"
         "  --seed N            seed the random numbers (shuffles, sound variance)\n"
         "  --windowed WxH      window size in pixels (default 540x960)\n"
         "  --fullscreen        start full screen (F11 toggles)\n"
         "  --mute              no sound or music\n"
         "  --definitions-server URL  the word definitions service (default " +
         std::string(kDefaultDefinitionsServer) +
         ")\n"
         "  --headless          no window: virtual clock, scripted input\n"
         "  --dt S              headless frame time in seconds (default 1/60)\n"
         "  --script FILE       headless commands, one per line; - reads standard input\n"
         "  --screenshot PATH   headless: write the last frame as PNG\n"
         "  --dump-state        headless: print the game state as JSON when the run ends\n"
         "  --live-server URL   the live game server (default " +
         std::string(kDefaultLiveServer) +
         ")\n"
         "  --offline           no network at all (definitions come from the game's own index)\n"
         "  --ads house|none    the game's own advertisements (default), or none ready ever\n"
         "  --analytics-url URL send analytics batches to this collector (default: none, events stay local)\n"
         "  --quit-after-first-frame  window: quit as soon as the first frame is shown (times start-up)\n"
         "  --help              this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as this option's value and moves i past it, so the loop does not
    // read it again as an option. A missing or empty value returns false and leaves i and out
    // alone.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a later bad argument still gives an error instead of the
      // help.
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--content") {
      if (!value(o.contentDir)) return fail("--content needs a folder");
    } else if (a == "--seed") {
      unsigned long long s = 0;
      // The limit is the largest 32-bit value, so the cast below loses nothing. Zero is a real
      // seed, distinct from the unset optional.
      if (!value(v) || !ParseUnsigned(v, 0xFFFFFFFFull, s))
        return fail("--seed needs a whole number from 0 to 4294967295");
      o.seed = unsigned(s);
    } else if (a == "--windowed") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("--windowed needs a size like 540x960 (64 to 16384 pixels a side)");
      // The later of --windowed and --fullscreen wins: "--windowed 800x600 --fullscreen" starts
      // full screen but keeps 800 and 600 as the window size.
      o.fullscreen = false;
      o.windowChosen = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      o.windowChosen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--definitions-server") {
      if (!value(v) || !IsUsableDefinitionsServer(v))
        return fail("--definitions-server needs an http:// or https:// address");
      o.liveServer.definitionsServer = v;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dt") {
      if (!value(v) || !ParseSeconds(v, o.dt)) return fail("--dt needs a frame time in seconds, from 0.0001 to 1");
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return fail("--script needs a file, or - for standard input");
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a file path");
    } else if (a == "--dump-state") {
      o.dumpState = true;
    } else if (a == "--quit-after-first-frame") {
      o.quitAfterFirstFrame = true;
    } else if (a == "--live-server") {
      // Stays empty when the value is missing, since the address check is then not reached; the
      // message ends without a reason.
      std::string why;
      if (!value(v) || !IsUsableLiveServer(v, why))
        return fail("--live-server needs an http(s):// or ws(s):// address" + (why.empty() ? "" : ": " + why));
      o.liveServer.url = v;
    } else if (a == "--offline") {
      o.liveServer.offline = true;
    } else if (a == "--ads") {
      if (!value(v) || (v != "house" && v != "none")) return fail("--ads needs house or none");
      // Only "house" and "none" get this far, so anything but "house" means none.
      o.adsStocked = v == "house";
    } else if (a == "--analytics-url") {
      if (!value(v) || !Platform::IsUploadUrl(v)) return fail("--analytics-url needs an http:// or https:// address");
      o.analyticsUrl = v;
    } else {
      return fail("unknown argument: " + a);
    }
  }
  // Checked after the loop so that "--dump-state --headless" works as well as the reverse order.
  if (!o.headless && (!o.scriptPath.empty() || !o.screenshotPath.empty() || o.dumpState))
    return fail("--script, --screenshot and --dump-state need --headless");
  return ParseResult{o, ""};
}

}  // namespace Quill
