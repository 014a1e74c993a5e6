#pragma once
// Reads comma-separated level tables. Commas and double quotes are the only special characters;
// a quoted value may hold commas, doubled quotes and line breaks.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class CsvParser2 {
 public:
  using Row = std::vector<std::string>;

  // Drop the empty rows after the last row that holds any text.
  bool TrimTrailingEmptyLines = false;
  // Values of a row beyond this count are dropped; 0 means 1000.
  int MaxColumnsToRead = 0;

  // The whole text, no column limit, trailing empty lines kept. When `rowStartLines` is given it
  // receives, for every row, the one-based line of the text the row starts on.
  static std::vector<Row> Parse(std::string_view input, std::vector<int>* rowStartLines = nullptr);

  // The same from a stream, honouring this parser's options.
  std::vector<Row> Parse(std::istream& reader, std::vector<int>* rowStartLines = nullptr) const;

 private:
  class Machine;
};
