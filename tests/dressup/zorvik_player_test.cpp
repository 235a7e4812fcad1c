// Level statistics: a posting is kept only when it beats the recorded value; a tie keeps the old.
#include <gtest/gtest.h>

#include "dressup/zorvik_player.h"
#include "platform/contract/log.h"

namespace {
TEST(LevelStatistics, ScorePostingsKeepTheBestAndTotalEverything) {
  eng::LogCapture log;
  ZorvikPlayer p;
  struct Step {
    int32_t stat;
    bool recorded;
    int32_t best;
    const char* line;  // "" when no line is written
  };
  const std::vector<Step> steps = {
      {10, true, 10, ""},
      {10, false, 10, "Last Score 10 | Current Score: 10"},  // a tie keeps the old value
      {12, true, 12, "Last Score 10 | Current Score: 12"},
      {5, false, 12, "Last Score 12 | Current Score: 5"},
  };
  int32_t total = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stat);
    log.Clear();
    EXPECT_EQ(p.PostLevelScore("level_1", s.stat), s.recorded);
    total += s.stat;
    EXPECT_EQ(p.score, total);
    EXPECT_EQ(p.GetLevelScore("level_1", 999), s.best);
    std::vector<std::string> expected;
    if (*s.line) expected.push_back(s.line);
    EXPECT_EQ(log.Texts(eng::LogLevel::Info), expected);
  }
  EXPECT_EQ(p.score, 37);
}

TEST(LevelStatistics, StarsAreSeparateAndNamesAreExact) {
  ZorvikPlayer p;
  EXPECT_TRUE(p.PostLevelStars("Meadow", 3));
  EXPECT_FALSE(p.PostLevelStars("Meadow", 3));
  EXPECT_EQ(p.stars, 0);                       // star postings do not total
  EXPECT_EQ(p.GetLevelScore("Meadow", 0), 0);  // stars give no score
  EXPECT_EQ(p.GetLevelStars("meadow", 0), 0);  // another level
  EXPECT_TRUE(p.PostLevelStars("meadow", 1));
  EXPECT_EQ(p.GetLevelStars("Meadow", 0), 3);
  EXPECT_TRUE(p.PostLevelScore("Cave", -4));   // a first posting is always recorded
  EXPECT_EQ(p.GetLevelScore("Cave", 0), -4);
  EXPECT_EQ(p.maxStars, 25);
}
}  // namespace
