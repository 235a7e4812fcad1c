// The grown-up's gate: every link out of the game (the privacy page, the store pages) asks it
// first, and only a passed gate opens the link. It shows three number words ("four, one,
// seven") to tap in that order on a keypad of digits: seconds for a grown-up who reads, one
// chance in 729 for a child tapping at random. A wrong key closes it; every showing has a
// fresh task. A plain behaviour on an always-active object; its board is shown over any screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/services/resources.h"

class GrownUpGate : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> board;      // what is shown: a full-screen dim that swallows touches, and the card
  eng::Ref<eng::Object> card;       // the card with its ScaleTween (grows in, shrinks away)
  eng::Ref<eng::Object> taskLabel;  // a Label: the number words
  std::vector<eng::Ref<eng::Object>> keys;  // the digit keys 1..9, in order; each Button -> OnKeyPressed(itself)
  std::shared_ptr<eng::SoundClip> askVoice;  // "Ask a grown-up!"

  static constexpr int kTaskLength = 3;
  static constexpr float kCloseSeconds = 0.35f;  // the card's shrink
  static constexpr float kFailHoldSeconds = 0.6f;  // a wrong key shows red this long before the card goes

  // Opens the gate of this world for `url`. False (and nothing opens) when the scene has no gate.
  static bool Ask(eng::World& world, const std::string& url);
  // Opens the gate for something inside the game (the grown-ups' corner): `then` runs when it
  // is passed. False (and nothing runs) when the scene has no gate.
  static bool AskThen(eng::World& world, std::function<void()> then);

  void Open(const std::string& url, std::function<void()> then = {});
  void OnKeyPressed(eng::Object* key);
  void OnCloseButtonClicked();
  void EachFrame() override;
  void ShrinkAway();  // delayed step of a wrong key
  void CloseBoard();  // delayed step of every close

  bool isOpen() const;
  const std::vector<int>& task() const { return task_; }  // the digits to tap, in order
  const std::string& pendingUrl() const { return url_; }

  static const char* NumberWord(int digit);  // 1..9: "one".."nine"

 private:
  void Tint(eng::Object* key, float r, float g, float b);
  void BeginClosing(float delay);
  std::string url_;
  std::function<void()> then_;
  std::vector<int> task_;
  size_t progress_ = 0;
  bool closing_ = false;
};
