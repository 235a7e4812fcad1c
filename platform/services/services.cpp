#include "platform/services/services.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "platform/services/resources.h"

namespace eng {

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A path as the path of a file URL: every byte but unreserved characters and '/' escaped, so
// that a folder named "a b", "#1" or "100%" stays part of the path.
std::string PercentEscapedPath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : path) {
    bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                 std::string_view("/-_.~").find(char(ch)) != std::string_view::npos;
    if (plain) {
      out += char(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}
}  // namespace

float PixelsPerUiUnit(Vec2 win) {
  float ppu = std::min(win.x / 1920.0f, win.y / 1080.0f);
  return ppu > 0 ? ppu : 1.0f;
}

Vec2 UiToWindowPixel(Vec2 ui, Vec2 win) {
  float ppu = PixelsPerUiUnit(win);
  return {win.x * 0.5f + ui.x * ppu, win.y * 0.5f - ui.y * ppu};
}

Vec2 WindowPixelToUi(Vec2 px, Vec2 win) {
  float ppu = PixelsPerUiUnit(win);
  return {(px.x - win.x * 0.5f) / ppu, (win.y * 0.5f - px.y) / ppu};
}

bool IsAllowedUrl(const std::string& url) {
  if (url.size() > 2048) return false;
  // Nothing a shell, or a launcher script that hands the URL on, could read as syntax.
  for (unsigned char ch : url)
    if (ch <= ' ' || ch >= 127 || std::string_view("\"'`\\;|&$<>(){}[]^*!~").find(char(ch)) != std::string_view::npos)
      return false;
  if (StartsWith(url, "https://")) return url.size() > 8 && url[8] != '/';
  if (StartsWith(url, "market://details?id=")) {
    // A store page: an application id, letters, digits, '_' and '.'.
    std::string id = url.substr(20);
    if (id.empty()) return false;
    for (unsigned char ch : id)
      if (!std::isalnum(ch) && ch != '_' && ch != '.') return false;
    return true;
  }
  if (StartsWith(url, "file://")) {
    // An installed page: a path without '..', '.', empty parts, queries or fragments.
    std::string path = url.substr(7);
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    if (path.empty() || path.find_first_of("?#%") != std::string::npos) return false;
    return HasOnlyPlainParts(path);
  }
  return false;
}

std::string InstalledFileUrl(const std::string& url, const std::string& assetRoot) {
  namespace fs = std::filesystem;
  if (url.rfind("file://", 0) != 0 || !IsAllowedUrl(url) || assetRoot.empty()) return "";
  std::error_code ec;
  fs::path root = fs::weakly_canonical(fs::absolute(assetRoot, ec), ec);
  if (ec) return "";
  std::string path = url.substr(7);
  fs::path file = path[0] == '/' ? fs::path(path) : root / path;
  file = fs::weakly_canonical(file, ec);  // symbolic links followed: the real file must be inside
  if (ec || !fs::is_regular_file(file, ec)) return "";
  fs::path rel = file.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return "";
  return "file://" + PercentEscapedPath(file.string());
}

std::string InstalledFileUrl(const std::string& url, const std::string& assetRoot, const std::string& language) {
  bool plain = !language.empty() && language != "en" &&
               std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c) || c == '_'; });
  size_t slash = url.rfind('/');
  if (plain && url.rfind("file://", 0) == 0 && slash != std::string::npos && slash >= 6) {
    std::string page = InstalledFileUrl(url.substr(0, slash + 1) + language + url.substr(slash), assetRoot);
    if (!page.empty()) return page;
  }
  return InstalledFileUrl(url, assetRoot);
}

}  // namespace eng
