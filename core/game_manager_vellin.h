// The game's shared state: the chosen girl, the wardrobe, the flags the screens share, the count
// of main menu starts, the saved navigation stacks and the pause switch. It raises the
// state-change event that the menu manager feeds through ChangeGameStateTo. It sits on an object
// tagged "GameManager" in the first scene and keeps itself across scene loads; everyone reaches
// it through GameManagerVellin::Instance().
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/navigation_manager_vellin.h"
#include "core/singleton.h"
#include "dressup/base_item.h"
#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"

class ZorvikPlayer;
class SoundManager;

class GameManagerVellin : public Singleton<GameManagerVellin> {
 public:
  static constexpr const char* TAG = "GameManager";

  GameManagerVellin();

  // The wardrobe, filled when the manager is created: each kind's list, in category order
  // (the dresses' list, wardrobe[0], is List(1)).
  std::vector<std::vector<WardrobeItem>> wardrobe;
  // The list of the kind of that category; an empty one for a category that is no kind's.
  const std::vector<WardrobeItem>& List(int32_t category) const;

  int32_t count = 0;                     // main menu starts in this run
  bool isPopupActive = false;
  bool isQuitPopupActive = false;        // the quit question is open
  bool isFirstPassOfShowerDone = false;
  std::string selectedCharacter;         // a girl's key (core/content_tables.h)
  GameState initialState = GameState::MainMenuPanel;  // scene data: pushed on an empty stack

  GameStateChangedEvent GameStateChanged;
  std::unique_ptr<NavigationManagerVellin> navigationManager;
  bool isPaused = false;

  // Declared by the layout, unused by the game.
  int32_t counter = 0;
  std::vector<eng::Color> colorList;
  eng::Color color{0, 0, 0, 0};
  std::string selectedFlavor;
  int32_t scoopCounter = 0;
  int32_t currentLevelID = 0;
  eng::Ref<ZorvikPlayer> player;
  eng::Ref<SoundManager> soundManager;

  // Raises GameStateChanged with g; nothing is stored.
  void ChangeGameStateTo(GameState g);
  GameStateChangedEvent::Token SubscribeGameStateChanged(OnGameStateChange handler, eng::Component* owner = nullptr) {
    return GameStateChanged.Subscribe(std::move(handler), owner);
  }
  bool UnsubscribeGameStateChanged(GameStateChangedEvent::Token token) { return GameStateChanged.Unsubscribe(token); }

  void PauseGame();    // time scale 0
  void UnPauseGame();  // time scale 1
  void PlayRandomVoices();

  void OnCreated() override;
  // Replaces the accessor's own handler: the shutdown begins only with the last tagged manager.
  void OnDestroyed() override;

 private:
  void HandleGameStateChanged(GameState g);
  // The manager whose event this one subscribed to (itself, or the kept one for a duplicate).
  eng::Ref<GameManagerVellin> subscribedTo_;
  GameStateChangedEvent::Token subscription_ = 0;
};
