// Small spa scenes: the two managers, a progress bar, the hint hand, the character's contact
// zones on their layers, and tools that the tests move in and out of the zones.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/audio.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/spa_steps_table.h"
#include "tests/audio/clip_fields.h"
#include "tests/fixture.h"

namespace spa_test {

// The game state manager and the sound manager with every clip it has.
inline std::string Managers(const std::string& gameFields = "") {
  return R"(
    { "id": "gm", "name": "GameManager", "tag": "GameManager", "components": [ { "class": "GameManagerVellin", "fields": { )" + gameFields + R"( } } ] },
    { "id": "sound", "name": "Sound", "components": [ { "class": "SoundSource" },
        { "class": "SoundManager", "fields": { )" + testing_support::SoundClipFieldsJson() + R"( } } ] })";
}

inline std::string Json(eng::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// The bar (at its resting place, its slide tween not playing), its frame and the fill.
inline std::string Bar() {
  using namespace spa::table;
  return R"(
    { "id": "bar", "name": "Bar", "position": )" + Json(kBarRest) + R"(, "components": [
        { "class": "PositionTween", "enabled": false, "fields": { "from": )" + Json(kBarEntrance) + R"(, "to": )" +
         Json(kBarRest) + R"(, "duration": 0.5 } } ],
      "children": [ { "name": "Frame", "children": [ { "id": "fill", "name": "Fill", "scale": [1, 0, 1] } ] } ] })";
}

// The character's zones: a layer (panel at alpha 0) over each trigger, far enough apart that
// a tool touches one at a time. "Other" is a zone with a tag no tool counts.
inline std::string Zones(float showerLayerAlpha = 0) {
  auto zone = [](const std::string& name, const std::string& tag, float x, float alpha) {
    return R"({ "name": ")" + name + R"(Layer", "components": [ { "class": "Panel", "fields": { "alpha": )" +
           std::to_string(alpha) + R"( } } ], "children": [ { "name": ")" + name + R"(", "tag": ")" + tag +
           R"(", "position": [)" + std::to_string(x) +
           R"(, 300], "components": [ { "class": "BoxShape", "fields": { "isSensor": true, "size": [100, 100] } } ] } ] })";
  };
  return zone("SoapZone", "soap_collider", -600, 0) + ",\n" + zone("BrushZone", "brush_collider", -300, 0) + ",\n" +
         zone("ShowerZone", "shower_collider", 0, showerLayerAlpha) + ",\n" +
         zone("ShampooZone", "shampoo_collider", 300, 0) + ",\n" + zone("Other", "Untagged", 600, 0);
}

inline std::string Hand() {
  return R"({ "id": "hand", "name": "Hand", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/hand" } } ] })";
}

// The one-shots heard, with their volume scales (the source's volume is 1).
inline std::vector<std::pair<std::string, float>> ClipsPlayedOnce(eng::World& world) {
  std::vector<std::pair<std::string, float>> out;
  for (auto& e : testing_support::RecordedAudio(world)->events)
    if (e.kind == eng::AudioEvent::Kind::PlayOnce) out.emplace_back(e.clip, e.volume);
  return out;
}
inline int Count(eng::World& world, const std::string& clip) {
  int n = 0;
  for (auto& [c, v] : ClipsPlayedOnce(world)) n += c == clip;
  return n;
}

class SpaWorld : public testing_support::WorldTest {
 protected:
  // Loads the managers plus `objects` (comma-separated scene objects) and runs one frame.
  void LoadSpa(const std::string& objects, bool slideBarIn = true, const std::string& managers = Managers()) {
    Load(R"({ "objects": [ )" + managers + ",\n" + objects + " ] }");
    Frames(1);
    // The bar has come in the way the screen brings it: slid from the left by code.
    if (eng::Object* bar = Find("Bar"); bar && slideBarIn) {
      bar->localPosition = spa::table::kBarEntrance;
      eng::ui::PositionTween::Begin(bar, 0.5f, spa::table::kBarRest);
      Seconds(0.6f);
    }
  }
  // The bar went back toward its entrance point (its slide tween reversed).
  bool BarSlidBack() { return Find("Bar")->localPosition.x < spa::table::kBarRest.x - 0.5f; }
  // One stroke: the tool enters the zone (one frame), then leaves it (one frame).
  void Stroke(eng::Object* tool, const std::string& zonePath) {
    eng::Object* zone = Find(zonePath);
    ASSERT_NE(zone, nullptr) << zonePath;
    eng::Vec2 at = zone->WorldPosition();
    tool->localPosition = {at.x, at.y, 0};
    Frames(1);
    tool->localPosition = {0, -450, 0};
    Frames(1);
  }
  void Strokes(eng::Object* tool, const std::string& zonePath, int n) {
    for (int i = 0; i < n; ++i) Stroke(tool, zonePath);
  }
  float Alpha(const std::string& path) { return Find(path)->FindComponent<eng::ui::Panel>()->alpha(); }
  float FillHeight() { return Find("Bar/Frame/Fill")->localScale.y; }
  void ClearAudio() { testing_support::RecordedAudio(world)->events.clear(); }
};

}  // namespace spa_test
