// SerializedDictionary: the map rebuilt from stored lists and written back to them.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/SerializedDictionaryKinds.h"

using namespace Platform;

TEST(SerializedDictionaryTest, RoundTripsThroughItsListsInOrder) {
  StringIntDict dict;
  dict.keyData = {"zeta", "alpha", "mid"};
  dict.valueData = {1, 2, 3};
  dict.OnAfterDeserialize();
  ASSERT_EQ(dict.Size(), 3u);
  EXPECT_EQ(*dict.Find("alpha"), 2);
  EXPECT_EQ(dict.Find("nope"), nullptr);

  dict.Set("alpha", 20);
  dict.Set("new", 4);
  EXPECT_TRUE(dict.Remove("zeta"));
  EXPECT_FALSE(dict.Remove("zeta"));
  dict.OnBeforeSerialize();
  EXPECT_EQ(dict.keyData, (std::vector<std::string>{"alpha", "mid", "new"}));
  EXPECT_EQ(dict.valueData, (std::vector<int>{20, 3, 4}));
  EXPECT_EQ(*dict.Find("new"), 4);  // indices stay right after a removal
}

TEST(SerializedDictionaryTest, BadListsAreReportedAndKeepWhatPairs) {
  LogCapture log;
  StringStringDict dict;
  dict.keyData = {"a", "b", "a", "c"};
  dict.valueData = {"1", "2", "3"};
  dict.OnAfterDeserialize();
  EXPECT_EQ(dict.Size(), 2u);
  EXPECT_EQ(*dict.Find("a"), "1");   // the first of a repeated key wins
  EXPECT_FALSE(dict.Contains("c"));  // no value to pair with
  EXPECT_TRUE(log.Contains(LogLevel::Error, "occurs twice"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "4 keys but 3 values"));

  // Loading again starts from the lists alone.
  dict.keyData = {"x"};
  dict.valueData = {"9"};
  dict.OnAfterDeserialize();
  EXPECT_EQ(dict.Size(), 1u);
  EXPECT_FALSE(dict.Contains("a"));
}
