// Every picture and clip the game names is there and fits its use: each resource path of the
// wardrobe catalogue, of the girls' pictures and of the shipped scene loads, each picture is an SVG the game's
// rasteriser (nanosvg) sizes as the game expects, each clip is as long as its role allows.
// A missing or corrupt picture draws nothing and a missing clip is silent; the game plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "audio/sound_manager.h"
#include "core/content_tables.h"
#include "dressup/data_provider.h"
#include "platform/ui/draw_list.h"
#include "screens/menus.h"
#include "tests/audio/clip_fields.h"
#include "tests/fixture.h"

namespace fs = std::filesystem;
using testing_support::ReadFile;
using nlohmann::json;

namespace {

json ShippedScene() { return json::parse(ReadFile(SOURCE_DIR "/scenes/main.json"), nullptr, true, true); }

// Every value of the fields `field` of every component of the scene (`cls` empty: any class).
void FieldValues(const json& j, const std::string& cls, const std::function<void(const std::string&, const json&)>& each) {
  if (j.is_object()) {
    if (j.contains("class") && j.contains("fields") && (cls.empty() || j["class"] == cls))
      for (auto& [k, v] : j["fields"].items()) each(k, v);
    for (auto& [k, v] : j.items()) FieldValues(v, cls, each);
  } else if (j.is_array()) {
    for (auto& v : j) FieldValues(v, cls, each);
  }
}

std::set<std::string> NamedPictures() {
  std::set<std::string> paths;
  // Every item's grid picture; the in-game one of every kind but the hair, whose items are drawn
  // as every style in every colour.
  for (const auto& list : DataProvider::GetWardrobe())
    for (const WardrobeItem& item : list) {
      paths.insert(item.GridImagePath());
      if (item.kind != &Hair::Kind()) paths.insert(item.InGameImagePath());
    }
  for (int style = 1; style <= content::kHairStyles; ++style)
    for (int colour = 1; colour <= content::kHairColours; ++colour)
      for (const char* part : {"back", "front"}) paths.insert(Hair::PicturePath(style, colour, part));
  FieldValues(ShippedScene(), "", [&](const std::string& k, const json& v) {
    if (!v.is_string() || v.get<std::string>().empty()) return;
    if (k == "texture") paths.insert(v.get<std::string>());
    if (k == "sprite") paths.insert("sprites/" + v.get<std::string>());
  });
  // Each girl's pictures, which the spa and the dress-up show once she is chosen.
  for (const content::Girl& g : content::Girls())
    for (const char* picture : {g.spa, g.dressup, g.blink, g.everyday, g.soapBubble}) paths.insert(picture);
  paths.insert(std::string("sprites/") + Menus::kSoundOnSprite);
  paths.insert(std::string("sprites/") + Menus::kSoundOffSprite);
  return paths;
}

// What nanosvg would get wrong about the picture, or "" when nothing: the size must be plain
// pixels (nanosvg turns mm, pt, em or % into other sizes), the view box four numbers, and no
// element nanosvg skips (those parts would simply be missing on screen).
std::string SvgProblem(const std::string& text) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("<svg\\b[^>]*>"))) return "no <svg> element";
  std::string root = m.str();
  for (const char* attr : {"width", "height"}) {
    std::smatch a;
    if (!std::regex_search(root, a, std::regex(std::string("\\s") + attr + "\\s*=\\s*[\"']([^\"']*)[\"']")))
      return std::string("no ") + attr;
    if (!std::regex_match(a[1].str(), std::regex("\\s*[0-9]+(\\.[0-9]+)?(px)?\\s*")))
      return std::string(attr) + " \"" + a[1].str() + "\" is not a plain pixel size";
  }
  std::smatch vb;
  if (std::regex_search(root, vb, std::regex("viewBox\\s*=\\s*[\"']([^\"']*)[\"']"))) {
    std::string v = vb[1].str();
    for (char& ch : v)
      if (ch == ',') ch = ' ';
    std::istringstream in(v);
    double x, y, w, h;
    if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return "viewBox \"" + vb[1].str() + "\" is not four numbers";
  }
  for (const char* tag : {"text", "use", "clipPath", "mask", "filter", "pattern", "style", "image", "foreignObject"}) {
    std::string open = std::string("<") + tag;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      char next = at + open.size() < text.size() ? text[at + open.size()] : '>';
      if (next == ' ' || next == '>' || next == '/' || next == '\n' || next == '\t')
        return open + "> is not drawn by nanosvg";
    }
  }
  return "";
}

TEST(Assets, EveryPictureTheCatalogueAndTheSceneNameLoadsAsAnSvgOfItsSize) {
  eng::ResourceLoader loader(SOURCE_DIR "/assets");
  auto paths = NamedPictures();
  EXPECT_GE(paths.size(), 62u + 12u + 60u + 40u);  // 31 grid + 31 in-game pictures, the shoes, the hair, and the scene's
  for (auto& p : paths) {
    SCOPED_TRACE(p);
    auto tex = loader.LoadTexture(p);
    ASSERT_TRUE(tex) << "no picture at " << p;
    EXPECT_EQ(fs::path(tex->file).extension(), ".svg");
    EXPECT_EQ(SvgProblem(ReadFile(tex->file)), "");
    EXPECT_TRUE(tex->width > 0 && tex->height > 0 && tex->width <= 4096 && tex->height <= 4096)
        << tex->width << " x " << tex->height;
  }
}

