/*
 * Checks how a level table is loaded into rows with named columns and then searched. Loading
 * passes over the header, keeps rows that have all thirteen columns, and reports a shorter row
 * with the file name and its line. The lookups then compare text within a single column, giving
 * the first match or all matches. The tests share one table.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/CSVReader.h"

namespace {
// Quillmere_1 has exactly thirteen values; Quillmere_2 and Quillmere_4 have fourteen, one more
// than the header names.
const char* kTable =
    "fileName,packIndex,categoryIndex,word1,word2,word3,word4,word5,word6,word7,word8,word9,word10\n"
    "Quillmere_1,0,0,TOP,POT,,,,,,,,\n"
    "Quillmere_2,0,0,\"TEA\nLEAF\",ATE,,,,,,,,,X\n"  // a value over two lines
    "Quillmere_3,0,1,TOP\n"                          // too short
    "Quillmere_4,0,1,CAT,ACT,,,,,,,,LAST,list\n"
    "\n";

TEST(CSVReader, ReadsRowsAfterTheHeaderAndSkipsShortOnesWithTheirLine) {
  Platform::LogCapture log;
  CSVReader reader;
  EXPECT_FALSE(reader.IsLoaded());
  reader.Load(kTable, "pack.csv");
  ASSERT_TRUE(reader.IsLoaded());
  // Four rows follow the header and the short one is left out, so index 2 is Quillmere_4.
  ASSERT_EQ(reader.NumRows(), 3);
  EXPECT_EQ(reader.GetAt(1)->word1, "TEA\r\nLEAF");
  EXPECT_EQ(reader.GetAt(1)->extraValues, (std::vector<std::string>{"X"}));
  EXPECT_EQ(reader.GetAt(2)->word10, "LAST");
  EXPECT_EQ(reader.GetAt(2)->line, 6);
  EXPECT_EQ(reader.GetAt(reader.NumRows()), nullptr);
  EXPECT_EQ(reader.GetAt(-1), nullptr);
  // The empty last line of the table is skipped without a report.
  ASSERT_EQ(reader.Problems().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(reader.Problems()[0].rfind("pack.csv:5:", 0), 0u) << reader.Problems()[0];
  EXPECT_TRUE(log.Contains("[CSVReader]"));

  reader.Load("header\n");
  EXPECT_EQ(reader.NumRows(), 0);  // a new load replaces the rows
  EXPECT_TRUE(reader.Problems().empty());
}

TEST(CSVReader, LookupsMatchTheirColumnExactly) {
  CSVReader reader;
  reader.Load(kTable);
  ASSERT_NE(reader.Find_fileName("Quillmere_4"), nullptr);
  EXPECT_EQ(reader.Find_fileName("Quillmere_4")->word1, "CAT");
  EXPECT_EQ(reader.Find_fileName("quillmere_4"), nullptr);  // case matters
  EXPECT_EQ(reader.Find_word2("ATE")->fileName, "Quillmere_2");
  EXPECT_EQ(reader.Find_word10("LAST")->fileName, "Quillmere_4");
  // ACT does occur in the table, but under word2.
  EXPECT_EQ(reader.Find_word1("ACT"), nullptr);  // only its own column

  // Indices are looked up as text, and matches come back in file order.
  std::vector<const CSVReader::Row*> inPack = reader.FindAll_packIndex("0");
  ASSERT_EQ(inPack.size(), 3u);
  EXPECT_EQ(inPack[0]->fileName, "Quillmere_1");
  EXPECT_EQ(inPack[2]->fileName, "Quillmere_4");
  EXPECT_EQ(reader.FindAll_categoryIndex("1").size(), 1u);
  EXPECT_TRUE(reader.FindAll_word3("NONE").empty());
}
}  // namespace
