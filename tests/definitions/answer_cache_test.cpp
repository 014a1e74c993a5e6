// The service's store of built answers: what it keeps, and its bound.
#include <gtest/gtest.h>

#include "AnswerCache.h"

using DefinitionService::AnswerCache;

TEST(AnswerCache, KeepsTheFirstAnswerForAWordUntilItsBoundIsReached) {
  AnswerCache cache(20);
  std::string answer = "untouched";
  EXPECT_FALSE(cache.Find("cat", answer));
  EXPECT_EQ(answer, "untouched");
  cache.Add("cat", "[1]");
  cache.Add("cat", "[2]");  // a second worker's copy of the same answer is not kept twice
  ASSERT_TRUE(cache.Find("cat", answer));
  EXPECT_EQ(answer, "[1]");
  EXPECT_EQ(cache.Bytes(), 6u);
  cache.Add("dog", std::string(12, 'x'));  // 15 bytes would pass the bound of 20
  EXPECT_FALSE(cache.Find("dog", answer));
  cache.Add("owl", "[3]");
  EXPECT_TRUE(cache.Find("owl", answer));
  EXPECT_EQ(cache.Bytes(), 12u);
}
