/*
 * Checks how CSV text is split into rows of values, through both ways into the parser. The static
 * Parse takes a whole text and can report the line each row starts on; a parser object reads a
 * stream and obeys its column limit and its trimming of empty rows at the end. A table of small
 * inputs pins down quoting, line ends and empty values, and separate tests cover line numbers and
 * options.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/CsvParser2.h"

namespace {
using Rows = std::vector<std::vector<std::string>>;

struct GrammarCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  std::string input;
  Rows expected;
};

class CsvGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(CsvGrammar, ParsesAsExpected) { EXPECT_EQ(CsvParser2::Parse(GetParam().input), GetParam().expected); }

// A line break inside quotes is stored as \r\n whatever the input had, and an unclosed quote gains
// one at the end of the text. An empty line gives a row with no values, not a row with one empty
// value, and a line end after the last row adds no row.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvGrammar,
    testing::Values(GrammarCase{"QuotedCommaAndDoubledQuote", "a,\"b,c\",\"d\"\"e\"", {{"a", "b,c", "d\"e"}}},
                    GrammarCase{"QuotedValueSpansLines", "\"x\ny\",z\nnext", {{"x\r\ny", "z"}, {"next"}}},
                    GrammarCase{"TrailingCommaGivesEmptyLastValue", "a,b,\n", {{"a", "b", ""}}},
                    GrammarCase{"EmptyLineGivesEmptyRow", "a\n\nb", {{"a"}, {}, {"b"}}},
                    GrammarCase{"LeadingCommaGivesEmptyFirstValue", ",a", {{"", "a"}}},
                    GrammarCase{"QuoteInsideUnquotedValueIsLiteral", "x\"y,z", {{"x\"y", "z"}}},
                    GrammarCase{"TextAfterClosingQuoteJoinsValue", "\"ab\"c,d\ne", {{"abc", "d"}, {"e"}}},
                    GrammarCase{"LineEndings", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
                    GrammarCase{"EmptyQuotedValue", "\"\",x", {{"", "x"}}},
                    GrammarCase{"UnclosedQuoteRunsToEnd", "\"abc", {{"abc\r\n"}}}, GrammarCase{"EmptyInput", "", {}}),
    [](const testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

TEST(CsvParser2, RecordsTheLineEachRowStartsOn) {
  std::vector<int> lines;
  CsvParser2::Parse("h\n\"two\nlines\",x\nlast", &lines);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 4}));
}

TEST(CsvParser2, OptionsLimitColumnsAndTrimEmptyTail) {
  CsvParser2 parser;
  parser.MaxColumnsToRead = 2;
  parser.TrimTrailingEmptyLines = true;
  // The limit cuts c. The empty row and the row of two empty values before d stay, because content
  // follows them; the three after d are dropped, even the one made of commas.
  std::istringstream in("a,b,c\n\n,\nd\n\n,,\n\n");
  EXPECT_EQ(parser.Parse(in), (Rows{{"a", "b"}, {}, {"", ""}, {"d"}}));

  std::istringstream blank("\n,\n");
  EXPECT_TRUE(parser.Parse(blank).empty());
}

TEST(CsvParser2, DefaultStreamParserKeepsAThousandColumns) {
  std::string wide;
  // Each "v," adds a value, and the final comma adds an empty one: 1200 + 1 = 1201.
  for (int i = 0; i < 1200; ++i) wide += "v,";
  std::istringstream in(wide);
  CsvParser2 parser;
  EXPECT_EQ(parser.Parse(in).at(0).size(), 1000u);
  EXPECT_EQ(CsvParser2::Parse(wide).at(0).size(), 1201u);  // the text form has no limit
}
}  // namespace
