// Scene files: JSON (comments allowed) describing objects, tags, components with field values,
// references by stable id and bindings. Loading is two passes: everything is checked first, and
// only a file without a single fault creates anything.
//
//   { "objects": [ { "id": "play", "name": "PlayButton", "tag": "", "active": true,
//                    "position": [0, -200], "rotation": [0, 0, 15], "scale": 1,
//                    "components": [ { "class": "Button", "enabled": true,
//                                      "fields": { "whenTapped": [ { "target": "@menu",
//                                                  "method": "OnPlayButtonClicked" } ] } } ],
//                    "children": [ ... ] } ] }
//
// Field values: booleans, numbers, strings, [x, y(, z)] vectors, [r, g, b(, a)] or "#rrggbb(aa)"
// colours, enum names (or numbers), clip paths, "@id" for an object (or for the first component
// of the field's class on it), arrays of those, and bindings
// { "target": "@id", "method": "Name", "arg": "@id", "component": "Class" }.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class Object;

class SceneLoader {
 public:
  explicit SceneLoader(World& world);
  ~SceneLoader();

  // Reads <scene folder>/<name>.json and checks it.
  bool PrepareFile(const std::string& sceneName);
  // Checks scene text; `label` names it in messages.
  bool PrepareText(const std::string& text, const std::string& label);
  // The one message of the failed Prepare: names the file and the place.
  const std::string& error() const { return error_; }
  // Creates the checked scene's objects as new roots and activates them.
  std::vector<Object*> Build();

  struct Plan;

 private:
  bool Prepare(std::string text, const std::string& label);
  World& world_;
  std::unique_ptr<Plan> plan_;
  std::string error_;
};

// Loads `text` as a scene into `world` in addition to what is there (tests, tools).
bool LoadSceneText(World& world, const std::string& text, const std::string& label, std::string* error = nullptr);

}  // namespace eng
