#include "platform/web/web_photo.h"

#include <emscripten.h>

#include <ctime>
#include <vector>

#include "platform/services/photo_files.h"
#include "platform/ui/draw_list.h"
#include "platform/web/web_frontend.h"

// clang-format off
// 0 when the download was handed to the browser, else one of the problems below.
EM_JS(int, js_keep_photo, (const void* records, int count, int width, int height, const char* name), {
  return Frontend.keepPhoto(records, count, width, height, UTF8ToString(name));
});
// clang-format on

namespace eng::web {

namespace {
// As frontend.js's keepPhoto numbers them.
const char* Problem(int code) {
  switch (code) {
    case 1: return "the browser has no canvas for the photo";
    case 2: return "a picture of the photo is still being read";
    case 3: return "the browser cannot make a PNG of the photo";
    case 4: return "the browser refused the download";
    default: return "the photo failed in the page";
  }
}
}  // namespace

PhotoOutcome WebPhotoService::KeepPhoto(const World& world) {
  PhotoOutcome out;
  std::vector<ui::DrawItem> items = ui::BuildDrawList(world);
  std::vector<DrawRecord> records;
  frontend_.MakeRecords(items, kWidth, kHeight, records);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string name = PhotoBaseName(local) + ".png";
  // The labels' texts point into `items`, alive until the call returns.
  int code = js_keep_photo(records.data(), static_cast<int>(records.size()), kWidth, kHeight, name.c_str());
  if (code != 0) {
    out.problem = Problem(code);
    return out;
  }
  out.kept = true;
  out.place = name;
  return out;
}

}  // namespace eng::web
