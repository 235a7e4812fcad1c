#include "core/game_manager_vellin.h"

#include "audio/sound_manager.h"
#include "dressup/data_provider.h"
#include "platform/runtime/world.h"

GameManagerVellin::GameManagerVellin() : navigationManager(std::make_unique<NavigationManagerVellin>()) {}

void GameManagerVellin::OnCreated() {
  eng::World& w = world();
  // A later scene may bring a manager of its own: that one leaves at the end of this frame and
  // the kept manager (with its flags and saved stacks) stays.
  if (w.FindAllTagged(TAG).size() >= 2)
    w.Destroy(object());
  else
    w.KeepAcrossLoads(object());

  wardrobe = DataProvider::GetWardrobe();

  // The first manager gets itself here (the accessor is re-entrant); a duplicate gets the kept one.
  if (GameManagerVellin* gm = GameManagerVellin::Instance()) {
    subscribedTo_ = gm;
    subscription_ = gm->GameStateChanged.Subscribe([this](GameState g) { HandleGameStateChanged(g); }, this);
  }
}

void GameManagerVellin::OnDestroyed() {
  // A duplicate takes its handler out of the kept manager's event, which would otherwise call it
  // after the duplicate is gone (the event skips handlers of destroyed owners as well).
  if (GameManagerVellin* gm = subscribedTo_.get()) gm->GameStateChanged.Unsubscribe(subscription_);
  subscribedTo_.reset();
  if (world().FindAllTagged(TAG).empty()) State(world()).applicationIsQuitting = true;
}

const std::vector<WardrobeItem>& GameManagerVellin::List(int32_t category) const {
  static const std::vector<WardrobeItem> none;
  const size_t i = size_t(category - 1);  // the kinds stand in category order, from 1
  return category >= 1 && i < wardrobe.size() ? wardrobe[i] : none;
}

void GameManagerVellin::ChangeGameStateTo(GameState g) { GameStateChanged.Raise(g); }

void GameManagerVellin::HandleGameStateChanged(GameState /*g*/) {}

void GameManagerVellin::PauseGame() {
  isPaused = true;
  world().SetTimeScale(0);
}

void GameManagerVellin::UnPauseGame() {
  isPaused = false;
  world().SetTimeScale(1);
}

void GameManagerVellin::PlayRandomVoices() {
  int32_t pick = world().random.Between(1, 4);
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  switch (pick) {
    case 1: sound->PlayVoiceGreatSound(); break;
    case 2: sound->PlayVoiceNiceSound(); break;
    case 3: sound->PlayVoiceWellDoneSound(); break;
    default: sound->PlayVoiceYouMadeItSound(); break;
  }
}
