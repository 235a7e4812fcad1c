/*
 * Turns the JSON text of a scene into live objects by way of an intermediate plan. Preparing
 * parses the text into plan nodes, then checks the field values with no component to write to, so
 * a refused document leaves no object behind. Building creates objects and components from the
 * nodes and runs the same field code again, now with addresses to write to, before the roots join
 * the world and are activated. The nodes' built pointers link the two passes: null while checking,
 * set once the objects exist. A build needs a successful prepare before it and uses the plan up.
 */
#include "platform/scene_loader.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/audio.h"
#include "platform/file_read.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/text_escape.h"
#include "platform/world.h"

namespace eng {

using nlohmann::json;

namespace {
// Holds the whole message: names may contain a NUL, which what() would cut.
struct SceneError {
  explicit SceneError(std::string m) : message(std::move(m)) {}
  std::string message;
};

// One component as the scene describes it. The field values stay raw JSON because references among
// them can be resolved only after the whole tree is parsed.
struct PlanComponent {
  const ClassInfo* info = nullptr;
  bool enabled = true;
  json fields;
  // Null until BuildObject sets it. It owns nothing, and the checking pass takes null here as the
  // sign to write no value.
  Component* built = nullptr;
};

// One object of the plan, owning its children. The path or id in where serves only the error
// messages.
struct PlanObject {
  std::string id, name, tag, where;
  bool active = true;
  Vec3 position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1};
  std::vector<PlanComponent> components;
  std::vector<std::unique_ptr<PlanObject>> children;
  Object* built = nullptr;
};

// Shortens a value for an error message: text over 60 bytes keeps its first 57 and gets three
// dots, 60 in all, so a large nested list cannot swamp the message.
std::string Describe(const json& v) {
  std::string s = v.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// Range-checks in double before narrowing, so the cast to float never sees an infinity or a
// magnitude above 1e9. Exactly 1e9 still passes.
float Number(const json& v, const std::string& what) {
  if (!v.is_number()) throw SceneError(what + " must be a number, not " + Describe(v));
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e9) throw SceneError(what + " is out of range: " + Describe(v));
  return static_cast<float>(d);
}

// Accepts one number, two or three. With two, z comes from the fallback: [2, 3] gives {2, 3, 0}
// for a position and {2, 3, 1} for a scale.
Vec3 Vector(const json& v, const std::string& what, Vec3 fallbackZ) {
  if (v.is_number()) {
    float f = Number(v, what);
    // A fallback z of 1 marks a scale, where a single number is uniform on all three axes: 2
    // becomes {2, 2, 2}. With a fallback of 0, the number 5 becomes {5, 5, 0}.
    return {f, f, fallbackZ.z == 1 ? f : fallbackZ.z};
  }
  if (!v.is_array() || v.size() < 2 || v.size() > 3) throw SceneError(what + " must be [x, y] or [x, y, z], not " + Describe(v));
  Vec3 out{Number(v[0], what), Number(v[1], what), fallbackZ.z};
  if (v.size() == 3) out.z = Number(v[2], what);
  return out;
}

Color ParseColor(const json& v, const std::string& what) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Reads the two hex digits at i in either case. "#ff8000" yields 255, 128 and 0, which
      // become 1.0, about 0.502 and 0.0, with alpha 1 because no fourth pair is given.
      auto hex = [&](size_t i) {
        unsigned x = 0;
        for (size_t k = i; k < i + 2; ++k) {
          char ch = s[k];
          x *= 16;
          if (ch >= '0' && ch <= '9') x += unsigned(ch - '0');
          else if (ch >= 'a' && ch <= 'f') x += unsigned(ch - 'a' + 10);
          else if (ch >= 'A' && ch <= 'F') x += unsigned(ch - 'A' + 10);
          else throw SceneError(what + " is not a colour: " + Describe(v));
        }
        return float(x) / 255.0f;
      };
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // List components are taken as floats on the 0 to 1 scale that the hex form also ends in, but
    // they are not clamped to it; only the limits of Number apply.
    return {Number(v[0], what), Number(v[1], what), Number(v[2], what), v.size() == 4 ? Number(v[3], what) : 1.0f};
  }
  throw SceneError(what + " must be [r, g, b(, a)] or \"#rrggbb(aa)\", not " + Describe(v));
}

