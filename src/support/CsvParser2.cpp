#include "support/CsvParser2.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace {
constexpr char kComma = ',';
constexpr char kQuote = '"';
constexpr int kDefaultMaxColumns = 1000;

// Splits a stream into lines ending at LF, CR or CR LF; the terminator is not part of the line.
// Answers false when the stream holds no further line (a final terminator opens no empty line).
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  int c = in.get();
  if (c == std::char_traits<char>::eof()) return false;
  while (c != std::char_traits<char>::eof()) {
    if (c == '\n') return true;
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      return true;
    }
    line.push_back(char(c));
    c = in.get();
  }
  return true;
}
}  // namespace

class CsvParser2::Machine {
 public:
  explicit Machine(int maxColumns) : maxColumns_(maxColumns) {}

  void Line(std::string_view line, int lineNumber) {
    if (state_ == State::LineStart) rowStartLine_ = lineNumber;
    for (char c : line) Character(c);
    EndOfLine();
  }

  std::vector<Row> Finish(std::vector<int>* rowStartLines) {
    if (!value_.empty()) EndValue();
    if (!row_.empty()) EndRow();
    if (rowStartLines) *rowStartLines = std::move(rowLines_);
    return std::move(rows_);
  }

 private:
  enum class State { LineStart, ValueStart, Unquoted, Quoted, QuoteSeen };

  void Character(char c) {
    switch (state_) {
      case State::LineStart:
      case State::ValueStart:
        if (c == kComma) {
          EndValue();
          state_ = State::ValueStart;
        } else if (c == kQuote) {
          state_ = State::Quoted;
        } else {
          value_.push_back(c);
          state_ = State::Unquoted;
        }
        break;
      case State::Unquoted:
        if (c == kComma) {
          EndValue();
          state_ = State::ValueStart;
        } else {
          value_.push_back(c);  // a quote inside an unquoted value is an ordinary letter
        }
        break;
      case State::Quoted:
        if (c == kQuote) {
          state_ = State::QuoteSeen;
        } else {
          value_.push_back(c);
        }
        break;
      case State::QuoteSeen:
        if (c == kComma) {
          EndValue();
          state_ = State::ValueStart;
        } else if (c == kQuote) {
          value_.push_back(c);  // a doubled quote is a literal quote
          state_ = State::Quoted;
        } else {
          // Text after a closing quote joins the value, which goes on unquoted: reopening the
          // quote here would swallow the rest of the table into this one value.
          value_.push_back(c);
          state_ = State::Unquoted;
        }
        break;
    }
  }

  void EndOfLine() {
    switch (state_) {
      case State::LineStart:
        EndRow();
        break;
      case State::ValueStart:
      case State::Unquoted:
      case State::QuoteSeen:
        EndValue();
        EndRow();
        state_ = State::LineStart;
        break;
      case State::Quoted:
        value_ += "\r\n";
        break;
    }
  }

  void EndValue() {
    if (int(row_.size()) < maxColumns_) row_.push_back(std::move(value_));
    value_.clear();
  }

  void EndRow() {
    rows_.push_back(std::move(row_));
    rowLines_.push_back(rowStartLine_);
    row_.clear();
  }

  int maxColumns_;
  State state_ = State::LineStart;
  std::string value_;
  Row row_;
  std::vector<Row> rows_;
  std::vector<int> rowLines_;
  int rowStartLine_ = 1;
};

std::vector<CsvParser2::Row> CsvParser2::Parse(std::string_view input, std::vector<int>* rowStartLines) {
  CsvParser2 parser;
  parser.MaxColumnsToRead = std::numeric_limits<int>::max();
  std::istringstream in{std::string(input)};
  return parser.Parse(in, rowStartLines);
}

std::vector<CsvParser2::Row> CsvParser2::Parse(std::istream& reader, std::vector<int>* rowStartLines) const {
  Machine machine(MaxColumnsToRead > 0 ? MaxColumnsToRead : kDefaultMaxColumns);
  std::string line;
  int lineNumber = 0;
  while (ReadLine(reader, line)) machine.Line(line, ++lineNumber);
  std::vector<int> lines;
  std::vector<Row> rows = machine.Finish(&lines);
  if (TrimTrailingEmptyLines) {
    auto holdsText = [](const Row& row) {
      return std::any_of(row.begin(), row.end(), [](const std::string& v) { return !v.empty(); });
    };
    auto last = std::find_if(rows.rbegin(), rows.rend(), holdsText);
    std::size_t keep = std::size_t(rows.rend() - last);
    rows.resize(keep);
    lines.resize(keep);
  }
  if (rowStartLines) *rowStartLines = std::move(lines);
  return rows;
}
