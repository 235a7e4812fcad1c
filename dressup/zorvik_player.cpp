/*
 * Keeps the best score and best stars per level in two separate maps that share one posting rule
 * and one lookup. Posting a score also raises the running total; posting stars touches only its
 * map.
 */
#include "dressup/zorvik_player.h"

#include "platform/contract/log.h"
#include "platform/runtime/registry.h"

bool ZorvikPlayer::PostLevelScore(const std::string& levelName, int32_t stat) {
  score += stat;  // counted whether or not it becomes the level's best
  return CheckLevelStats(levelScores, levelName, stat);
}

bool ZorvikPlayer::PostLevelStars(const std::string& levelName, int32_t stat) {
  return CheckLevelStats(levelStars, levelName, stat);
}

int32_t ZorvikPlayer::GetLevelScore(const std::string& levelName, int32_t stat) const {
  return GetHighLevelStats(levelScores, levelName, stat);
}

int32_t ZorvikPlayer::GetLevelStars(const std::string& levelName, int32_t stat) const {
  return GetHighLevelStats(levelStars, levelName, stat);
}

bool ZorvikPlayer::CheckLevelStats(std::map<std::string, int32_t>& dictionary, const std::string& levelName,
                                   int32_t stat) {
  auto it = dictionary.find(levelName);
  if (it != dictionary.end()) {
    int32_t last = it->second;
    // Same wording for star counts.
    eng::Log::Info("Last Score " + std::to_string(last) + " | Current Score: " + std::to_string(stat));
    // With 300 stored, 250 or 300 is refused and 301 replaces it.
    if (last >= stat) return false;  // a tie keeps the old value
    // emplace does not overwrite an existing key, so the old entry must go first.
    dictionary.erase(it);
  }
  // A level's first posting is recorded even when it is 0 or negative.
  dictionary.emplace(levelName, stat);
  return true;
}

int32_t ZorvikPlayer::GetHighLevelStats(const std::map<std::string, int32_t>& dictionary,
                                        const std::string& levelName, int32_t /*stat*/) {
  auto it = dictionary.find(levelName);
  return it == dictionary.end() ? 0 : it->second;
}