// A whole number that fits 32 bits; one above 2^63 is unsigned in the document and must not
// wrap around into range.
int32_t Int32(const json& v, const std::string& what) {
  // The JSON library holds non-negative integers as unsigned and negative ones as signed. So
  // 3000000000 is compared unsigned with 2147483647 and refused, while -5 goes through the signed
  // branch. Callers must first establish that the value is an integer.
  bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                     : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                           v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) throw SceneError(what + " is out of range: " + Describe(v));
  return static_cast<int32_t>(v.get<int64_t>());
}

// Strips the marker: "@door" gives "door". A lone "@" is refused, so the returned id is never
// empty.
std::string RefId(const json& v, const std::string& what) {
  if (!v.is_string()) throw SceneError(what + " must be a reference \"@id\", not " + Describe(v));
  std::string s = v.get<std::string>();
  if (s.size() < 2 || s[0] != '@') throw SceneError(what + " must be a reference \"@id\", not " + Describe(v));
  return s.substr(1);
}
}  // namespace

// The parsed scene between the two passes. The roots own the whole tree, while byId only points
// into it; each node has its own heap allocation, so those pointers survive the growth and moves
// of the vectors around them. Objects without an id are absent from byId and cannot be referred
// to.
struct SceneLoader::Plan {
  std::string label;
  std::vector<std::unique_ptr<PlanObject>> roots;
  std::map<std::string, PlanObject*> byId;
};

SceneLoader::SceneLoader(World& world) : world_(world) {}
// Defined after Plan, because destroying a unique_ptr to it needs the complete type.
SceneLoader::~SceneLoader() = default;

namespace {
// Validates field values against the registry and resolves "@id" references through the plan. The
// same code serves both passes so that checking and writing cannot drift apart: what differs is
// only whether the plan's components have been built.
class Checker {
 public:
  Checker(World& world, SceneLoader::Plan& plan) : world_(world), plan_(plan) {}

  PlanObject& Target(const std::string& id, const std::string& what) {
    auto it = plan_.byId.find(id);
    if (it == plan_.byId.end()) throw SceneError(what + ": no object with id '" + id + "'");
    return *it->second;
  }

  // A null result has two meanings: the scene wrote null, or the target is not built yet. An
  // unknown id throws in both cases, so the checking pass can ignore the result.
  Object* ObjectRefValue(const json& v, const std::string& what) {
    if (v.is_null()) return nullptr;
    return Target(RefId(v, what), what).built;
  }

  // Takes the first component, in scene order, whose class is the field's class or derives from
  // it. With two matching components on one object, the later one cannot be reached by such a
  // reference.
  Component* ComponentRefValue(const json& v, std::type_index type, const std::string& what) {
    if (v.is_null()) return nullptr;
    std::string id = RefId(v, what);
    PlanObject& o = Target(id, what);
    const ClassInfo* want = Registry::Get().Find(type);
    if (!want) throw SceneError(what + ": the field's class is not registered");
    for (auto& pc : o.components)
      if (pc.info->IsA(*want)) return pc.built;
    throw SceneError(what + ": object '" + id + "' has no " + want->name);
  }

