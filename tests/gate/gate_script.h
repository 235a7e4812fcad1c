// Input-script pieces for the shipped grown-up's gate (its places read from the shipped scene),
// and the task a run's log says it asked.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/shipped_places.h"

namespace testing_support {

// Taps the key of a digit 1..9 (a 3 x 3 keypad on the card at the centre of the screen).
inline std::string GateKeyTap(int digit) { return TapLine("gateKey" + std::to_string(digit)); }
inline std::string GateCloseTap() { return TapLine("gateCard", {"Close"}); }

// The digits of every "Grown-up's gate opened: tap A B C" line of a log, in order.
inline std::vector<std::vector<int>> GateTasks(const std::string& log) {
  std::vector<std::vector<int>> out;
  std::istringstream in(log);
  const std::string head = "Grown-up's gate opened: tap";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(head, 0) != 0) continue;
    std::istringstream digits(line.substr(head.size()));
    std::vector<int> task;
    for (int d; digits >> d;) task.push_back(d);
    out.push_back(task);
  }
  return out;
}

inline int CountLines(const std::string& log, const std::string& line) {
  std::istringstream in(log);
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l == line;
  return n;
}

}  // namespace testing_support
