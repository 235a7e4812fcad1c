#include "screens/grown_up_gate.h"

#include <algorithm>

#include "core/content_tables.h"
#include "core/play_settings.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/services/audio.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "screens/managers.h"

const char* GrownUpGate::NumberWord(int digit) {
  return digit >= 1 && digit <= 9 ? content::kNumberWords[digit - 1] : "";
}

bool GrownUpGate::Ask(eng::World& world, const std::string& url) {
  GrownUpGate* gate = world.FindFirstOf<GrownUpGate>();
  if (!gate || !gate->board) {
    eng::Log::Warning("No grown-up's gate in the scene: the link stays closed");
    return false;
  }
  gate->Open(url);
  return true;
}

bool GrownUpGate::AskThen(eng::World& world, std::function<void()> then) {
  GrownUpGate* gate = world.FindFirstOf<GrownUpGate>();
  if (!gate || !gate->board) {
    eng::Log::Warning("No grown-up's gate in the scene: the grown-ups' corner stays closed");
    return false;
  }
  gate->Open("", std::move(then));
  return true;
}

bool GrownUpGate::isOpen() const { return board && board->activeFlag(); }

void GrownUpGate::Open(const std::string& url, std::function<void()> then) {
  if (isOpen() || !board) return;  // a second tap on the link while it is up keeps the first task
  url_ = url;
  then_ = std::move(then);
  progress_ = 0;
  closing_ = false;
  // Three different digits: a fresh task at every showing.
  std::vector<int> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
  task_.clear();
  for (int i = 0; i < kTaskLength; ++i) {
    int pick = world().random.Between(0, static_cast<int32_t>(digits.size()) - 1);
    task_.push_back(digits[pick]);
    digits.erase(digits.begin() + pick);
  }
  std::string words, answer;
  for (int d : task_) {
    // In the grown-up's language: the words are the task, the digits on the keys the answer.
    words += std::string(words.empty() ? "" : ",  ") + world().texts.Get("number", NumberWord(d));
    answer.append(" ").append(std::to_string(d));
  }
  if (auto* label = taskLabel ? taskLabel->FindComponent<eng::ui::Label>() : nullptr) label->text = words;
  for (auto& key : keys) Tint(key.get(), 1, 1, 1);
  board->SetActivation(true);
  world().input.KeepBackKey(weak_from_this());  // until the board is gone
  if (card) screens::GrowIn(*card.get());
  eng::Log::Info("Grown-up's gate opened: tap" + answer);
  screens::Cue(&SoundManager::PlayPopupAppearedSound);
  // The voice goes through the sound manager, so the sound switch silences it too and it keeps
  // clear of other voices and of the popup's sound.
  if (auto* sound = screens::Sound()) sound->PlayPopupVoice(askVoice);
}

void GrownUpGate::OnKeyPressed(eng::Object* key) {
  if (!isOpen() || closing_ || progress_ >= task_.size()) return;
  auto it = std::find_if(keys.begin(), keys.end(), [&](const eng::Ref<eng::Object>& k) { return k.get() == key; });
  if (it == keys.end()) return;
  int digit = static_cast<int>(it - keys.begin()) + 1;
  screens::Cue(&SoundManager::PlayClickSoundSound);
  if (digit != task_[progress_]) {
    eng::Log::Info("Grown-up's gate failed");
    Tint(key, 1.0f, 0.45f, 0.45f);
    closing_ = true;
    CallLater("ShrinkAway", kFailHoldSeconds);
    return;
  }
  Tint(key, 0.55f, 0.95f, 0.6f);
  if (++progress_ < task_.size()) return;
  eng::Log::Info("Grown-up's gate passed");
  BeginClosing(kCloseSeconds);
  if (then_) {
    auto then = std::move(then_);
    then_ = nullptr;
    then();
  } else {
    world().app().OpenURL(url_);
  }
}

void GrownUpGate::OnCloseButtonClicked() {
  if (!isOpen() || closing_) return;
  eng::Log::Info("Grown-up's gate closed");
  screens::Cue(&SoundManager::PlayClickSoundSound);
  BeginClosing(kCloseSeconds);
}

// The back key closes the gate like its close button; while the gate is up (closing too) the
// screen beneath gets no press of it.
void GrownUpGate::EachFrame() {
  if (isOpen() && !closing_ && world().input.TakeBackKey(weak_from_this())) OnCloseButtonClicked();
}

void GrownUpGate::BeginClosing(float delay) {
  closing_ = true;
  if (auto* sound = screens::Sound()) sound->DropWaitingVoice(askVoice);
  if (card) screens::ShrinkAway(*card.get());
  CallLater("CloseBoard", delay);
}

void GrownUpGate::ShrinkAway() { BeginClosing(kCloseSeconds); }

// The dim stays until the card is gone, so no touch reaches the screen underneath meanwhile.
void GrownUpGate::CloseBoard() {
  if (board) board->SetActivation(false);
  world().input.LetBackKeyGo(weak_from_this());
  closing_ = false;
  url_.clear();
  then_ = nullptr;
  task_.clear();
  progress_ = 0;
}

void GrownUpGate::Tint(eng::Object* key, float r, float g, float b) {
  if (auto* w = key ? key->FindComponent<eng::ui::Widget>() : nullptr) w->SetColor({r, g, b, 1});
}
