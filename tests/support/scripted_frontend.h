// A front end for tests of the run loop: a fixed clock that only Sleep moves (like the
// headless one; a queued touch ends a sleep early, as a window's does), polling that hands out
// what the test queued for each frame, and counts of
// what was drawn, shown, written and opened.
#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/contract/frontend.h"

namespace testing_support {

class ScriptedFrontend : public eng::Frontend {
 public:
  eng::PollResult PollInput(eng::InputState&) override {
    pollTimes.push_back(clock);
    if (polls.empty()) return {};
    eng::PollResult r = polls.front();
    polls.pop_front();
    return r;
  }
  eng::Vec2 WindowPixels() override { return window; }
  void ToggleFullScreen() override { ++fullScreenToggles; }
  bool Draw(const std::vector<eng::ui::DrawItem>&) override {
    ++draws;
    return drawChanges;
  }
  bool Screenshot(const std::string& path) override {
    shots.push_back(path);
    return screenshotsWork;
  }
  void Show() override { ++shows; }
  bool visible() const override { return isVisible; }
  double Now() override { return clock; }
  void Sleep(double seconds) override {
    sleeps.push_back(seconds);
    // Input that arrives during the sleep ends it there, as a window's event wait does.
    if (!touchesAt.empty() && touchesAt.front() < clock + seconds) {
      clock = std::max(clock, touchesAt.front());
      touchesAt.pop_front();
      polls.push_front({.playerActive = true});
      return;
    }
    clock += seconds;
  }
  std::unique_ptr<eng::AudioBackend> OpenAudio(std::string*) override { return nullptr; }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::string SettingsPath() override { return ""; }

  std::deque<eng::PollResult> polls;  // one a frame, from the first; nothing once they run out
  std::deque<double> touchesAt;       // clock times of touches that wake a sleep early
  eng::Vec2 window{1920, 1080};
  bool isVisible = true;
  bool screenshotsWork = true;
  bool drawChanges = true;  // what Draw answers: whether the frame changed the output
  double clock = 100;
  int draws = 0, shows = 0, fullScreenToggles = 0;
  std::vector<std::string> shots, opened;
  std::vector<double> sleeps, pollTimes;  // pollTimes: when each frame began
};

}  // namespace testing_support
