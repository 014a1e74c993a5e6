/*
 * Splits each line into fields, checks them and hands good ones to the reader as meanings. A
 * malformed line is noted by its number and does not stop the rest.
 */
#include "definitions/OwnDefinitions.h"

#include <string>

#include "definitions/TrimText.h"
#include "definitions/WordCheck.h"

namespace Definitions {

namespace {

// Keeps empty fields, so "a|b|" gives three; the views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  for (;;) {
    std::size_t bar = line.find('|');
    out.push_back(TrimBlanks(line.substr(0, bar)));
    if (bar == std::string_view::npos) return out;
    line.remove_prefix(bar + 1);
  }
}

}  // namespace

OwnDefinitionsRead AddOwnDefinitions(std::string_view text, WordNetReader& reader) {
  OwnDefinitionsRead read;
  // Skipped lines are counted too, so the numbers match the file.
  for (std::size_t number = 1; !text.empty(); ++number) {
    std::size_t cut = text.find('\n');
    std::string_view line = TrimBlanks(text.substr(0, cut));
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    if (line.empty() || line.front() == '#') continue;
    auto f = Fields(line);
    // Fewer than three fields leave this empty, which stops the test below before it reads f[0] or
    // f[2].
    auto pos = f.size() >= 3 ? PosFromName(f[1]) : std::nullopt;
    if (f.size() > 4 || !pos || !IsDefinableWord(f[0]) || f[2].empty()) {
      read.badLines.push_back(number);
      continue;
    }
    reader.AddMeaning(AsciiLower(f[0]), *pos, std::string(f[2]), f.size() == 4 ? std::string(f[3]) : std::string());
    ++read.meanings;
  }
  return read;
}

}  // namespace Definitions