  // With a null out, everything is checked and nothing is written. A null target is refused, since
  // RefId accepts only text.
  void BindingValue(const json& v, Binding* out, const std::string& what) {
    if (!v.is_object()) throw SceneError(what + " must be a binding {\"target\", \"method\"}, not " + Describe(v));
    for (auto& [k, _] : v.items())
      if (k != "target" && k != "method" && k != "arg" && k != "component" && k != "comment")
        throw SceneError(what + ": unknown binding key '" + k + "'");
    // The contains tests must come first: indexing a const json object with a missing key is
    // undefined behaviour.
    if (!v.contains("target") || !v.contains("method") || !v["method"].is_string())
      throw SceneError(what + ": a binding needs \"target\" and a \"method\" name");
    std::string id = RefId(v["target"], what + " target");
    PlanObject& o = Target(id, what + " target");
    std::string method = v["method"].get<std::string>();
    std::string only = v.contains("component") && v["component"].is_string() ? v["component"].get<std::string>() : "";
    PlanComponent* chosen = nullptr;
    const MethodInfo* m = nullptr;
    for (auto& pc : o.components) {
      // The optional "component" filter compares exact class names, so naming a base class does
      // not select a derived component. Without the filter, the first component that has the
      // method wins.
      if (!only.empty() && pc.info->name != only) continue;
      if ((m = pc.info->FindMethod(method))) {
        chosen = &pc;
        break;
      }
    }
    if (!chosen) throw SceneError(what + ": object '" + id + "' has no method '" + method + "'");
    Object* arg = nullptr;
    if (v.contains("arg")) {
      // An "arg" key is refused for a method that takes no object, even when its value is null.
      // For a method that does take one, null or a missing key gives a null argument.
      if (!m->takesObject) throw SceneError(what + ": method '" + method + "' takes no argument");
      arg = ObjectRefValue(v["arg"], what + " arg");
    }
    if (out) {
      out->target = chosen->built;
      // The binding stores the method's name; the MethodInfo found above serves only the checks.
      out->method = method;
      out->argument = arg;
    }
  }

  // Checks (and, when building, writes) one field value.
  void Field(const FieldInfo& f, const json& v, Component* c, const std::string& what) {
    // Null during the checking pass. Each case below validates first and writes only when this
    // address is set.
    void* a = c ? f.address(*c) : nullptr;
    // The list is resized before any element address is taken, because resizing may move the
    // elements. Each element gets its index in the error path, such as "field 'doors'[2]", and an
    // empty JSON list empties the field.
    auto listOf = [&](auto each) {
      if (!v.is_array()) throw SceneError(what + " must be a list, not " + Describe(v));
      if (a) f.listResize(a, v.size());
      for (size_t i = 0; i < v.size(); ++i) each(v[i], a ? f.listAt(a, i) : nullptr, what + "[" + std::to_string(i) + "]");
    };
    // There is no default case, so a new FieldKind needs its own case here; without one its values
    // would be neither checked nor written.
    switch (f.kind) {
      case FieldKind::Bool:
        if (!v.is_boolean()) throw SceneError(what + " must be true or false, not " + Describe(v));
        if (a) *static_cast<bool*>(a) = v.get<bool>();
        break;
      case FieldKind::Int: {
        // The test looks at how the number is written: 5 passes, 5.0 is a floating-point value and
        // is refused.
        if (!v.is_number_integer()) throw SceneError(what + " must be a whole number, not " + Describe(v));
        int32_t i = Int32(v, what);
        if (a) *static_cast<int32_t*>(a) = i;
        break;
      }
      case FieldKind::Float: {
        float x = Number(v, what);
        if (a) *static_cast<float*>(a) = x;
        break;
      }
      case FieldKind::String:
        if (!v.is_string() && !v.is_null()) throw SceneError(what + " must be text, not " + Describe(v));
        // Null stands for empty text here, while the elements of a StringList must be real text.
        if (a) *static_cast<std::string*>(a) = v.is_null() ? "" : v.get<std::string>();
        break;
      case FieldKind::Vec2: {
        // Exactly two numbers are needed; the single-number shorthand that Vec3 fields get from
        // Vector does not apply.
        if (!v.is_array() || v.size() != 2) throw SceneError(what + " must be [x, y], not " + Describe(v));
        Vec2 x{Number(v[0], what), Number(v[1], what)};
        if (a) *static_cast<Vec2*>(a) = x;
        break;
      }
      case FieldKind::Vec3: {
        Vec3 x = Vector(v, what, {0, 0, 0});
        if (a) *static_cast<Vec3*>(a) = x;
        break;
      }
      case FieldKind::Color: {
        Color x = ParseColor(v, what);
        if (a) *static_cast<Color*>(a) = x;
        break;
      }
      case FieldKind::Enum: {
        const EnumInfo* e = Registry::Get().FindEnum(f.valueType);
        int32_t x = 0;
        // An integer needs only to fit 32 bits, so it works even for an enumeration that is not
        // registered. A name has to be known to the registered EnumInfo.
        if (v.is_number_integer()) {
          x = Int32(v, what);
        } else if (!v.is_string() || !e || !e->Parse(v.get<std::string>(), x)) {
          throw SceneError(what + " is not a value of " + (e ? e->name : std::string("its enumeration")) + ": " + Describe(v));
        }
        // The write goes through an int32_t pointer, so an enumeration used as a field must have a
        // 32-bit underlying type.
        if (a) *static_cast<int32_t*>(a) = x;
        break;
      }
      case FieldKind::Clip: {
        if (v.is_null()) {
          if (a) static_cast<std::shared_ptr<SoundClip>*>(a)->reset();
          break;
        }
        // The path is checked in both passes, but the clip is loaded only when there is a field to
        // put it in, so checking a scene loads no sound.
        if (!v.is_string() || !IsSafeResourcePath(v.get<std::string>()))
          throw SceneError(what + " must be a clip's resource path, not " + Describe(v));
        // A missing clip file is not a fault of the scene: the field stays empty and the cue is silent.
        if (a) *static_cast<std::shared_ptr<SoundClip>*>(a) = world_.resources.LoadClip(v.get<std::string>());
        break;
      }
      case FieldKind::StringList:
        listOf([&](const json& e, void* ea, const std::string& w) {
          if (!e.is_string()) throw SceneError(w + " must be text, not " + Describe(e));
          if (ea) *static_cast<std::string*>(ea) = e.get<std::string>();
        });
        break;
      case FieldKind::ObjectRef: {
        Object* o = ObjectRefValue(v, what);
        if (a) static_cast<RefBase<Object>*>(a)->set(o);
        break;
      }
      case FieldKind::ComponentRef: {
        Component* x = ComponentRefValue(v, f.valueType, what);
        if (a) static_cast<RefBase<Component>*>(a)->set(x);
        break;
      }
      case FieldKind::ObjectRefList:
        listOf([&](const json& e, void* ea, const std::string& w) {
          Object* o = ObjectRefValue(e, w);
          if (ea) static_cast<RefBase<Object>*>(ea)->set(o);
        });
        break;
      case FieldKind::ComponentRefList:
        listOf([&](const json& e, void* ea, const std::string& w) {
          Component* x = ComponentRefValue(e, f.valueType, w);
          if (ea) static_cast<RefBase<Component>*>(ea)->set(x);
        });
        break;
      case FieldKind::Binding:
        BindingValue(v, static_cast<Binding*>(a), what);
        break;
      case FieldKind::BindingList:
        listOf([&](const json& e, void* ea, const std::string& w) { BindingValue(e, static_cast<Binding*>(ea), w); });
        break;
    }
  }

