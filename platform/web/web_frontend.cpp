#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/contract/log.h"
#include "platform/services/file_read.h"
#include "platform/services/plain_picture.h"
#include "platform/services/resources.h"
#include "platform/ui/letterbox.h"
#include "platform/web/web_photo.h"

// The page's script keeps one object, Frontend (platform/web/page/frontend.js); these are the
// calls into it.
// clang-format off
EM_JS(void, js_present, (const void* records, int count, const int32_t* rects, int rectCount),
      { Frontend.present(records, count, rects, rectCount); });
EM_JS(void, js_add_picture, (int id, const char* file), { Frontend.addPicture(id, UTF8ToString(file)); });
EM_JS(double, js_now, (), { return Frontend.now(); });
EM_JS(int, js_canvas_width, (), { return Frontend.canvas.width; });
EM_JS(int, js_canvas_height, (), { return Frontend.canvas.height; });
EM_JS(int, js_open_url, (const char* url), { return Frontend.openUrl(UTF8ToString(url)) ? 1 : 0; });
EM_JS(void, js_audio_start, (int source, const char* file, int loop, float volume, int muted), {
  Frontend.audio.start(source, UTF8ToString(file), !!loop, volume, !!muted);
});
EM_JS(void, js_audio_stop, (int source), { Frontend.audio.stop(source); });
EM_JS(int, js_audio_playing, (int source), { return Frontend.audio.playing(source) ? 1 : 0; });
EM_JS(void, js_audio_mute, (int source, int muted), { Frontend.audio.mute(source, !!muted); });
EM_JS(void, js_audio_one_shot, (int source, const char* file, float volume, int muted), {
  Frontend.audio.oneShot(source, UTF8ToString(file), volume, !!muted);
});
EM_JS(void, js_audio_volume, (int source, float volume), { Frontend.audio.volume(source, volume); });
EM_JS(void, js_audio_listener, (float volume), { Frontend.audio.listener(volume); });
// clang-format on

namespace eng::web {

WebFrontend::WebFrontend(bool fixedClock) : fixedClock_(fixedClock) {}

Vec2 WebFrontend::WindowPixels() {
  canvas_ = {float(js_canvas_width()), float(js_canvas_height())};
  return canvas_;
}

PollResult WebFrontend::PollInput(InputState& input) {
  PollResult result;
  input.pointerEvents.insert(input.pointerEvents.end(), pending_.begin(), pending_.end());
  pending_.clear();
  if (mouse_) input.mousePixel = mouse_;
  if (back_) input.backKeyDown = true;
  back_ = false;
  input.selectKeyDown = input.selectKeyDown || select_;
  input.stepKeyDown = input.stepKeyDown || step_;
  if (select_ || step_) active_ = true;
  select_ = step_ = false;
  result.playerActive = active_;
  active_ = false;
  return result;
}

void WebFrontend::OnPointer(PointerEvent::Type type, int id, float x, float y) {
  pending_.push_back({type, id, {x, y}});
  if (id < 0) mouse_ = Vec2{x, y};
  active_ = true;
}

void WebFrontend::OnMouseAt(float x, float y) {
  mouse_ = Vec2{x, y};
  active_ = true;
}

int32_t WebFrontend::PictureId(const std::string& file) {
  auto it = pictureIds_.find(file);
  if (it != pictureIds_.end()) return it->second;
  int32_t id = static_cast<int32_t>(pictureIds_.size()) + 1;
  pictureIds_.emplace(file, id);
  js_add_picture(id, file.c_str());
  return id;
}

bool WebFrontend::Draw(const std::vector<ui::DrawItem>& items) {
  int w = std::max(1, static_cast<int>(canvas_.x)), h = std::max(1, static_cast<int>(canvas_.y));
  // Only what changed is drawn again (the canvas keeps its pixels), and a frame that changed
  // nothing is not handed over at all.
  MakeFootprints(items, w, h, footprints_);
  const std::vector<ui::PixelRect> changed = damage_.Update(footprints_, {0, 0, w, h});
  if (changed.empty()) return false;
  rects_.clear();
  for (const auto& r : changed) rects_.insert(rects_.end(), {r.x, r.y, r.w, r.h});
  MakeRecords(items, w, h, records_);
  // The texts' addresses point into `items`, which lives until this call returns.
  js_present(records_.data(), static_cast<int>(records_.size()), rects_.data(), static_cast<int>(changed.size()));
  return true;
}

void WebFrontend::MakeFootprints(const std::vector<ui::DrawItem>& items, int w, int h, std::vector<ui::Footprint>& out) {
  ui::Letterbox box = ui::FitLayout(w, h);
  out.clear();
  for (const auto& item : items) {
    if (item.color.a <= 0) continue;
    ui::Placement at = ui::Place(item, box.uiToPixels);
    const uint64_t look = ui::ItemLook(item, box.uiToPixels);
    // The browser's own smoothing decides a picture's pixels: none is taken as covering its
    // box, and every one is redrawn within the changed rectangles.
    if (item.texture && !item.texture->file.empty() && at.pictureW >= 1 && at.pictureH >= 1)
      out.push_back({ui::ItemBox(item, box.uiToPixels), {}, look, false});
    ui::LabelSize size = ui::SizeLabel(item, at);
    if (!item.text.empty() && size.pixelSize >= 2) {
      // The browser lays the text out itself: its box is taken wide, a label's width more on
      // each side and half its height above and below, outline and all.
      const float dx = std::fabs(at.x1 - at.x0), dy = std::fabs(at.y1 - at.y0) * 0.5f;
      out.push_back({ui::QuadBox(at.toPixels, std::min(at.x0, at.x1) - dx, std::min(at.y0, at.y1) - dy,
                                 std::max(at.x0, at.x1) + dx, std::max(at.y0, at.y1) + dy),
                     {}, look ^ 0x9e3779b97f4a7c15ull, false});
    }
  }
}

void WebFrontend::MakeRecords(const std::vector<ui::DrawItem>& items, int w, int h, std::vector<DrawRecord>& out) {
  ui::Letterbox box = ui::FitLayout(w, h);
  out.clear();
  for (const auto& item : items) {
    if (item.color.a <= 0) continue;
    ui::Placement at = ui::Place(item, box.uiToPixels);
    const Affine2& m = at.toPixels;
    DrawRecord r{};
    r.m[0] = m.a, r.m[1] = m.b, r.m[2] = m.c, r.m[3] = m.d, r.m[4] = m.tx, r.m[5] = m.ty;
    r.x0 = at.x0, r.y0 = at.y0, r.x1 = at.x1, r.y1 = at.y1;
    r.tint[0] = item.color.r, r.tint[1] = item.color.g, r.tint[2] = item.color.b, r.tint[3] = item.color.a;
    const Color* plain = item.texture ? PlainColourOf(item.texture->file) : nullptr;
    if (plain) {
      // A plain rectangle is a fill, as the SDL renderer draws it: a stretched picture is drawn
      // keeping its view box's aspect by some browsers.
      const Color c = *plain * item.color;
      r.kind = 3;
      r.tint[0] = c.r, r.tint[1] = c.g, r.tint[2] = c.b, r.tint[3] = c.a;
      if (c.a > 0) out.push_back(r);
      r.tint[0] = item.color.r, r.tint[1] = item.color.g, r.tint[2] = item.color.b, r.tint[3] = item.color.a;
    } else if (item.texture && !item.texture->file.empty() && at.pictureW >= 1 && at.pictureH >= 1) {
      r.kind = 1;
      r.picture = PictureId(item.texture->file);
      r.width = static_cast<float>(at.pictureW);
      r.height = static_cast<float>(at.pictureH);
      out.push_back(r);
    }
    ui::LabelSize size = ui::SizeLabel(item, at);
    if (!item.text.empty() && size.pixelSize >= 2) {
      r.kind = 2;
      r.picture = static_cast<int32_t>(reinterpret_cast<uintptr_t>(item.text.data()));
      r.textBytes = static_cast<int32_t>(item.text.size());
      // The font at the exact size; the outline as wide as the SDL renderer draws it.
      r.width = size.pixelSize;
      r.height = size.outline * size.pixelSize / static_cast<float>(size.fontSize);
      r.outline[0] = item.outlineColor.r, r.outline[1] = item.outlineColor.g;
      r.outline[2] = item.outlineColor.b, r.outline[3] = item.outlineColor.a;
      out.push_back(r);
    }
  }
}

const Color* WebFrontend::PlainColourOf(const std::string& file) {
  auto it = plain_.find(file);
  if (it == plain_.end()) {
    std::optional<Color> c;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) {
      FileRead f = ReadRegularFile(file, 2048);
      if (f.ok) c = PlainFillOf(f.bytes);
    }
    it = plain_.emplace(file, c).first;
  }
  return it->second ? &*it->second : nullptr;
}

