// The screens of the game and the event that reports a move to one of them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/component.h"

// Values are fixed: scene files name them, and saved stacks hold them.
enum class GameState : int32_t {
  MainMenuPanel = 0,
  CharacterSelectionPanel = 1,
  Dressup = 2,
  Spa = 3,
  MakingScoopPanel = 4,
  DecorationEndPanel = 5,
  Achivement = 6,
  Store = 7,
  Feedback = 8,
  Settings = 9,
  Quit = 10,
};

// The enumerator's name ("MainMenuPanel"), or the bare number for a value without one.
std::string GameStateName(GameState g);

// Registers GameState with the scene files (done by RegisterCoreClasses).
void RegisterGameStateEnum();

// Handler of the state-change event.
using OnGameStateChange = std::function<void(GameState)>;

// The state-change event: handlers run once each, in the order they subscribed.
class GameStateChangedEvent {
 public:
  using Token = uint64_t;

  // `owner` is the behaviour the handler belongs to: once it is destroyed its handler is never
  // called again (and is dropped), even if it forgot to unsubscribe. None: the caller unsubscribes.
  Token Subscribe(OnGameStateChange handler, eng::Component* owner = nullptr);
  // False when the token is not (or no longer) subscribed.
  bool Unsubscribe(Token token);
  void Raise(GameState g);
  // Handlers that would run now.
  size_t HandlerCount() const;

 private:
  struct Entry {
    Token token;
    OnGameStateChange handler;
    bool owned;
    std::weak_ptr<eng::Component> owner;
    bool Live() const;
  };
  std::vector<Entry> entries_;
  Token next_ = 1;
};
