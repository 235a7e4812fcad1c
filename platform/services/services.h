// What the engine asks of the machine it runs on, as the game sees it. The front ends behind
// them are listed in platform/contract/frontend.h.
#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/math.h"

namespace eng {

// Open a URL, quit. Nothing here may go through a shell.
class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual void OpenURL(const std::string& url) = 0;
  virtual void Quit() = 0;
  // False where there is no store to open a store page in (a web page): store buttons hide.
  virtual bool CanOpenStorePages() const { return true; }
  // The wall clock, seconds since 1970 (the play-time limit outlives a restart).
  virtual int64_t Now() const { return static_cast<int64_t>(std::time(nullptr)); }
  // False where the game's own Quit is refused (a classroom's kiosk): nothing should ask for it.
  virtual bool CanQuit() const { return true; }
};

// Until a run loop gives the world its own: opens nothing, quits nothing.
class NoAppServices : public AppServices {
 public:
  void OpenURL(const std::string&) override {}
  void Quit() override {}
};

// URLs the game may open: its own installed pages and store pages. Anything else is refused.
bool IsAllowedUrl(const std::string& url);

// A file:// URL of the scene names a page installed with the assets, relative to the asset
// folder ("file://docs/privacy.html"). Gives "file://<absolute path>" of that file, its path
// percent-escaped (a space is %20, '#' %23), or "" when the URL is not allowed, or the file is
// missing or lies outside the asset folder.
std::string InstalledFileUrl(const std::string& url, const std::string& assetRoot);
// The installed page of `url` in `language`, which lies in the language's folder beside the
// English one ("file://docs/privacy.html" in "de" is "file://docs/de/privacy.html"); as
// InstalledFileUrl, and the English page where that language has none.
std::string InstalledFileUrl(const std::string& url, const std::string& assetRoot, const std::string& language);

// Seedable random integers.
class Random {
 public:
  explicit Random(uint32_t seed = std::random_device{}()) : rng_(seed) {}
  void Seed(uint32_t seed) { rng_.seed(seed); }
  // Uniform in [lo, hi], both included (lo when hi < lo). Our own mapping of the generator's
  // numbers: the standard distributions differ between standard libraries, and a seed must
  // give the same game everywhere (the browser build's library is not the desktop's).
  int32_t Between(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(int64_t{hi} - lo) + 1;  // at most 2^32
    const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;  // a whole number of spans
    for (;;) {
      const uint64_t v = rng_();  // 32 random bits
      if (v < limit) return static_cast<int32_t>(lo + static_cast<int64_t>(v % span));
    }
  }

 private:
  std::mt19937 rng_;
};

// One touch or mouse button, as the backend reports it. Positions are window pixels,
// origin top-left, y down. Identifiers: -1 left mouse, -2 right, -3 middle, 0.. fingers.
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type;
  int id;
  Vec2 pixel;
  static constexpr int kLeftButton = -1, kRightButton = -2, kMiddleButton = -3;
};

// The 1920 x 1080 layout fitted whole into a window, letterboxed: pixels per UI unit, and the
// mapping both ways (window pixels: origin top-left, y down; UI units: origin centre, y up).
float PixelsPerUiUnit(Vec2 windowPixels);
Vec2 UiToWindowPixel(Vec2 ui, Vec2 windowPixels);
Vec2 WindowPixelToUi(Vec2 pixel, Vec2 windowPixels);

// Input gathered by the backend for the coming frame.
struct InputState {
  bool backKeyDown = false;  // the hardware back key went down in this frame
  // One-switch play: the key that chooses (Space, Enter, or a switch interface sending one) and
  // the one that steps the highlight on (Tab) went down in this frame.
  bool selectKeyDown = false;
  bool stepKeyDown = false;
  std::vector<PointerEvent> pointerEvents;
  Vec2 windowPixels{1920, 1080};
  std::optional<Vec2> mousePixel;  // last known mouse position, for hover

  // A press of the back key is acted on once: the first handler to take it gets true, every
  // later reader in the same frame false, whatever order the handlers run in. While a keeper
  // holds the key, only the keeper itself (`taker`) can take it.
  bool TakeBackKey(const std::weak_ptr<const void>& taker = {}) {
    if (!backKeyDown || backKeyTaken_) return false;
    if (!keeper_.expired() && (keeper_.owner_before(taker) || taker.owner_before(keeper_))) return false;
    backKeyTaken_ = true;
    return true;
  }
  // Something laid over every screen (the grown-up's gate) keeps the key while it is up, so
  // that the screen beneath never acts on a press meant for it; a keeper that is gone keeps nothing.
  void KeepBackKey(std::weak_ptr<const void> keeper) { keeper_ = std::move(keeper); }
  void LetBackKeyGo(const std::weak_ptr<const void>& keeper) {
    if (!keeper_.owner_before(keeper) && !keeper.owner_before(keeper_)) keeper_.reset();
  }
  // The frame is over: this frame's key press and pointer events are spent.
  void EndFrame() {
    backKeyDown = false;
    selectKeyDown = false;
    stepKeyDown = false;
    backKeyTaken_ = false;
    pointerEvents.clear();
  }

 private:
  bool backKeyTaken_ = false;
  std::weak_ptr<const void> keeper_;
};

}  // namespace eng
