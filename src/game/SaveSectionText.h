#pragma once
// Reads the progress section straight from the text the save writer produced, without building a
// JSON tree: a veteran's section holds a record per level, and start-up must not pay for
// decoding records of levels that are never opened again. Each level record is kept as its raw
// text; only its "completed" flag is read, which finding the next level needs.
//
// The reader accepts only the writer's exact form (member order, no white space, plain ASCII
// strings without escapes, integers in their shortest form). Anything else answers nothing and
// the caller falls back to the full parse, so an older or hand-made file still loads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

struct SectionRecordText {
  std::string id;
  std::string data;  // the record's JSON text, exactly as it stands in the file
  bool completed = false;
};

struct SectionText {
  std::vector<SectionRecordText> levels;
  int coins = 0;
  int storedHints = 0;
  int storedPicks = 0;
  int storedMultiHints = 0;
  int storedMultiPicks = 0;
  int gamePoints = 0;
  int lastCompletedLevelNumber = 0;
};

std::optional<SectionText> ReadSectionText(std::string_view text);

}  // namespace Tessary
