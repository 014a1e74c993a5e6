#include "game/LevelData.h"

#include <algorithm>

#include "platform/FileText.h"
#include "platform/Json.h"
#include "platform/JsonNlohmann.h"
#include "platform/Log.h"
#include "support/GridLimits.h"

namespace Tessary {

namespace {

// Dictionary-style order: letters compare without regard to case first, lower case first among
// words that differ only in case.
bool AlphabeticallyBefore(const std::string& a, const std::string& b) {
  std::string la = ToLower(a), lb = ToLower(b);
  if (la != lb) return la < lb;
  return a > b;
}

}  // namespace

namespace {

// Reads one top-level string member of a level file and stops there.
struct TopLevelStringScanner : nlohmann::json_sax<Platform::OrderedJson> {
  explicit TopLevelStringScanner(const char* wanted) : wanted(wanted) {}
  const char* wanted;
  int depth = 0;
  bool nextIsId = false;
  std::optional<std::string> id;
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t& val) override {
    if (nextIsId) {
      id = val;
      return false;
    }
    return true;
  }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(); }
  bool end_object() override { return --depth, true; }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return --depth, true; }
  bool key(string_t& val) override {
    nextIsId = depth == 1 && val == wanted;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Value() {
    // A member that is not a string reads as empty, as in the full parse.
    if (nextIsId) {
      id = std::string();
      return false;
    }
    return true;
  }
  bool Open() {
    if (nextIsId) {
      id = std::string();
      return false;
    }
    ++depth;
    return true;
  }
};

}  // namespace

LevelFileSource LevelFileSource::Resource(std::string path) {
  LevelFileSource source;
  source.path_ = std::move(path);
  return source;
}

std::optional<std::string> LevelFileSource::TakeText() {
  std::optional<std::string> text = std::move(text_);
  text_.reset();
  return text;
}

std::optional<std::string> LevelFileSource::Read() const {
  if (IsResource()) return Platform::ReadFileText(path_);
  return text_;
}

int WheelLetterCount(const std::string& levelFileText) {
  TopLevelStringScanner scanner("letters");
  Platform::OrderedJson::sax_parse(levelFileText, &scanner);
  if (!scanner.id) return 0;
  // Characters, not bytes: a continuation byte of UTF-8 starts no new letter.
  int count = 0;
  for (unsigned char c : *scanner.id)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

const std::string& LevelData::FileText() const {
  if (fileRead_) return fileText_;
  fileRead_ = true;
  auto text = source_.IsResource() ? source_.Read() : source_.TakeText();
  if (text)
    fileText_ = std::move(*text);
  else if (source_.IsResource())
    Platform::Log::Error("[LevelData] Could not read the level file " + source_.ResourcePath());
  // The text is held here from now on; a resource keeps its path for the messages.
  if (!source_.IsResource()) source_ = LevelFileSource();
  return fileText_;
}

const std::string& LevelData::Id() const {
  if (isLoaded || idKnown) return id;
  // Level files as the tools write them open with the id: take it straight from the text.
  const std::string& text = FileText();
  static constexpr std::string_view kOpening = "{\"id\":\"";
  if (text.compare(0, kOpening.size(), kOpening) == 0) {
    size_t end = text.find_first_of("\"\\", kOpening.size());
    if (end != std::string::npos && text[end] == '"') {
      id = text.substr(kOpening.size(), end - kOpening.size());
      idKnown = true;
      return id;
    }
  }
  TopLevelStringScanner scanner("id");
  Platform::OrderedJson::sax_parse(FileText(), &scanner);
  if (!scanner.id) return Loaded().id;  // no id up front, or a broken file: the full parse decides
  id = *scanner.id;
  idKnown = true;
  return id;
}

void LevelData::ParseLevelFile() const {
  isLoaded = true;
  std::string error;
  // A repeated member is refused: the id read ahead of the parse is the first one.
  auto json = Platform::JsonValue::ParseUnique(FileText(), &error);
  std::string().swap(fileText_);  // everything needed is parsed out of it below
  auto refuse = [this](const std::string& why) {
    Platform::Log::Error("[LevelData] Level file " + std::to_string(GameLevelNumber) + " is not a level: " + why);
  };
  if (!json || !json->IsObject()) {
    refuse(json ? std::string("its top level is not an object") : error);
    return;
  }
  Type type = (*json)["type"].AsInt() == 1 ? Type::List : Type::Grid;
  if (type == Type::Grid) {
    if (std::string why = GridLimitProblem(*json); !why.empty()) {
      refuse(why);
      return;
    }
  }
  readable = true;
  id = (*json)["id"].AsString();
  levelType = type;
  letters = (*json)["letters"].AsString();
  words.clear();
  for (const auto& w : (*json)["words"].AsArray()) words.emplace_back(w, levelType);
  std::stable_sort(words.begin(), words.end(), [](const WordData& a, const WordData& b) {
    if (a.Word.size() != b.Word.size()) return a.Word.size() < b.Word.size();
    return AlphabeticallyBefore(a.Word, b.Word);
  });
  if (levelType != Type::Grid) return;
  boardRows = (*json)["rowCount"].AsInt();
  boardCols = (*json)["colCount"].AsInt();
  for (const auto& w : words) {
    bool inside = w.BoardRowStartIndex >= 0 && w.BoardColStartIndex >= 0 && w.BoardRowEndIndex < boardRows &&
                  w.BoardColEndIndex < boardCols;
    if (!inside) {
      wordsFitGrid = false;
      Platform::Log::Error("[LevelData] Level " + id + ": the word " + w.Word + " leaves its " +
                           std::to_string(boardRows) + "x" + std::to_string(boardCols) + " grid");
    }
  }
}

const WordData* LevelData::GetLevelWordData(const std::string& word) const {
  std::string wanted = ToLower(word);
  for (const auto& w : Words())
    if (w.Word.size() == wanted.size() && ToLower(w.Word) == wanted) return &w;
  return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool isVertical, int rIndex, int cIndex) const {
  for (const auto& w : Words())
    if (w.IsVerticalOnBoard == isVertical && w.Covers(rIndex, cIndex)) return &w;
  return nullptr;
}

const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) const {
  for (const auto& w : Words()) {
    if (w.Covers(row, col)) {
      letterIndex = w.IsVerticalOnBoard ? row - w.BoardRowStartIndex : col - w.BoardColStartIndex;
      return &w;
    }
  }
  letterIndex = 0;
  return nullptr;
}

}  // namespace Tessary
