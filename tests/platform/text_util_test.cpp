// The shared text helpers: ASCII-only case handling (bytes past 127 stay as they are, so UTF-8
// text is never broken) and trimming.
#include <gtest/gtest.h>

#include "platform/TextUtil.h"

namespace {

TEST(TextUtil, CaseChangesTouchOnlyAsciiLetters) {
  EXPECT_EQ(Platform::ToLower("StOp-9 \xC3\x89"), "stop-9 \xC3\x89");
  EXPECT_EQ(Platform::ToUpper("StOp-9 \xC3\xA9"), "STOP-9 \xC3\xA9");
  EXPECT_TRUE(Platform::EqualsIgnoreCase("Content-Length", "content-LENGTH"));
  EXPECT_FALSE(Platform::EqualsIgnoreCase("Content-Length", "Content-Lengths"));
  EXPECT_FALSE(Platform::EqualsIgnoreCase("\xC3\x89", "\xC3\xA9")) << "only A-Z fold";
}

TEST(TextUtil, TrimDropsWhiteSpaceAtBothEndsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Europe/Paris\n", "Europe/Paris"}, {"\t\r\f\va b\v", "a b"}, {" \n\t ", ""}, {"", ""}, {"x", "x"}};
  for (auto [in, out] : cases) EXPECT_EQ(Platform::Trim(in), out) << '"' << in << '"';
}

}  // namespace
