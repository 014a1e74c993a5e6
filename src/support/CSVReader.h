#pragma once
// A level table: one row per level (file name, pack, category, up to ten words), read through
// CsvParser2 and looked up by any column.
#include <string>
#include <string_view>
#include <vector>

// The thirteen columns of a level table row, in table order.
#define QUILL_LEVEL_TABLE_COLUMNS(X) \
  X(fileName)                        \
  X(packIndex)                       \
  X(categoryIndex)                   \
  X(word1)                           \
  X(word2)                           \
  X(word3)                           \
  X(word4)                           \
  X(word5)                           \
  X(word6)                           \
  X(word7)                           \
  X(word8)                           \
  X(word9)                           \
  X(word10)

class CSVReader {
 public:
// Expands to "+1" per column: a sum, so it must not be parenthesised.
#define QUILL_COUNT_COLUMN(name) +1  // NOLINT(bugprone-macro-parentheses)
  static constexpr int kColumnCount = 0 QUILL_LEVEL_TABLE_COLUMNS(QUILL_COUNT_COLUMN);
#undef QUILL_COUNT_COLUMN

  struct Row {
#define QUILL_DECLARE_FIELD(name) std::string name;
    QUILL_LEVEL_TABLE_COLUMNS(QUILL_DECLARE_FIELD)
#undef QUILL_DECLARE_FIELD
    // Values after the thirteenth: the lookups ignore them; the importer reads a layout choice there.
    std::vector<std::string> extraValues;
    // The one-based line of the table the row starts on, for messages.
    int line = 0;

    // word1 .. word10 in order, empty ones included.
    std::vector<std::string> Words() const;
  };

  // Replaces the rows with those of `table` (its text). `sourceName` names the table in messages.
  // Rows with fewer than thirteen values are reported with their line and skipped.
  void Load(std::string_view table, std::string_view sourceName = "level table");

  bool IsLoaded() const { return isLoaded; }
  const std::vector<Row>& GetRowList() const { return rowList; }
  int NumRows() const { return int(rowList.size()); }
  // Row i, or null when i is out of range.
  const Row* GetAt(int i) const;
  // "NAME:LINE: reason" for every row the last Load skipped.
  const std::vector<std::string>& Problems() const { return problems; }

  // Find_X: the first row whose column X equals the text exactly, or null.
  // FindAll_X: every such row, in table order.
#define QUILL_DECLARE_LOOKUPS(name)                                                             \
  const Row* Find_##name(std::string_view value) const { return FindFirst(&Row::name, value); } \
  std::vector<const Row*> FindAll_##name(std::string_view value) const { return FindEvery(&Row::name, value); }
  QUILL_LEVEL_TABLE_COLUMNS(QUILL_DECLARE_LOOKUPS)
#undef QUILL_DECLARE_LOOKUPS

 private:
  using Column = std::string Row::*;
  const Row* FindFirst(Column column, std::string_view value) const;
  std::vector<const Row*> FindEvery(Column column, std::string_view value) const;

  std::vector<Row> rowList;
  std::vector<std::string> problems;
  bool isLoaded = false;
};
