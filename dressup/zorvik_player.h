// Per-level statistics, in memory only: a running total of every score posted, and the best
// score and best star count per level name. A posting is kept only when it beats the old value.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime/component.h"

class ZorvikPlayer : public eng::Behaviour {
 public:
  int32_t score = 0;     // total of every score posted
  int32_t stars = 0;     // not changed by star postings
  int32_t maxStars = 25;
  std::map<std::string, int32_t> levelScores;  // level names compare exactly (case matters)
  std::map<std::string, int32_t> levelStars;

  // Adds `stat` to `score`, then offers it as the level's best; true when it was recorded.
  bool PostLevelScore(const std::string& levelName, int32_t stat);
  bool PostLevelStars(const std::string& levelName, int32_t stat);
  // The best recorded value, 0 when there is none; `stat` is not used.
  int32_t GetLevelScore(const std::string& levelName, int32_t stat) const;
  int32_t GetLevelStars(const std::string& levelName, int32_t stat) const;

 private:
  static bool CheckLevelStats(std::map<std::string, int32_t>& dictionary, const std::string& levelName, int32_t stat);
  static int32_t GetHighLevelStats(const std::map<std::string, int32_t>& dictionary, const std::string& levelName,
                                   int32_t stat);
};

