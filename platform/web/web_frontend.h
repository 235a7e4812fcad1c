// Browser front end. Supports: the game on a page's canvas, touch, mouse and keys, sound
// through Web Audio, photos as downloads, the settings in the browser's storage, links opened by
// the page (no store pages). Needs: an emscripten build (platform/web/web.cmake) and the page's
// script, platform/web/page/frontend.js; the game's main is app/web_main.cpp.
//
// The browser front end: the game on a canvas of a web page. The page's script
// (platform/web/page/frontend.js) does the browser's part: it draws the frames handed over
// here, plays the sound with Web Audio, keeps the settings file in the browser's storage and
// turns pointer, key and history events into the calls below.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/contract/frontend.h"
#include "platform/ui/damage.h"

namespace eng::web {

// One thing to draw, as the page's script reads it: 24 four-byte slots, ints and floats.
struct DrawRecord {
  int32_t kind;       // 1 picture, 2 label, 3 a plain rectangle filled with the tint
  int32_t picture;    // picture id (see WebFrontend::PictureId); labels: the text's address
  int32_t textBytes;  // labels: the text's length in bytes
  float m[6];         // item units -> canvas pixels: a, b, c, d, tx, ty (y down)
  float x0, y0, x1, y1;  // the item's rectangle in its own units (y up); a picture's top is y1
  float width, height;   // pictures: the drawn size in pixels; labels: font and outline pixels
  float tint[4];         // colour and alpha multiplied into the picture (labels: alpha only)
  float outline[4];      // labels: the outline colour
  float spare = 0;
};
static_assert(sizeof(DrawRecord) == 24 * 4);

class WebFrontend : public Frontend {
 public:
  // `fixedClock`: every frame lasts 1/60 s whatever the real time (the browser tests step the
  // game frame by frame and compare its pictures with the native ones).
  explicit WebFrontend(bool fixedClock);

  PollResult PollInput(InputState& input) override;
  Vec2 WindowPixels() override;
  // Hands the page the records and the rectangles that changed since the last drawn frame;
  // nothing (and false) when no pixel changed.
  bool Draw(const std::vector<ui::DrawItem>& items) override;
  bool Screenshot(const std::string& path) override;
  bool visible() const override { return visible_; }
  double Now() override;
  void Sleep(double) override {}
  std::unique_ptr<AudioBackend> OpenAudio(std::string* why) override;
  bool OpenUrl(const std::string& url) override;
  bool HasStorePages() const override { return false; }
  std::unique_ptr<PhotoService> OpenPhotos() override;
  std::string SettingsPath() override;

  // The records the page's script draws `items` from, for a canvas of w x h device pixels
  // (the layout letterboxed into it). Labels point at their texts in `items`.
  void MakeRecords(const std::vector<ui::DrawItem>& items, int w, int h, std::vector<DrawRecord>& out);
  // The footprints the changed rectangles come from, one per drawn item, for a canvas of w x h.
  static void MakeFootprints(const std::vector<ui::DrawItem>& items, int w, int h, std::vector<ui::Footprint>& out);

  // The page's data lies in the browser's memory file system, unpacked from its data file.
  static constexpr const char* kAssets = "/assets";
  static constexpr const char* kScenes = "/scenes";
  static constexpr const char* kLocale = "/locale";  // the played language's catalogue, fetched by the page

  // ---- From the page's script --------------------------------------------------------------
  void OnPointer(PointerEvent::Type type, int id, float x, float y);
  void OnMouseAt(float x, float y);
  void OnBack() { back_ = true; }
  void OnKey(int which) { (which == 2 ? step_ : select_) = true; }
  // Whether the next frames are drawn (the tests skip drawing frames nobody looks at).
  void SetVisible(bool v) { visible_ = v; }
  // The fixed clock moves one frame on (called after each frame).
  void AdvanceFixedClock() { fixedFrames_ += 1; }

  // The id the page knows a picture file by; a new file is announced to the page first.
  int32_t PictureId(const std::string& file);

 private:
  // The colour of a picture that is one plain rectangle (platform/services/plain_picture.h), or null.
  const Color* PlainColourOf(const std::string& file);

  bool fixedClock_;
  long fixedFrames_ = 0;
  bool visible_ = true;
  bool back_ = false;
  bool select_ = false, step_ = false;
  bool active_ = false;
  Vec2 canvas_{1920, 1080};  // as the page last said, in device pixels
  std::optional<Vec2> mouse_;
  std::vector<PointerEvent> pending_;
  std::unordered_map<std::string, int32_t> pictureIds_;
  std::unordered_map<std::string, std::optional<Color>> plain_;
  std::vector<DrawRecord> records_;
  ui::DamageTracker damage_;
  std::vector<ui::Footprint> footprints_;
  std::vector<int32_t> rects_;  // x, y, w, h of each changed rectangle
};

// The page's Web Audio, by source number. A clip that is still being decoded starts when it is
// ready (a one-shot only if it would still be heard by then).
class WebAudio : public AudioBackend {
 public:
  void StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) override;
  void StopSource(int source) override;
  bool IsSourcePlaying(int source) const override;
  void SetSourceMute(int source, bool muted) override;
  void PlayOnce(int source, const SoundClip* clip, float volume, bool muted) override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override { return listener_; }
  void SetSourceVolume(int source, float volume) override;

 private:
  float listener_ = 1;
};

}  // namespace eng::web
