#include "platform/contract/run_loop.h"

#include <algorithm>
#include <utility>

#include "platform/contract/log.h"
#include "platform/runtime/world.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/tween.h"

namespace eng {

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr double kIdleFrame = 1.0 / 10;  // nobody touched the game for a while
constexpr double kCalmFrame = 1.0 / 7.5;  // the same, and the screen asked for the calm pace
constexpr double kIdleAfter = 4.0;       // seconds without a touch before the idle pacing
constexpr double kRestAfter = 30.0;      // seconds without a touch before the screen rests
constexpr double kRestFrame = 0.5;       // at rest, after a frame that changed nothing
constexpr double kLongestFrame = 0.15;  // a stall (a window dragged) is not a jump in game time
constexpr double kSleepAtLeast = 1.0 / 240;
}  // namespace

struct Runner::Requests {
  bool quit = false;
};

namespace {

// The game's app services on a front end: only allowed URLs, file:// pages resolved inside the
// assets; in kiosk mode no link opens and the game's own Quit is refused.
class FrontendAppServices : public AppServices {
 public:
  FrontendAppServices(World& world, Frontend& frontend, bool kiosk, std::shared_ptr<bool> quit)
      : world_(world), frontend_(frontend), kiosk_(kiosk), quit_(std::move(quit)) {}

  void OpenURL(const std::string& url) override {
    if (kiosk_) {
      Log::Info("Kiosk mode: the link " + url + " is not opened");
      return;
    }
    if (!IsAllowedUrl(url)) {
      Log::Warning("Refused to open the URL " + url);
      return;
    }
    std::string target = url;
    if (url.rfind("file://", 0) == 0) {
      target = InstalledFileUrl(url, world_.resources.root(), world_.texts.language());
      if (target.empty()) {
        Log::Warning("Refused to open the URL " + url + ": no such page in the game's assets");
        return;
      }
    }
    frontend_.OpenUrl(target);
  }
  bool CanOpenStorePages() const override { return frontend_.HasStorePages(); }
  bool CanQuit() const override { return !kiosk_; }
  void Quit() override {
    if (kiosk_) {
      Log::Info("Kiosk mode: only Ctrl+Alt+Q quits");
      return;
    }
    *quit_ = true;
  }

 private:
  World& world_;
  Frontend& frontend_;
  bool kiosk_;
  std::shared_ptr<bool> quit_;
};

}  // namespace

Runner::Runner(World& world, Frontend& frontend, RunOptions options)
    : world_(world), frontend_(frontend), options_(options), requests_(std::make_shared<Requests>()) {
  // The quit flag is shared with the app services, which live as long as the world.
  std::shared_ptr<bool> quit(requests_, &requests_->quit);
  world_.SetApp(std::make_unique<FrontendAppServices>(world_, frontend_, options_.kiosk, std::move(quit)));
  world_.input.windowPixels = frontend_.WindowPixels();
}

Runner::~Runner() = default;

void Runner::Replay(InputScript script, std::string label) {
  player_.emplace(std::move(script));
  scriptLabel_ = std::move(label);
}

void Runner::Record(std::ostream& out) { recorder_ = std::make_unique<InputRecorder>(out); }

void Runner::OnLogLine(const std::string& text) {
  if (player_) player_->OnLogLine(text);
}

bool Runner::CheckPlayer() {
  if (!player_->failed()) return true;
  failure_ = scriptLabel_ + ": " + player_->failure();
  return false;
}

bool Runner::Finish(bool more) {
  if (!more) over_ = true;
  return more;
}

