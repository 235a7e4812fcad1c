/*
 * Names the game's states and delivers state changes to subscribers. A single table of name and
 * number pairs serves both the text lookup and the enum's registration. Subscribing appends an
 * entry under a fresh token, and raising an event walks a list of tokens instead of the entries,
 * so handlers may change the subscriptions while it runs.
 */
#include "core/game_state.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/object.h"
#include "platform/runtime/registry.h"

namespace {
const std::vector<std::pair<std::string, int32_t>>& GameStateNames() {
  static const std::vector<std::pair<std::string, int32_t>> names = {
      {"MainMenuPanel", 0}, {"CharacterSelectionPanel", 1}, {"Dressup", 2}, {"Spa", 3},
      {"MakingScoopPanel", 4}, {"DecorationEndPanel", 5}, {"Achivement", 6}, {"Store", 7},
      {"Feedback", 8}, {"Settings", 9}, {"Quit", 10},
  };
  return names;
}
}  // namespace

std::string GameStateName(GameState g) {
  for (auto& [n, v] : GameStateNames())
    if (v == static_cast<int32_t>(g)) return n;
  // A value outside the table still gives readable text: 42 becomes "42".
  return std::to_string(static_cast<int32_t>(g));
}

void RegisterGameStateEnum() { eng::Registry::Get().AddEnum<GameState>("GameState", GameStateNames()); }

bool GameStateChangedEvent::Entry::Live() const {
  if (!owned) return true;
  auto c = owner.lock();
  return c && eng::IsAlive(c.get());
}

GameStateChangedEvent::Token GameStateChangedEvent::Subscribe(OnGameStateChange handler, eng::Component* owner) {
  // The owned flag is kept apart from the weak pointer, because an expired owner would otherwise
  // look the same as none.
  Entry e{next_++, std::move(handler), owner != nullptr, {}};
  if (owner) e.owner = owner->weak_from_this();
  entries_.push_back(std::move(e));
  return entries_.back().token;
}

bool GameStateChangedEvent::Unsubscribe(Token token) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void GameStateChangedEvent::Raise(GameState g) {
  // The handlers of this moment, in order; a handler may subscribe or unsubscribe others (or
  // itself): one removed before its turn does not run, one added waits for the next change.
  std::vector<Token> order;
  order.reserve(entries_.size());
  for (auto& e : entries_) order.push_back(e.token);
  for (Token t : order) {
    // Searched afresh for each token, since an earlier handler may have grown or shrunk the vector
    // and so invalidated iterators.
    auto it = std::find_if(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.token == t; });
    if (it == entries_.end()) continue;
    if (!it->Live()) {
      entries_.erase(it);
      continue;
    }
    OnGameStateChange handler = it->handler;  // a copy: the handler may unsubscribe itself
    if (handler) handler(g);
  }
}

size_t GameStateChangedEvent::HandlerCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Live(); }));
}