bool WebFrontend::Screenshot(const std::string& path) {
  // The browser tests take their pictures of the page itself.
  Log::Warning("Cannot write the screenshot " + path + ": the browser has no files to write");
  return false;
}

// The fixed clock moves by the float 1/60 s that a replayed frame lasts, so that its frames are
// exactly as long as the native replay's.
double WebFrontend::Now() { return fixedClock_ ? fixedFrames_ * double(1.0f / 60) : js_now(); }

std::unique_ptr<AudioBackend> WebFrontend::OpenAudio(std::string*) { return std::make_unique<WebAudio>(); }

std::unique_ptr<PhotoService> WebFrontend::OpenPhotos() { return std::make_unique<WebPhotoService>(*this); }

bool WebFrontend::OpenUrl(const std::string& url) {
  if (url.rfind("market://", 0) == 0) {
    // A web page has no store page to go to (the game hides its store buttons here).
    Log::Warning("Cannot open the URL " + url + ": there is no store in the browser");
    return false;
  }
  if (!js_open_url(url.c_str())) {
    Log::Warning("Cannot open the URL " + url + ": the browser refused a new tab");
    return false;
  }
  return true;
}

// The page's script fills this file from the browser's storage before the game starts and
// stores it back whenever it changes.
std::string WebFrontend::SettingsPath() { return "/settings/settings.txt"; }

// ---- Sound ---------------------------------------------------------------------------------

void WebAudio::StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) {
  if (!clip) {
    js_audio_stop(source);
    return;
  }
  js_audio_start(source, clip->file.c_str(), loop, volume, muted);
}
void WebAudio::StopSource(int source) { js_audio_stop(source); }
bool WebAudio::IsSourcePlaying(int source) const { return js_audio_playing(source) != 0; }
void WebAudio::SetSourceMute(int source, bool muted) { js_audio_mute(source, muted); }
void WebAudio::PlayOnce(int source, const SoundClip* clip, float volume, bool muted) {
  if (clip) js_audio_one_shot(source, clip->file.c_str(), volume, muted);
}
void WebAudio::SetSourceVolume(int source, float volume) { js_audio_volume(source, volume); }
void WebAudio::SetListenerVolume(float volume) {
  listener_ = volume;
  js_audio_listener(volume);
}

}  // namespace eng::web