  // Handles an object before its children. The JSON library keeps object keys sorted, so fields
  // are written in order of name, not in the order of the file; no field may rely on being set
  // after another.
  void Fields(PlanObject& o) {
    for (auto& pc : o.components) {
      std::string where = plan_.label + ": object '" + o.where + "' > component " + pc.info->name;
      if (!pc.fields.is_object()) throw SceneError(where + ": \"fields\" must be an object");
      for (auto& [name, value] : pc.fields.items()) {
        const FieldInfo* f = pc.info->FindField(name);
        if (!f) throw SceneError(where + ": unknown field '" + name + "'");
        Field(*f, value, pc.built, where + " > field '" + name + "'");
      }
    }
    for (auto& ch : o.children) Fields(*ch);
  }

 private:
  // Needed only to load clips while writing.
  World& world_;
  SceneLoader::Plan& plan_;
};

// Checks the structure and the class names, leaving field values to Checker. A node enters byId as
// soon as its id is known, before its children, so a child that repeats its parent's id is caught.
std::unique_ptr<PlanObject> ParseObject(const json& j, const std::string& label, const std::string& parentWhere,
                                        std::map<std::string, PlanObject*>& byId, int depth) {
  // Roots start at depth 0, so 65 levels pass and the next one throws. The limit also bounds the
  // later recursive walks over the plan.
  if (depth > 64) throw SceneError(label + ": objects are nested too deeply at '" + parentWhere + "'");
  if (!j.is_object()) throw SceneError(label + ": an object under '" + parentWhere + "' must be a JSON object");
  auto o = std::make_unique<PlanObject>();
  if (j.contains("name") && !j["name"].is_string()) throw SceneError(label + ": object under '" + parentWhere + "': \"name\" must be text");
  // Name and id are read ahead of the key loop because that loop visits keys in sorted order and
  // reaches "children" early, and children need this object's place for their messages.
  o->name = j.value("name", std::string("Object"));
  if (j.contains("id")) {
    if (!j["id"].is_string() || j["id"].get<std::string>().empty())
      throw SceneError(label + ": object '" + o->name + "': \"id\" must be non-empty text");
    o->id = j["id"].get<std::string>();
  }
  // An id replaces the path. Under a parent with id "hud", a child "Icon" without an id is
  // "hud/Icon", and one with id "gold" is just "gold".
  o->where = o->id.empty() ? (parentWhere.empty() ? o->name : parentWhere + "/" + o->name) : o->id;
  std::string where = label + ": object '" + o->where + "'";
  if (!o->id.empty()) {
    if (byId.count(o->id)) throw SceneError(where + ": the id is used twice");
    byId[o->id] = o.get();
  }
  for (auto& [k, v] : j.items()) {
    if (k == "id" || k == "name" || k == "comment") continue;
    if (k == "tag") {
      if (!v.is_string()) throw SceneError(where + ": \"tag\" must be text");
      o->tag = v.get<std::string>();
    } else if (k == "active") {
      if (!v.is_boolean()) throw SceneError(where + ": \"active\" must be true or false");
      o->active = v.get<bool>();
    } else if (k == "position") {
      o->position = Vector(v, where + ": \"position\"", {0, 0, 0});
    } else if (k == "rotation") {
      o->rotation = Vector(v, where + ": \"rotation\"", {0, 0, 0});
    } else if (k == "scale") {
      o->scale = Vector(v, where + ": \"scale\"", {1, 1, 1});
    } else if (k == "components") {
      if (!v.is_array()) throw SceneError(where + ": \"components\" must be a list");
      for (auto& cj : v) {
        if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
          throw SceneError(where + ": each component needs a \"class\" name");
        for (auto& [ck, _] : cj.items())
          if (ck != "class" && ck != "enabled" && ck != "fields" && ck != "comment")
            throw SceneError(where + " > component " + cj["class"].get<std::string>() + ": unknown key '" + ck + "'");
        PlanComponent pc;
        std::string cls = cj["class"].get<std::string>();
        pc.info = Registry::Get().Find(cls);
        if (!pc.info) throw SceneError(where + ": unknown class '" + cls + "'");
        // A class can be registered without a create function; it then serves as a type for
        // lookups but cannot be instantiated.
        if (!pc.info->create) throw SceneError(where + ": class '" + cls + "' cannot be placed in a scene");
        if (cj.contains("enabled")) {
          if (!cj["enabled"].is_boolean()) throw SceneError(where + " > component " + cls + ": \"enabled\" must be true or false");
          pc.enabled = cj["enabled"].get<bool>();
        }
        // Whether "fields" is an object is checked later, in Fields. A missing key becomes an
        // empty object and passes there.
        pc.fields = cj.contains("fields") ? cj["fields"] : json::object();
        o->components.push_back(std::move(pc));
      }
    } else if (k == "children") {
      if (!v.is_array()) throw SceneError(where + ": \"children\" must be a list");
      for (auto& cj : v) o->children.push_back(ParseObject(cj, label, o->where, byId, depth + 1));
    } else {
      throw SceneError(where + ": unknown key '" + k + "'");
    }
  }
  return o;
}

// Builds the subtree without writing any component field, and records each new object and
// component in its plan node. Those pointers are raw; the returned shared_ptr keeps the tree
// alive.
std::shared_ptr<Object> BuildObject(World& world, PlanObject& p) {
  auto o = Object::NewForBuild(world, p.name);
  o->tag = p.tag;
  o->localPosition = p.position;
  o->localRotation = p.rotation;
  o->localScale = p.scale;
  o->BuildSetActiveSelf(p.active);
  p.built = o.get();
  for (auto& pc : p.components) {
    auto c = pc.info->create();
    if (!pc.enabled) c->SetEnabled(false);
    pc.built = c.get();
    o->BuildAttach(c, pc.info);
  }
  for (auto& ch : p.children) o->BuildAddChild(BuildObject(world, *ch));
  return o;
}
}  // namespace

