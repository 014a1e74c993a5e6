#pragma once
// The headless automation language: one command per line, `#` starts a comment.
//   wait S | sleep S | press X Y | drag X Y | release X Y | tap NAME | word WORD | type TEXT | key NAME
//   back | focus lost|gained | pause on|off | screenshot PATH | state | quit
// Coordinates are canvas units with the origin at the top-left. `wait` runs S seconds of frames
// at once; `sleep` runs them paced to the wall clock, so network answers and worker threads
// arrive meanwhile (the virtual clock advances by S either way).
#include <optional>
#include <string>

namespace Quill {

struct ScriptCommand {
  enum class Kind {
    Wait,
    Sleep,
    Press,
    Drag,
    Release,
    Tap,
    Word,
    Type,
    Key,
    Back,
    Focus,
    Pause,
    Screenshot,
    State,
    Quit
  };
  Kind kind = Kind::Wait;
  float x = 0, y = 0;  // press, drag, release; wait and sleep use x as seconds
  std::string text;    // tap, word, type, key, screenshot
  bool flag = false;   // focus gained / pause on
};

struct ScriptLine {
  std::optional<ScriptCommand> command;  // empty for blank and comment lines, and for errors
  std::string error;                     // set when the line is not a command
};

ScriptLine ParseScriptLine(const std::string& line);

}  // namespace Quill
