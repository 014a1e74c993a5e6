#pragma once
// Plays automation commands against the headless game: each command becomes input on the
// virtual clock (a tap is a press and a release one frame apart, a traced word takes about
// 0.3 s), pictures and state lines are written where asked.
#include <iosfwd>
#include <string>

#include "app/AutomationScript.h"

namespace Platform {
class HeadlessDriver;
}

namespace Quill {

class GameApp;

class ScriptRunner {
 public:
  ScriptRunner(GameApp& app, Platform::HeadlessDriver& driver, std::ostream& out);

  // Runs one command; false (with a message in Error()) when it could not be carried out.
  bool Run(const ScriptCommand& command);
  // Parses and runs one line of a script (blank lines and comments do nothing).
  bool RunLine(const std::string& line);
  const std::string& Error() const { return error_; }
  // The script quit, or the game asked to end (as the back key on the home screen does): a
  // headless run then ends as the window's loop does.
  bool QuitRequested() const;

  // Traces `word` on the wheel: press on its first letter, drag over the others, release.
  bool TraceWord(const std::string& word);
  bool TapObject(const std::string& name);
  // Runs `seconds` of frames, each one waiting for the wall clock to catch up.
  void SleepPaced(float seconds);

 private:
  bool Fail(std::string message);
  GameApp& app_;
  Platform::HeadlessDriver& driver_;
  std::ostream& out_;
  std::string error_;
  bool quit_ = false;
};

}  // namespace Quill