bool SceneLoader::PrepareFile(const std::string& sceneName) {
  std::string label = world_.sceneFolder() + "/" + sceneName + ".json";
  // The name is checked before the file is touched, because it becomes part of the path that is
  // read.
  if (!IsSafeResourcePath(sceneName)) {
    error_ = OneLine(label + ": not a valid scene name");
    return false;
  }
  FileRead file = ReadRegularFile(label, kMaxSceneBytes);
  if (!file.ok) {
    error_ = OneLine(label + ": the scene file " + file.error);
    return false;
  }
  return PrepareText(file.bytes, label);
}

bool SceneLoader::PrepareText(const std::string& text, const std::string& label) {
  // The old plan goes first, so after a failure here Build has nothing to work on. The new plan
  // stays local until all checks pass.
  plan_.reset();
  error_.clear();
  auto plan = std::make_unique<Plan>();
  plan->label = label;
  try {
    std::string syntax;
    std::optional<json> read = ReadJson(text, label, syntax);
    if (!read) throw SceneError(syntax);
    const json& doc = *read;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      throw SceneError(label + ": a scene is an object with an \"objects\" list");
    for (auto& [k, _] : doc.items())
      if (k != "objects" && k != "comment") throw SceneError(label + ": unknown key '" + k + "'");
    for (auto& oj : doc["objects"]) plan->roots.push_back(ParseObject(oj, label, "", plan->byId, 0));
    // Checking waits until every root is parsed, so a field in the first object may refer to an id
    // defined in the last.
    Checker check(world_, *plan);
    for (auto& r : plan->roots) check.Fields(*r);
  } catch (const SceneError& e) {
    error_ = OneLine(e.message);
    return false;
  } catch (const std::exception& e) {
    // SceneError does not derive from std::exception, hence the two handlers; this one takes what
    // the JSON and standard libraries throw and adds the label, which SceneError messages already
    // carry.
    error_ = OneLine(label + ": " + e.what());
    return false;
  }
  plan_ = std::move(plan);
  return true;
}

