/*
 * Turns one line of script text into a command or an error message, without running anything. The
 * line loses its comment and outer spaces, then splits into a verb and its arguments, which the
 * verb's branch checks before filling in the command. Blank lines yield neither command nor error,
 * so a caller must test both fields.
 */
#include "app/AutomationScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Quill {
namespace {

// Coordinates may lie off the canvas (1080 x 1920), but not so far that they mean nothing.
constexpr double kMaxCoordinate = 100000;
// A day of game time: at the shortest frame time (--dt) that is still a countable number of frames.
constexpr double kMaxWaitSeconds = 86400;

// A decimal number within [min, max] (so it is finite also as a float).
bool Number(const std::string& s, float& out, double min, double max) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole text must be a number, so "5s" fails. The range test is written negated so that NaN,
  // which fails every comparison, is refused too.
  if (*end != '\0' || !(v >= min && v <= max)) return false;
  out = float(v);
  return true;
}

bool Coordinate(const std::string& s, float& out) { return Number(s, out, -kMaxCoordinate, kMaxCoordinate); }

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

ScriptLine ParseScriptLine(const std::string& raw) {
  std::string line = raw;
  // The cut comes before any parsing, so "type a#b" types only "a".
  if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
  line = Trim(line);
  if (line.empty()) return {};
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  // The rest is kept whole for type, whose text may contain spaces; the other verbs use the split
  // words.
  std::string rest = Trim(line.substr(verb.size()));
  std::istringstream args(rest);
  std::string a, b, extra;
  args >> a >> b;
  // Only the point commands need this flag; the others already refuse a second argument.
  bool tooMany = bool(args >> extra);
  ScriptCommand c;
  using K = ScriptCommand::Kind;
  auto bad = [&](const std::string& why) { return ScriptLine{std::nullopt, "'" + line + "': " + why}; };
  auto point = [&](K kind) -> ScriptLine {
    // A missing coordinate is an empty string, which Number refuses, so it gets this same message.
    if (!Coordinate(a, c.x) || !Coordinate(b, c.y) || tooMany) return bad("needs two numbers X Y (each within 100000)");
    c.kind = kind;
    return ScriptLine{c, ""};
  };
  if (verb == "wait" || verb == "sleep") {
    if (!Number(a, c.x, 0, kMaxWaitSeconds) || !b.empty()) return bad("needs seconds (0 to 86400)");
    c.kind = verb == "wait" ? K::Wait : K::Sleep;
  } else if (verb == "press") {
    return point(K::Press);
  } else if (verb == "drag") {
    return point(K::Drag);
  } else if (verb == "release") {
    return point(K::Release);
  } else if (verb == "tap" || verb == "word" || verb == "key" || verb == "screenshot") {
    if (a.empty() || !b.empty()) return bad("needs one argument");
    c.kind = verb == "tap" ? K::Tap : verb == "word" ? K::Word : verb == "key" ? K::Key : K::Screenshot;
    c.text = a;
  } else if (verb == "type") {
    if (rest.empty()) return bad("needs text");
    c.kind = K::Type;
    c.text = rest;
  } else if (verb == "back" || verb == "state" || verb == "quit") {
    if (!a.empty()) return bad("takes no argument");
    c.kind = verb == "back" ? K::Back : verb == "state" ? K::State : K::Quit;
  } else if (verb == "focus") {
    if ((a != "lost" && a != "gained") || !b.empty()) return bad("needs lost or gained");
    c.kind = K::Focus;
    c.flag = a == "gained";
  } else if (verb == "pause") {
    if ((a != "on" && a != "off") || !b.empty()) return bad("needs on or off");
    c.kind = K::Pause;
    c.flag = a == "on";
  } else {
    return bad("unknown command");
  }
  return ScriptLine{c, ""};
}

}  // namespace Quill
