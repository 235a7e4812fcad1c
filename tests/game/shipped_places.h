// Where the shipped scene (scenes/main.json) puts its objects, in UI units: found by object id,
// then by the names of objects below it (each the nearest of its name), as
// tools/e2e/make_road_script.py finds them. Tests that touch the shipped game take their places
// from here, so a button moved in the scene generator moves where they touch. Every screen is
// taken at rest (popups grown to full size).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/runtime/math.h"
#include "tests/fixture.h"

namespace testing_support {

namespace shipped_places_detail {
inline const nlohmann::json& Scene() {
  // The loader allows comments; the generator writes one line of them at the top.
  static const nlohmann::json scene =
      nlohmann::json::parse(ReadFile(SOURCE_DIR "/scenes/main.json"), nullptr, true, true);
  return scene;
}
inline const nlohmann::json& Children(const nlohmann::json& o) {
  static const nlohmann::json none = nlohmann::json::array();
  auto it = o.find("children");
  return it != o.end() ? *it : none;
}
struct Frame {
  float x = 0, y = 0, sx = 1, sy = 1;
  bool turned = false;  // below a rotated object, where these sums do not hold
};
inline Frame Inside(const Frame& parent, const nlohmann::json& o) {
  Frame f = parent;
  auto pos = o.value("position", nlohmann::json::array({0, 0}));
  auto scale = o.value("scale", nlohmann::json::array({1, 1}));
  f.x = parent.x + pos[0].get<float>() * parent.sx;
  f.y = parent.y + pos[1].get<float>() * parent.sy;
  f.sx = parent.sx * scale[0].get<float>();
  f.sy = parent.sy * scale[1].get<float>();
  return f;
}
// Finds the object of that id below `objects`; on the way, `frame` becomes its parent's frame.
inline const nlohmann::json* FindId(const nlohmann::json& objects, const std::string& id, Frame& frame) {
  for (const auto& o : objects) {
    if (o.value("id", "") == id) return &o;
    Frame inside = Inside(frame, o);
    inside.turned = frame.turned || o.contains("rotation");
    if (const nlohmann::json* found = FindId(Children(o), id, inside)) {
      frame = inside;
      return found;
    }
  }
  return nullptr;
}
// The nearest object of that name below `o` (breadth first); `frame`, o's parent's frame, becomes
// the found object's parent's frame.
inline const nlohmann::json* Below(const nlohmann::json& o, const std::string& name, Frame& frame) {
  struct Step {
    const nlohmann::json* object;
    Frame parent;
  };
  Frame inside = Inside(frame, o);
  inside.turned = frame.turned || o.contains("rotation");
  std::vector<Step> level;
  for (const auto& c : Children(o)) level.push_back({&c, inside});
  while (!level.empty()) {
    for (const Step& s : level)
      if (s.object->value("name", "") == name) {
        frame = s.parent;
        return s.object;
      }
    std::vector<Step> next;
    for (const Step& s : level) {
      Frame f = Inside(s.parent, *s.object);
      f.turned = s.parent.turned || s.object->contains("rotation");
      for (const auto& c : Children(*s.object)) next.push_back({&c, f});
    }
    level = std::move(next);
  }
  return nullptr;
}
}  // namespace shipped_places_detail

// The place of the object `id`, or of the object below it reached by the names in `below`.
inline eng::Vec2 ShippedPlace(const std::string& id, const std::vector<std::string>& below = {}) {
  using namespace shipped_places_detail;
  Frame parent;
  const nlohmann::json* o = FindId(Scene()["objects"], id, parent);
  if (!o) {
    ADD_FAILURE() << "the shipped scene has no object with the id '" << id << "'";
    return {};
  }
  for (const std::string& name : below) {
    o = Below(*o, name, parent);
    if (!o) {
      ADD_FAILURE() << "'" << id << "' has no object '" << name << "' below it";
      return {};
    }
  }
  EXPECT_FALSE(parent.turned) << id << " is below a rotated object";
  Frame f = Inside(parent, *o);
  return {f.x, f.y};
}

// The place as an input script writes it ("X Y", whole UI units), and a tap on it.
inline std::string PlaceWords(const std::string& id, const std::vector<std::string>& below = {}) {
  eng::Vec2 p = ShippedPlace(id, below);
  return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
}
inline std::string TapLine(const std::string& id, const std::vector<std::string>& below = {}) {
  return "tap " + PlaceWords(id, below) + "\n";
}

}  // namespace testing_support
