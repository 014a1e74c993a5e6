#pragma once
// The headless automation language: one command per line, `#` starts a comment.
//   wait S | press X Y | drag X Y | release X Y | tap NAME | word WORD | type TEXT | key NAME
//   back | focus lost|gained | pause on|off | screenshot PATH | state | quit
// Coordinates are canvas units with the origin at the top-left.
#include <optional>
#include <string>

namespace Quill {

struct ScriptCommand {
  enum class Kind { Wait, Press, Drag, Release, Tap, Word, Type, Key, Back, Focus, Pause, Screenshot, State, Quit };
  Kind kind = Kind::Wait;
  float x = 0, y = 0;    // press, drag, release; wait uses x as seconds
  std::string text;      // tap, word, type, key, screenshot
  bool flag = false;     // focus gained / pause on
};

struct ScriptLine {
  std::optional<ScriptCommand> command;  // empty for blank and comment lines, and for errors
  std::string error;                     // set when the line is not a command
};

ScriptLine ParseScriptLine(const std::string& line);

}  // namespace Quill