bool Runner::RunFrame() {
  if (over_ || (options_.frameLimit >= 0 && frames_ >= options_.frameLimit)) return Finish(false);
  // 1. The frame's length: a replay runs on fixed frames, so that it repeats to the pixel.
  double now = frontend_.Now();
  float dt = 1.0f / 60;  // as a float of its own: (float)(1.0 / 60) is one step away
  if (!started_) {
    started_ = true;
    lastActive_ = now;
  } else if (!player_ || (options_.idleUnderReplay && now - lastActive_ > kIdleAfter)) {
    // At rest a frame may be as long as the rest pace: game time keeps up with the clock.
    dt = static_cast<float>(std::min(now - frameStart_, resting_ ? kRestFrame + kLongestFrame : kLongestFrame));
  }
  frameStart_ = now;

  // 2. Input.
  PollResult asked = frontend_.PollInput(world_.input);
  if (asked.playerActive) lastActive_ = now;
  if (asked.toggleFullScreen) frontend_.ToggleFullScreen();
  // Kiosk mode keeps a child in; it does not keep the system from ending the game.
  if (asked.grownUpQuit || asked.endRequested) return Finish(false);
  if (asked.closeRequested) {
    if (!options_.kiosk) return Finish(false);
    Log::Info("Kiosk mode: only Ctrl+Alt+Q quits");
  }
  world_.input.windowPixels = frontend_.WindowPixels();
  if (player_) {
    player_->BeginFrame(world_, dt);
    if (!CheckPlayer()) return Finish(false);
    if (!world_.input.pointerEvents.empty() || world_.input.backKeyDown || world_.input.selectKeyDown ||
        world_.input.stepKeyDown)
      lastActive_ = now;
  }
  // Left alone long enough (the child went away), the screen rests: the decorations settle
  // and the frames stop changing, until the next touch.
  const bool rest = (!player_ || options_.idleUnderReplay) && now - lastActive_ > kRestAfter;
  if (rest != resting_) {
    resting_ = rest;
    ui::SetResting(world_, rest);
    Log::Info(rest ? "Screen at rest: nobody has touched the game for 30 s, the decorations settle"
                   : "Screen awake: a touch, the decorations move again");
  }
  if (recorder_) recorder_->RecordFrame(world_, dt);

  // 3. The frame.
  world_.Step(dt);
  ++frames_;

  // 4. Drawing. A headless replay draws only the frames it writes: software drawing at
  // 1920 x 1080 is the slowest part of a frame, and nobody sees the others.
  // A frame that changes no pixel is neither drawn nor shown.
  bool draw = frontend_.visible() || !player_ || player_->wantsScreenshot();
  bool changed = draw && frontend_.Draw(ui::BuildDrawList(world_));
  if (changed) ++drawnFrames_;
  calm_ = world_.calmPaceAsked();
  restPace_ = resting_ && !changed;
  if (player_) {
    player_->EndFrame([this](const std::string& path) {
      bool ok = frontend_.Screenshot(path);
      if (ok) Log::Info("Screenshot " + path);
      return ok;
    });
    if (!CheckPlayer()) return Finish(false);
  }
  if (changed) frontend_.Show();
  if (requests_->quit || (player_ && player_->finished())) return Finish(false);
  bool more = options_.frameLimit < 0 || frames_ < options_.frameLimit;
  if (more && afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
  return Finish(more);
}

double Runner::SecondsToNextFrame() {
  double now = frontend_.Now();
  // Left alone for a while (a tablet put down on the main menu), only the slow decorations move:
  // a pulse, drifting clouds, a rocking star, a hint hand. 10 frames a second show them as
  // smoothly: a pulse is drawn from copies scaled in 1 % steps, about 9 of them a second, a
  // star in whole degrees, a bob moves a few pixels a frame at most. What starts then (a
  // blink, a delayed call) shows at most a tenth of a second late, and the game's time follows
  // the clock (frames up to kLongestFrame long). Under a popup, where only what lies beneath
  // its dim moves, the screen asks for the calm pace and gets 7.5. A screen at rest, once a
  // frame has changed nothing, runs two frames a second: what still comes by itself (a delayed
  // call, a voice) is at most half a second late, and shows in the frame that makes it; what
  // moves keeps the idle pace, since its frames change (one-switch play's highlight steps at its
  // pace, whole half seconds). A touch brings the full pace back at once: the front end's sleep
  // wakes at the first input.
  bool idle = (!player_ || options_.idleUnderReplay) && now - lastActive_ > kIdleAfter;
  double frameTime = !idle ? kFrame : restPace_ ? kRestFrame : calm_ ? kCalmFrame : kIdleFrame;
  double elapsed = now - frameStart_;
  // Without a working VSync (software renderer, some X servers) do not spin.
  return elapsed < frameTime - kSleepAtLeast ? frameTime - elapsed : 0;
}

int RunUntilDone(Runner& runner, Frontend& frontend) {
  while (runner.RunFrame()) {
    double wait = runner.SecondsToNextFrame();
    if (wait > 0) frontend.Sleep(wait);
  }
  return runner.exitStatus();
}

}  // namespace eng