// Returns the new roots in scene order, or an empty list when no plan is ready. Fields are written
// only after all trees exist, since a reference may lead into any of them.
std::vector<Object*> SceneLoader::Build() {
  std::vector<Object*> out;
  if (!plan_) return out;
  // Holds the roots until the function returns, so their memory lasts even if a handler destroys
  // one during activation.
  std::vector<std::shared_ptr<Object>> built;
  for (auto& r : plan_->roots) built.push_back(BuildObject(world_, *r));
  // Every value was checked in the first pass, so this pass cannot fail.
  Checker write(world_, *plan_);
  try {
    for (auto& r : plan_->roots) write.Fields(*r);
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene build: ") + e.what());
  } catch (const SceneError& e) {
    Log::Error("Scene build: " + OneLine(e.message));
  }
  // The whole scene joins the world before any object is created, so that creation handlers
  // can find every object of the scene.
  for (auto& o : built) {
    o->BuildJoin(nullptr);
    out.push_back(o.get());
  }
  // Activating one root may run code that destroys another, so each is tested just before its
  // turn.
  for (auto& o : built)
    if (!o->destroyed()) o->BuildActivate();
  // One prepare serves one build; calling again returns an empty list.
  plan_.reset();
  return out;
}

// Adds the scene to what the world already holds and removes nothing. The error text is written
// only on failure, and error may be null; the log gets the message either way.
bool LoadSceneText(World& world, const std::string& text, const std::string& label, std::string* error) {
  SceneLoader loader(world);
  if (!loader.PrepareText(text, label)) {
    if (error) *error = loader.error();
    Log::Error(loader.error());
    return false;
  }
  loader.Build();
  return true;
}

}  // namespace eng
