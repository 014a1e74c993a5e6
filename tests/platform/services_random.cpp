/*
 * Checks RandomStream and the process-wide Random: repeatable for a seed, within their bounds, and
 * evenly spread. The streams have fixed seeds, so the statistical checks give the same result on
 * each run rather than failing now and then. Integer ranges leave out their maximum, while float
 * ranges allow it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <set>
#include <vector>

#include "platform/Random.h"

using Platform::Random;
using Platform::RandomStream;

namespace {

std::vector<int> Draw(RandomStream& r, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(r.Range(0, 1000));
  return out;
}

TEST(ServicesRandom, SameSeedSameSequenceOnEveryBuild) {
  RandomStream a(12345), b(12345), c(12346);
  auto first = Draw(a, 50);
  EXPECT_EQ(first, Draw(b, 50));
  EXPECT_NE(first, Draw(c, 50));

  // Pinned output: a replay with `--seed` must not change when the toolchain does.
  RandomStream pinned(42);
  std::vector<std::uint32_t> raw;
  for (int i = 0; i < 4; ++i) raw.push_back(pinned.NextU32());
  EXPECT_EQ(raw, (std::vector<std::uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));

  Random::SetSeed(7);
  // Braces evaluate their elements from left to right, so both runs draw in the same order.
  std::vector<float> run1{Random::Value(), Random::Range(-1.0f, 1.0f), float(Random::Range(0, 5))};
  Random::SetSeed(7);
  std::vector<float> run2{Random::Value(), Random::Range(-1.0f, 1.0f), float(Random::Range(0, 5))};
  EXPECT_EQ(run1, run2);
}

TEST(ServicesRandom, IntegerRangeExcludesTheMaximum) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 1}, {0, 3}, {-3, 3}, {5, 6}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}, {-1, 0}};
  RandomStream r(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // The width is computed in 64 bits because INT_MAX - INT_MIN overflows int. For widths up to
    // 6, 2000 draws are enough to meet each value, so {-3, 3} must give exactly the six values -3
    // to 2.
    if (std::int64_t(c.max) - c.min <= 6) {
      EXPECT_EQ(std::int64_t(seen.size()), std::int64_t(c.max) - c.min);
    }
  }
  // An empty or inverted range gives its minimum.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 3), 5);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(ServicesRandom, IntegerRangeIsEvenlySpread) {
  RandomStream r(99);
  int counts[3] = {};
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) ++counts[r.Range(0, 3)];
  // Each value is expected 10000 times, give or take 1000; the standard deviation of an even
  // spread is only about 82.
  for (int n : counts) EXPECT_NEAR(n, draws / 3, draws / 30);
}

TEST(ServicesRandom, FloatRangeIncludesBothEnds) {
  RandomStream r(3);
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0.03f, 0.05f}, {-172800.0f, 172800.0f}, {1.0f, -1.0f}, {2.5f, 2.5f}};
  for (const auto& c : cases) {
    // A float range may be given backwards: {1, -1} must still stay between -1 and 1, unlike an
    // inverted integer range, which gives its first argument.
    float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 5000; ++i) {
      float v = r.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  for (int i = 0; i < 5000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(r.Range(2.0f, std::numeric_limits<float>::quiet_NaN()), 2.0f);
  EXPECT_FLOAT_EQ(r.Range(0.06, 0.06), 0.06f);  // doubles pick the float range
}

}  // namespace
