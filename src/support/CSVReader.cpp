/*
 * Turns the text of a level table into rows with named fields and answers lookups by scanning them
 * in order. Load clears the previous rows and problems, then fills both from CsvParser2's output.
 * Lookups return pointers into rowList, so they hold only until the next Load.
 */
#include "support/CSVReader.h"

#include "platform/Log.h"
#include "support/CsvParser2.h"

std::vector<std::string> CSVReader::Row::Words() const {
  return {word1, word2, word3, word4, word5, word6, word7, word8, word9, word10};
}

void CSVReader::Load(std::string_view table, std::string_view sourceName) {
  rowList.clear();
  problems.clear();
  // Start lines come from the parser because a quoted value may span several lines, so an index
  // into rows does not give the line.
  std::vector<int> lines;
  std::vector<CsvParser2::Row> rows = CsvParser2::Parse(table, &lines);
  for (std::size_t r = 1; r < rows.size(); ++r) {  // row 0 is the header
    const CsvParser2::Row& values = rows[r];
    // This check keeps the column reads below and the start of extraValues within the row.
    if (values.size() < std::size_t(kColumnCount)) {
      // Blank lines (often at the end of a table) are not rows anyone meant to write.
      if (values.empty() || (values.size() == 1 && values[0].empty())) continue;
      std::string message = std::string(sourceName) + ":" + std::to_string(lines[r]) + ": row has " +
                            std::to_string(values.size()) + " values, a level row needs " +
                            std::to_string(kColumnCount) + "; skipped";
      Platform::Log::Warning("[CSVReader] " + message);
      problems.push_back(std::move(message));
      continue;
    }
    Row row;
    // Each expansion reads the next value, so the macro's column order must match the table's:
    // fileName takes value 0, word10 value 12.
    std::size_t column = 0;
#define QUILL_READ_FIELD(name) row.name = values[column++];
    QUILL_LEVEL_TABLE_COLUMNS(QUILL_READ_FIELD)
#undef QUILL_READ_FIELD
    row.extraValues.assign(values.begin() + kColumnCount, values.end());
    row.line = lines[r];
    rowList.push_back(std::move(row));
  }
  isLoaded = true;
}

const CSVReader::Row* CSVReader::GetAt(int i) const {
  if (i < 0 || i >= NumRows()) return nullptr;
  return &rowList[std::size_t(i)];
}

const CSVReader::Row* CSVReader::FindFirst(Column column, std::string_view value) const {
  for (const Row& row : rowList)
    if (row.*column == value) return &row;
  return nullptr;
}

std::vector<const CSVReader::Row*> CSVReader::FindEvery(Column column, std::string_view value) const {
  std::vector<const Row*> found;
  for (const Row& row : rowList)
    if (row.*column == value) found.push_back(&row);
  return found;
}
