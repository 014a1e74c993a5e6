#include "definitions/GcideText.h"

#include <utility>

#include "definitions/WordCheck.h"

namespace Definitions {

namespace {

// The dictd index's numbers: base64 digits, most significant first.
bool Base64Number(std::string_view digits, std::size_t& out) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out = 0;
  if (digits.empty() || digits.size() > 8) return false;
  for (char c : digits) {
    std::size_t v = kDigits.find(c);
    if (v == std::string_view::npos) return false;
    out = out * 64 + v;
  }
  return true;
}

// The dictionary's codes for accented letters, as UTF-8.
std::string_view AccentCode(std::string_view code) {
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"'e", "é"},  {"'a", "á"},  {"'o", "ó"},   {"'i", "í"},  {"'u", "ú"},  {"`e", "è"},   {"`a", "à"},   {"\"o", "ö"},
      {"\"e", "ë"}, {"\"u", "ü"}, {"\"i", "ï"},  {"\"a", "ä"}, {"aum", "ä"}, {"=a", "ā"},   {"=e", "ē"},   {"=o", "ō"},
      {"=u", "ū"},  {"=y", "ȳ"},  {"imac", "ī"}, {"=i", "ī"},  {"=ae", "ǣ"}, {"=oo", "o͞o"}, {"oo^", "o͝o"}, {"a^", "ă"},
      {"e^", "ĕ"},  {"i^", "ĭ"},  {"o^", "ŏ"},   {"u^", "ŭ"},  {"y^", "y̆"},  {"^a", "â"},   {"^e", "ê"},   {"^i", "î"},
      {"^o", "ô"},  {"^u", "û"},  {"~e", "ẽ"},   {"~n", "ñ"},  {"~a", "ã"},  {"~o", "õ"},   {".a", "ȧ"},   {".u", "u"},
      {"-o", "o"},  {"-e", "e"},  {"-u", "u"},   {"-i", "i"},  {",c", "ç"},  {"ae", "æ"},   {"AE", "Æ"},   {"oe", "œ"},
      {"OE", "Œ"},  {"eth", "ð"}, {"th", "þ"},   {"ng", "ŋ"},
  };
  for (const auto& [from, to] : kCodes)
    if (from == code) return to;
  return {};
}

// Plain text of a passage: accent codes decoded (unknown short codes dropped), "{Kitten}"
// references unbraced, runs of white space made single spaces.
std::string CleanPassage(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '[') {
      std::size_t close = text.find(']', i);
      if (close != std::string_view::npos && close - i <= 5) {
        std::string_view code = text.substr(i + 1, close - i - 1);
        std::string_view letter = AccentCode(code);
        // Usage labels such as "[Obs.]" stay as written.
        if (letter.empty() && code.find('.') != std::string_view::npos) letter = text.substr(i, close - i + 1);
        out += letter;
        i = close;
        continue;
      }
    }
    if (c == '{' || c == '}') continue;
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A usage label is made only of abbreviations ("Obs.", "Prov. Eng.") or starts with one of the
// words labels and inflection notes start with ("[imp. & p. p. Walked]", "[Colloq.]"); an
// etymology names at least one word (written in lower case, or without a full stop).
bool ReadsAsOrigin(std::string_view passage) {
  static constexpr std::string_view kNotOrigins[] = {"imp.",     "p.",       "pl.",   "compar.", "superl.", "pres.",
                                                     "pret.",    "sing.",    "3d",    "written", "also",    "colloq.",
                                                     "archaic",  "obs.",     "local", "slang",   "chiefly", "poetic",
                                                     "informal", "narrower", "r."};
  std::string first = AsciiLower(passage.substr(0, passage.find(' ')));
  while (!first.empty() && (first.back() == ',' || first.back() == ';')) first.pop_back();
  for (std::string_view label : kNotOrigins)
    if (first == label) return false;
  std::size_t at = 0;
  while (at < passage.size()) {
    while (at < passage.size() && passage[at] == ' ') ++at;
    std::size_t end = passage.find(' ', at);
    if (end == std::string_view::npos) end = passage.size();
    std::string_view token = passage.substr(at, end - at);
    while (!token.empty() && (token.back() == ',' || token.back() == ';')) token.remove_suffix(1);
    // "cat." ends a sentence; "Eng." is an abbreviation.
    if (!token.empty() && (token.back() != '.' || (token.front() >= 'a' && token.front() <= 'z'))) return true;
    at = end;
  }
  return false;
}

}  // namespace

std::string GcideEntryOrigin(std::string_view entry) {
  // The origin comes before the first meaning, which ends with its source mark.
  std::string_view head = entry.substr(0, entry.find("\n\n"));
  for (std::string_view mark : {"[1913", "[WordNet", "[Webster", "[PJC"}) head = head.substr(0, head.find(mark));
  // The pronunciation between backslashes may itself hold bracketed accent codes.
  std::size_t at = 0;
  int depth = 0;
  std::size_t open = 0;
  bool inPronunciation = false;
  for (; at < head.size(); ++at) {
    char c = head[at];
    if (c == '\\' && depth == 0) inPronunciation = !inPronunciation;
    if (inPronunciation) continue;
    if (c == '[') {
      if (depth++ == 0) open = at;
    } else if (c == ']' && depth > 0 && --depth == 0) {
      std::string_view inner = head.substr(open + 1, at - open - 1);
      if (inner.size() <= 5) continue;  // an accent code outside the pronunciation
      std::string passage = CleanPassage(inner);
      if (ReadsAsOrigin(passage)) return passage;
    }
  }
  return {};
}

std::unordered_map<std::string, std::string> GcideOrigins(std::string_view indexText, std::string_view dictText,
                                                          const std::function<bool(const std::string&)>& wanted) {
  std::unordered_map<std::string, std::string> origins;
  while (!indexText.empty()) {
    std::size_t cut = indexText.find('\n');
    std::string_view line = indexText.substr(0, cut);
    indexText = cut == std::string_view::npos ? std::string_view() : indexText.substr(cut + 1);
    std::size_t tab1 = line.find('\t');
    std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) continue;
    std::string key = AsciiLower(line.substr(0, tab1));
    if (origins.count(key) || !wanted(key)) continue;
    std::size_t offset = 0, length = 0;
    if (!Base64Number(line.substr(tab1 + 1, tab2 - tab1 - 1), offset) || !Base64Number(line.substr(tab2 + 1), length) ||
        offset > dictText.size())
      continue;
    std::string origin = GcideEntryOrigin(dictText.substr(offset, length));
    if (!origin.empty()) origins.emplace(std::move(key), std::move(origin));
  }
  return origins;
}

}  // namespace Definitions