// Seconds of sound in a PCM WAV file; negative when the header is broken or lies about the size.
double WavSeconds(const std::string& bytes) {
  auto u32 = [&](size_t o) {
    return uint32_t(uint8_t(bytes[o])) | uint32_t(uint8_t(bytes[o + 1])) << 8 | uint32_t(uint8_t(bytes[o + 2])) << 16 |
           uint32_t(uint8_t(bytes[o + 3])) << 24;
  };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = u32(at + 4);
    if (at + 8 + size > bytes.size()) return -1;  // cut short
    if (id == "fmt " && size >= 16) byteRate = u32(at + 8 + 8);
    if (id == "data") return byteRate ? double(size) / byteRate : -1;
    at += 8 + size + (size & 1);
  }
  return -1;
}

// Seconds of an OGG file by soxi; negative when soxi is not there or cannot read it.
double OggSeconds(const std::string& file) {
  if (!testing_support::kCanStartProcesses || !fs::exists("/usr/bin/soxi")) return -1;
  std::string cmd = "/usr/bin/soxi -D '" + file + "' 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  double d = -1;
  if (std::fscanf(p, "%lf", &d) != 1) d = -1;
  ::pclose(p);
  return d;
}

TEST(Assets, EveryClipOfTheSoundManagerLoadsAndIsAsLongAsItsRoleNeeds) {
  eng::ResourceLoader loader(SOURCE_DIR "/assets");
  std::map<std::string, std::string> clips;  // field -> clip path
  FieldValues(ShippedScene(), "SoundManager", [&](const std::string& k, const json& v) {
    if (v.is_string()) clips[k] = v.get<std::string>();
  });
  // The scene gives every clip field the class registers a clip, and names no other.
  std::vector<std::string> named;
  for (auto& [field, path] : clips) named.push_back(field);
  std::vector<std::string> registered = testing_support::SoundClipFields();
  std::sort(registered.begin(), registered.end());
  ASSERT_FALSE(registered.empty());
  ASSERT_EQ(named, registered);
  struct Role {
    const char* what;
    double min, max;
  };
  auto roleOf = [](const std::string& field) {
    if (field == "gameBGSound" || field == "gameBGSoundEnd") return Role{"music", 10, 60};
    if (field.rfind("voice", 0) == 0) return Role{"voice", 0.2, 4};
    return Role{"effect", 0.02, 1.5};
  };
  bool skippedOgg = false;
  for (auto& [field, path] : clips) {
    SCOPED_TRACE(field + " = " + path);
    auto clip = loader.LoadClip(path);
    ASSERT_TRUE(clip) << "no clip at " << path;
    double seconds = fs::path(clip->file).extension() == ".wav" ? WavSeconds(ReadFile(clip->file)) : OggSeconds(clip->file);
    if (seconds < 0 && fs::path(clip->file).extension() == ".ogg" &&
        (!testing_support::kCanStartProcesses || !fs::exists("/usr/bin/soxi"))) {
      skippedOgg = true;
      continue;
    }
    Role r = roleOf(field);
    EXPECT_TRUE(seconds >= r.min && seconds <= r.max)
        << "a " << r.what << " of " << seconds << " s; wanted " << r.min << " to " << r.max << " s";
  }
  if (skippedOgg) std::cout << "[ SKIPPED  ] OGG lengths: no soxi\n";
}

TEST(Assets, TheWavReaderRefusesABrokenHeader) {
  std::string wav = ReadFile(SOURCE_DIR "/assets/audio/clickSound.wav");
  ASSERT_GT(WavSeconds(wav), 0);
  EXPECT_LT(WavSeconds(wav.substr(0, wav.size() / 2)), 0);  // cut short
  EXPECT_LT(WavSeconds("RIFF\x10\0\0\0WAVEjunk"), 0);
  EXPECT_LT(WavSeconds(""), 0);
}

class BrokenAssets : public testing_support::WorldTest {};

TEST_F(BrokenAssets, AMissingOrCorruptPictureDrawsNothingAndAMissingClipIsSilent) {
  std::string root = (fs::temp_directory_path() / ("princess_spa_broken_assets_" + std::to_string(::getpid()))).string();
  fs::remove_all(root);
  fs::create_directories(root + "/textures");
  std::ofstream(root + "/textures/fine.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"/>)";
  std::string garbage;
  for (int i = 0; i < 2000; ++i) garbage += char((i * 7919) % 256);
  std::ofstream(root + "/textures/corrupt.svg", std::ios::binary) << garbage;
  std::ofstream(root + "/textures/cut.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4)";
  world.resources.SetRoot(root);
  auto picture = [](const char* name, const char* texture) {
    return std::string(R"({ "name": ")") + name + R"(", "components": [ { "class": "TextureWidget", "fields": { "texture": ")" +
           texture + R"(" } } ] })";
  };
  Load(std::string(R"({ "objects": [ { "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [ )") +
       picture("Fine", "fine") + ", " + picture("Corrupt", "corrupt") + ", " + picture("Cut", "cut") + ", " +
       picture("Missing", "not/there") + R"( ] },
       { "name": "Sound", "components": [ { "class": "SoundSource" },
         { "class": "SoundManager", "fields": { "isSound": true, "clickSound": "not/there" } } ] } ] })");
  Frames(3);
  auto items = eng::ui::BuildDrawList(world);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_NE(items[0].texture, nullptr);
  EXPECT_EQ(items[0].texture->name, "fine");
  EXPECT_EQ(items[0].texture->width, 40);

  ASSERT_NE(SoundManager::Instance(), nullptr);
  testing_support::RecordedAudio(world)->events.clear();
  SoundManager::Instance()->PlayClickSoundSound();
  Frames(60);
  for (auto& e : testing_support::RecordedAudio(world)->events) EXPECT_NE(e.kind, eng::AudioEvent::Kind::PlayOnce);
  EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
  fs::remove_all(root);
}

}  // namespace
