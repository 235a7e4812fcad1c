// The game's random numbers: a seed gives the same numbers with every standard library (this
// suite runs natively and in the browser build), and Range keeps to its bounds.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/services/services.h"

namespace {

std::vector<int32_t> Draw(uint32_t seed, int32_t lo, int32_t hi, int n) {
  eng::Random random(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(random.Between(lo, hi));
  return out;
}

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
  // Pinned: the desktop and the browser must both give exactly these.
  struct Case {
    uint32_t seed;
    int32_t lo, hi;
    std::vector<int32_t> numbers;
  } cases[] = {
      {20240611, 1, 9, {2, 2, 5, 7, 3, 1, 7, 2}},
      {1234, 0, 3, {3, 3, 2, 1, 0, 0, 0, 1}},
      {7, INT32_MIN, INT32_MAX,
       {-1819742033, -1171069756, 1202242073, -777508362, -264530365, 2053951699, 959775639, -190761369}},
  };
  for (const auto& c : cases) {
    auto got = Draw(c.seed, c.lo, c.hi, 8);
    EXPECT_EQ(got, c.numbers) << "seed " << c.seed << ", " << c.lo << ".." << c.hi;
  }
}

TEST(Random, RangeGivesEveryNumberOfItsBoundsAndNoOther) {
  std::set<int32_t> seen;
  for (int32_t v : Draw(99, -2, 6, 2000)) {
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 6);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(Draw(5, 4, 4, 3), (std::vector<int32_t>{4, 4, 4}));
  EXPECT_EQ(Draw(5, 4, 1, 1), (std::vector<int32_t>{4})) << "bounds the wrong way round give the lower";
}

}  // namespace
