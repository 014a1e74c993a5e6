/*
 * Drives the game from script text: RunLine parses a line, Run turns the command into driver
 * input, and helpers handle the taps, traced words and paced sleeps that take several steps.
 * Press, drag, release, key and similar commands queue their input and then step one frame, so the
 * game has handled it before the next command. A failure returns false through Fail, which leaves
 * the reason in the shared error_ string. Quitting can come from the script or from the game, and
 * QuitRequested joins the two.
 */
#include "app/ScriptRunner.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "platform/GameObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessDriver.h"

namespace Quill {

using Platform::Vec2;

namespace {

// Room left above an item scrolled into view for a tap.
constexpr float kScrollMargin = 40;

// Works byte by byte, so only single-byte letters change case. The cast matters because toupper is
// undefined for a negative char.
std::string Upper(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

ScriptRunner::ScriptRunner(GameApp& app, Platform::HeadlessDriver& driver, std::ostream& out)
    : app_(app), driver_(driver), out_(out) {}

// Returns false so that callers can record the reason and leave in one statement. The message
// stays until the next Run clears it or another failure replaces it.
bool ScriptRunner::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool ScriptRunner::QuitRequested() const { return quit_ || app_.QuitRequested(); }

bool ScriptRunner::RunLine(const std::string& line) {
  ScriptLine parsed = ParseScriptLine(line);
  if (!parsed.error.empty()) return Fail(parsed.error);
  if (!parsed.command) return true;
  const bool ok = Run(*parsed.command);
  // The game's own quit is queued as input: one more frame delivers it (and writes the save).
  if (app_.QuitRequested() && !app_.QuitDelivered()) driver_.Step();
  return ok;
}

bool ScriptRunner::TapObject(const std::string& name) {
  Platform::GameObject* target = app_.FindActive(name);
  if (!target) return Fail("tap: no active object named " + name);
  // A list item scrolled out of sight is scrolled into it first, as a player would.
  if (auto* list = Platform::ScrollView::Enclosing(target); list && !list->Shows(*target)) {
    list->ScrollTo(*target, kScrollMargin);
    // Checked again because scrolling may not bring the item into view, and the tap below aims at
    // its centre wherever that is.
    if (!list->Shows(*target)) return Fail("tap: " + name + " cannot be scrolled into view");
  }
  driver_.Tap(Platform::HeadlessDriver::CentreOf(*target));
  return true;
}

bool ScriptRunner::TraceWord(const std::string& word) {
  Tessary::LetterWheel* wheel = app_.refs().letterWheel;
  if (!wheel || !wheel->gameObject()->activeInHierarchy()) return Fail("word: the letter wheel is not showing");
  // Pick, for each letter of the word, a wheel letter with that label not used yet.
  std::vector<Vec2> points;
  // One flag per wheel slot, so a repeated letter takes a different slot each time: "noon" needs
  // two N and two O.
  std::vector<bool> used(wheel->letterUIs.size(), false);
  for (char c : Upper(word)) {
    bool placed = false;
    for (size_t i = 0; i < wheel->letterUIs.size() && !placed; ++i) {
      Tessary::LetterUI* letter = wheel->letterUIs[i];
      if (used[i] || !letter || !letter->letterText) continue;
      if (Upper(letter->letterText->text()) != std::string(1, c)) continue;
      used[i] = true;
      placed = true;
      points.push_back(Platform::HeadlessDriver::CentreOf(*letter->gameObject()));
    }
    // All points are found before the first press, so a word that cannot be spelt sends no input
    // at all.
    if (!placed) return Fail("word: the wheel has no free letter " + std::string(1, c) + " for " + word);
  }
  if (points.empty()) return Fail("word: nothing to trace");
  // About 0.3 s at 60 frames a second, whatever the word's length.
  const int stepsPerLetter = points.size() > 1 ? std::max(2, int(16 / (points.size() - 1))) : 2;
  driver_.Press(points[0]);
  driver_.Step();
  // Five letters give 16 / 4 = 4 steps for each of 4 gaps, 16 drag frames. The minimum of two
  // steps makes very long words run slightly over: twelve letters take 22.
  for (size_t k = 1; k < points.size(); ++k)
    for (int s = 1; s <= stepsPerLetter; ++s) {
      // The last step has t = 1, so the finger lands exactly on each letter's centre before it
      // turns to the next.
      float t = float(s) / float(stepsPerLetter);
      driver_.Drag(points[k - 1] + (points[k] - points[k - 1]) * t);
      driver_.Step();
    }
  driver_.Release(points.back());
  driver_.Step();
  return true;
}

void ScriptRunner::SleepPaced(float seconds) {
  if (!(seconds > 0)) return;
  const double frameTime = driver_.FrameTime();
  // The small subtraction stops rounding from adding a frame: at 60 frames a second, 0.1f seconds
  // comes out a hair above 6 and would otherwise round up to 7.
  const int frames = std::max(1, int(std::ceil(seconds / frameTime - 1e-4)));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= frames; ++i) {
    driver_.Step();
    // Each deadline is counted from the start, so a slow frame is made up by shorter waits later
    // and the error does not build up.
    std::this_thread::sleep_until(start + std::chrono::duration<double>(i * frameTime));
  }
}

bool ScriptRunner::Run(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  error_.clear();
  switch (c.kind) {
    case K::Wait:
      driver_.Advance(c.x);
      return true;
    case K::Sleep:
      SleepPaced(c.x);
      return true;
    case K::Press:
      driver_.Press({c.x, c.y});
      driver_.Step();
      return true;
    case K::Drag:
      driver_.Drag({c.x, c.y});
      driver_.Step();
      return true;
    case K::Release:
      driver_.Release({c.x, c.y});
      driver_.Step();
      return true;
    case K::Tap:
      return TapObject(c.text);
    case K::Word:
      return TraceWord(c.text);
    case K::Type:
      // One character per frame, as a typist's keys arrive.
      for (char ch : c.text) {
        driver_.Text(std::string(1, ch));
        driver_.Step();
      }
      return true;
    case K::Key:
      driver_.Key(c.text);
      // The window reports Escape as the back key as well; a script's Escape does the same.
      if (c.text == "Escape") driver_.Back();
      driver_.Step();
      return true;
    case K::Back:
      driver_.Back();
      driver_.Step();
      return true;
    case K::Focus:
      driver_.Focus(c.flag);
      driver_.Step();
      return true;
    case K::Pause:
      driver_.Pause(c.flag);
      driver_.Step();
      return true;
    case K::Screenshot:
      app_.FinishArt();
      if (!driver_.Screenshot(c.text)) return Fail("screenshot: could not write " + c.text);
      return true;
    case K::State:
      // Flushed at once so that a program reading through a pipe gets the line before the next
      // command runs.
      out_ << app_.StateJson() << '\n' << std::flush;
      return true;
    case K::Quit:
      driver_.Quit();
      driver_.Step();
      quit_ = true;
      return true;
  }
  // Reached only by a kind with no case above. Leaving out a default label lets the compiler warn
  // when a new kind is not handled.
  return Fail("unknown command");
}

}  // namespace Quill
