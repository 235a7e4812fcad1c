/*
 * Turns scene JSON into live objects in two passes over one plan. Prepare reads the text, lets
 * ParseObject build a tree of PlanObjects, then runs a Checker over it while no component exists
 * yet, so that field values are only examined. The plan is stored once all of that has succeeded.
 * Build creates the objects, runs the same Checker again, now with components to write to, and
 * then joins the roots to the world and activates them. A fault found on the way travels as a
 * SceneError up to Prepare, which turns it into the one-line error_.
 */
#include "platform/runtime/scene_loader.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "platform/contract/log.h"
#include "platform/runtime/json_reader.h"
#include "platform/runtime/object.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/text_escape.h"
#include "platform/runtime/world.h"
#include "platform/services/audio.h"
#include "platform/services/file_read.h"
#include "platform/services/resources.h"

namespace eng {

namespace {
// Holds the whole message: names may contain a NUL, which what() would cut.
struct SceneError {
  explicit SceneError(std::string m) : message(std::move(m)) {}
  std::string message;
};

// Where a value sits in the file, for messages: its pieces are put together only when something
// is wrong there, so that checking a good file makes no text at all.
struct Where {
  // Keeps views and a pointer to the enclosing Where, not copies, so whatever is passed in must
  // outlive this one. A temporary built inside a call's arguments lasts until that call returns,
  // which is long enough here.
  Where(const Where* above, std::string_view x, std::string_view y = {}, std::string_view z = {})
      : up(above), a(x), b(y), c(z) {}
  Where(const Where* list, long element) : up(list), index(element) {}
  const Where* up;
  std::string_view a, b, c;
  long index = -1;  // an element of a list: "[i]"
  // Recurses to the outermost Where first, so the text reads from the file inwards, for example:
  // label: object 'play' > component Button > field 'whenTapped'[0] target.
  std::string Text() const {
    std::string out = up ? up->Text() : std::string();
    out.append(a).append(b).append(c);
    if (index >= 0) out += "[" + std::to_string(index) + "]";
    return out;
  }
};

// `why` is glued on directly after the place, so each caller supplies its own leading space, colon
// or closing quote.
[[noreturn]] void Fail(const Where& w, const std::string& why) { throw SceneError(w.Text() + why); }

// `fields` points into the plan's JSON document. `built` stays null through the check pass and is
// set by BuildObject; that null is what makes Checker::Field examine a value without writing it.
struct PlanComponent {
  const ClassInfo* info = nullptr;
  bool enabled = true;
  const JsonValue* fields = nullptr;  // none: no fields given
  Component* built = nullptr;
};

// Held by unique_ptr because byId keeps both the address of the object and a view of its `id`;
// moving the struct itself would break both.
struct PlanObject {
  std::string id, name, tag, where;
  bool active = true;
  Vec3 position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1};
  std::vector<PlanComponent> components;
  std::vector<std::unique_ptr<PlanObject>> children;
  Object* built = nullptr;
};

std::string Describe(const JsonValue& v) {
  std::string s = v.Text(60);
  // 61 bytes or more become the first 57 plus three dots, 60 in all. The cut may split a UTF-8
  // character; OneLine later shows the stray bytes as escapes.
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

float Number(const JsonValue& v, const Where& what) {
  if (!v.isNumber()) Fail(what, " must be a number, not " + Describe(v));
  double d = v.number();
  // NaN compares false with everything, so the magnitude test alone would let it through. The
  // limit also keeps the cast to float within range.
  if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(what, " is out of range: " + Describe(v));
  return static_cast<float>(d);
}

Vec3 Vector(const JsonValue& v, const Where& what, Vec3 fallbackZ) {
  if (v.isNumber()) {
    float f = Number(v, what);
    // A lone number fills z only when the fallback z is 1, as it is for scale: scale 2 gives {2,
    // 2, 2}, while position 5 gives {5, 5, 0}.
    return {f, f, fallbackZ.z == 1 ? f : fallbackZ.z};
  }
  if (!v.isArray() || v.size() < 2 || v.size() > 3) Fail(what, " must be [x, y] or [x, y, z], not " + Describe(v));
  // With two elements z comes from the fallback: scale [2, 3] gives {2, 3, 1}, position [2, 3]
  // gives {2, 3, 0}.
  Vec3 out{Number(v[0], what), Number(v[1], what), fallbackZ.z};
  if (v.size() == 3) out.z = Number(v[2], what);
  return out;
}

// Text is scaled from 0..255 to 0..1, so "#ff8000" becomes {1, 0.502, 0, 1}. List elements are
// taken as they are, without clamping to 0..1. A missing alpha means 1 in both forms, and text of
// any other length or without '#' drops to the last Fail.
Color ParseColor(const JsonValue& v, const Where& what) {
  if (v.isString()) {
    std::string_view s = v.text();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Reads the two digits at s[i] and s[i + 1], most significant first: "80" gives 8 * 16 + 0 =
      // 128. The size check outside keeps the index within the text.
      auto hex = [&](size_t i) {
        unsigned x = 0;
        for (size_t k = i; k < i + 2; ++k) {
          char ch = s[k];
          x *= 16;
          if (ch >= '0' && ch <= '9') x += unsigned(ch - '0');
          else if (ch >= 'a' && ch <= 'f') x += unsigned(ch - 'a' + 10);
          else if (ch >= 'A' && ch <= 'F') x += unsigned(ch - 'A' + 10);
          else Fail(what, " is not a colour: " + Describe(v));
        }
        return float(x) / 255.0f;
      };
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
  } else if (v.isArray() && (v.size() == 3 || v.size() == 4)) {
    return {Number(v[0], what), Number(v[1], what), Number(v[2], what), v.size() == 4 ? Number(v[3], what) : 1.0f};
  }
  Fail(what, " must be [r, g, b(, a)] or \"#rrggbb(aa)\", not " + Describe(v));
}

// A whole number that fits 32 bits; one above 2^63 is unsigned in the document and must not
// wrap around into range.
int32_t Int32(const JsonValue& v, const Where& what) {
  // Both callers have tested isInteger before coming here. 3000000000 fails whichever way the
  // document stores it, and -2147483648 is the lowest value that passes.
  bool fits = v.isUnsigned() ? v.unsignedInteger() <= uint64_t(std::numeric_limits<int32_t>::max())
                             : v.integer() >= std::numeric_limits<int32_t>::min() &&
                                   v.integer() <= std::numeric_limits<int32_t>::max();
  if (!fits) Fail(what, " is out of range: " + Describe(v));
  return static_cast<int32_t>(v.integer());
}

// Returns a view into the document's own text, without the '@': "@menu" gives "menu". A lone "@"
// is refused by the size test, so the id is not empty.
std::string_view RefId(const JsonValue& v, const Where& what) {
  std::string_view s = v.text();
  if (!v.isString() || s.size() < 2 || s[0] != '@') Fail(what, " must be a reference \"@id\", not " + Describe(v));
  return s.substr(1);
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }
}  // namespace

struct SceneLoader::Plan {
  std::string label;
  // Must live until Build is done, because each PlanComponent's `fields` points into this
  // document.
  std::unique_ptr<JsonDocument> doc;
  std::vector<std::unique_ptr<PlanObject>> roots;
  std::unordered_map<std::string_view, PlanObject*> byId;  // views of the objects' own ids
};

SceneLoader::SceneLoader(World& world) : world_(world) {}
// Defined here, where Plan is a complete type: the header only declares it, and unique_ptr needs
// the full definition to delete it.
SceneLoader::~SceneLoader() = default;

namespace {
// One walk serves both passes, so checking and writing cannot drift apart. It needs the finished
// byId, and in the write pass also the `built` pointers set by BuildObject.
class Checker {
 public:
  Checker(World& world, SceneLoader::Plan& plan) : world_(world), plan_(plan) {}

  // Looks only among the ids of this plan, so a reference cannot reach an object that was in the
  // world before.
  PlanObject& Target(std::string_view id, const Where& what) {
    auto it = plan_.byId.find(id);
    if (it == plan_.byId.end()) Fail(what, ": no object with id " + Quoted(id));
    return *it->second;
  }

  Object* ObjectRefValue(const JsonValue& v, const Where& what) {
    if (v.isNull()) return nullptr;
    // In the check pass `built` is still null, so a null result there does not mean that the
    // reference is wrong; a wrong one throws.
    return Target(RefId(v, what), what).built;
  }

  Component* ComponentRefValue(const JsonValue& v, std::type_index type, const Where& what) {
    if (v.isNull()) return nullptr;
    std::string_view id = RefId(v, what);
    PlanObject& o = Target(id, what);
    const ClassInfo* want = Registry::Get().Find(type);
    if (!want) Fail(what, ": the field's class is not registered");
    // Components are tried in the file's order and the first match wins. If an object has two
    // matching components, "@id" cannot refer to the second.
    for (auto& pc : o.components)
      if (pc.info->IsA(*want)) return pc.built;
    Fail(what, ": object " + Quoted(id) + " has no " + want->name);
  }

  // `out` is null in the check pass. Target, method and argument are resolved all the same, so
  // that every fault shows before anything is built.
  void BindingValue(const JsonValue& v, Binding* out, const Where& what) {
    if (!v.isObject()) Fail(what, " must be a binding {\"target\", \"method\"}, not " + Describe(v));
    const JsonValue *target = nullptr, *method = nullptr, *argument = nullptr, *component = nullptr;
    for (const JsonValue& m : v) {
      std::string_view k = m.key();
      if (k == "target") target = &m;
      else if (k == "method") method = &m;
      else if (k == "arg") argument = &m;
      else if (k == "component") component = &m;
      else if (k != "comment") Fail(what, ": unknown binding key " + Quoted(k));
    }
    if (!target || !method || !method->isString()) Fail(what, ": a binding needs \"target\" and a \"method\" name");
    Where targetWhere{&what, " target"};
    std::string_view id = RefId(*target, targetWhere);
    PlanObject& o = Target(id, targetWhere);
    std::string_view name = method->text();
    std::string_view only = component && component->isString() ? component->text() : std::string_view();
    PlanComponent* chosen = nullptr;
    const MethodInfo* m = nullptr;
    for (auto& pc : o.components) {
      // A given class name must equal the component's registered name; a derived class does not
      // count. Without a name, the first component that has the method is taken.
      if (!only.empty() && pc.info->name != only) continue;
      if ((m = pc.info->FindMethod(name))) {
        chosen = &pc;
        break;
      }
    }
    if (!chosen) Fail(what, ": object " + Quoted(id) + " has no method " + Quoted(name));
    Object* arg = nullptr;
    // Giving "arg" to a method that takes no object is a fault, even when its value is null.
    // Leaving it out is accepted for either kind of method and stores a null argument.
    if (argument) {
      if (!m->takesObject) Fail(what, ": method " + Quoted(name) + " takes no argument");
      arg = ObjectRefValue(*argument, Where{&what, " arg"});
    }
    if (out) {
      out->target = chosen->built;
      out->method = name;
      out->argument = arg;
    }
  }

  // Checks (and, when building, writes) one field value.
  void Field(const FieldInfo& f, const JsonValue& v, Component* c, const Where& what) {
    // Without a component there is no address, and each write below is skipped while its check
    // still runs.
    void* a = c ? f.address(*c) : nullptr;
    // The list is resized before any element address is taken, since resizing may move the
    // elements. An empty list in the file therefore empties the field, and each element's messages
    // carry its index.
    auto listOf = [&](auto each) {
      if (!v.isArray()) Fail(what, " must be a list, not " + Describe(v));
      if (a) f.listResize(a, v.size());
      for (size_t i = 0; i < v.size(); ++i) each(v[i], a ? f.listAt(a, i) : nullptr, Where{&what, long(i)});
    };
    switch (f.kind) {
      case FieldKind::Bool:
        if (!v.isBool()) Fail(what, " must be true or false, not " + Describe(v));
        if (a) *static_cast<bool*>(a) = v.boolean();
        break;
      case FieldKind::Int: {
        if (!v.isInteger()) Fail(what, " must be a whole number, not " + Describe(v));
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
        if (!v.isString() && !v.isNull()) Fail(what, " must be text, not " + Describe(v));
        if (a) *static_cast<std::string*>(a) = v.text();
        break;
      case FieldKind::Vec2: {
        if (!v.isArray() || v.size() != 2) Fail(what, " must be [x, y], not " + Describe(v));
        Vec2 x{Number(v[0], what), Number(v[1], what)};
        if (a) *static_cast<Vec2*>(a) = x;
        break;
      }
      case FieldKind::Vec3: {
        // The zero fallback means that a lone number sets x and y but not z: 3 gives {3, 3, 0}.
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
        // A number needs no registered enumeration and is not compared with its names; it only has
        // to fit 32 bits. Text must be a name that Parse accepts.
        if (v.isInteger()) {
          x = Int32(v, what);
        } else if (!v.isString() || !e || !e->Parse(v.text(), x)) {
          Fail(what, " is not a value of " + (e ? e->name : std::string("its enumeration")) + ": " + Describe(v));
        }
        // Written through an int32_t pointer, so an enumeration used as a field must be 32 bits
        // wide.
        if (a) *static_cast<int32_t*>(a) = x;
        break;
      }
      case FieldKind::Clip: {
        if (v.isNull()) {
          if (a) static_cast<std::shared_ptr<SoundClip>*>(a)->reset();
          break;
        }
        // The check pass tests the path and stops there; the clip itself is loaded only in the
        // write pass.
        if (!v.isString() || !IsSafeResourcePath(std::string(v.text())))
          Fail(what, " must be a clip's resource path, not " + Describe(v));
        // A missing clip file is not a fault of the scene: the field stays empty and the cue is silent.
        if (a) *static_cast<std::shared_ptr<SoundClip>*>(a) = world_.resources.LoadClip(std::string(v.text()));
        break;
      }
      case FieldKind::StringList:
        listOf([&](const JsonValue& e, void* ea, const Where& w) {
          if (!e.isString()) Fail(w, " must be text, not " + Describe(e));
          if (ea) *static_cast<std::string*>(ea) = e.text();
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
        listOf([&](const JsonValue& e, void* ea, const Where& w) {
          Object* o = ObjectRefValue(e, w);
          if (ea) static_cast<RefBase<Object>*>(ea)->set(o);
        });
        break;
      case FieldKind::ComponentRefList:
        listOf([&](const JsonValue& e, void* ea, const Where& w) {
          Component* x = ComponentRefValue(e, f.valueType, w);
          if (ea) static_cast<RefBase<Component>*>(ea)->set(x);
        });
        break;
      case FieldKind::Binding:
        // A null address stays null through the cast, which tells BindingValue to check without
        // writing.
        BindingValue(v, static_cast<Binding*>(a), what);
        break;
      case FieldKind::BindingList:
        listOf([&](const JsonValue& e, void* ea, const Where& w) { BindingValue(e, static_cast<Binding*>(ea), w); });
        break;
    }
  }

  void Fields(PlanObject& o) {
    for (auto& pc : o.components) {
      // With no "fields" key the component keeps the values it was created with; the same goes for
      // each field the file does not mention.
      if (!pc.fields) continue;
      // The quote opened here is closed by the next piece, "' > component ". Both places are named
      // locals because the inner one points to the outer one.
      Where object{nullptr, plan_.label, ": object '", o.where};
      Where where{&object, "' > component ", pc.info->name};
      if (!pc.fields->isObject()) Fail(where, ": \"fields\" must be an object");
      for (const JsonValue& value : *pc.fields) {
        const FieldInfo* f = pc.info->FindField(value.key());
        if (!f) Fail(where, ": unknown field " + Quoted(value.key()));
        Field(*f, value, pc.built, Where{&where, " > field '", value.key(), "'"});
      }
    }
    for (auto& ch : o.children) Fields(*ch);
  }

 private:
  World& world_;
  SceneLoader::Plan& plan_;
};

// Records the shape of one object and its subtree and registers the ids. Field values are left for
// Checker, since a reference may name an object that comes later in the file.
std::unique_ptr<PlanObject> ParseObject(const JsonValue& j, const std::string& label, const std::string& parentWhere,
                                        std::unordered_map<std::string_view, PlanObject*>& byId, int depth) {
  // Roots have depth 0, so 65 levels pass. The limit also bounds the recursion of Fields and
  // BuildObject, which walk the same tree.
  if (depth > 64) throw SceneError(label + ": objects are nested too deeply at '" + parentWhere + "'");
  if (!j.isObject()) throw SceneError(label + ": an object under '" + parentWhere + "' must be a JSON object");
  auto o = std::make_unique<PlanObject>();
  // Name and id are fetched ahead of the key loop, so that messages can name the object whatever
  // the order of its keys.
  const JsonValue* name = j.Find("name");
  if (name && !name->isString()) throw SceneError(label + ": object under '" + parentWhere + "': \"name\" must be text");
  o->name = name ? std::string(name->text()) : std::string("Object");
  if (const JsonValue* id = j.Find("id")) {
    if (!id->isString() || id->text().empty())
      throw SceneError(label + ": object '" + o->name + "': \"id\" must be non-empty text");
    o->id = id->text();
  }
  // An id stands alone; otherwise names are joined into a path. A "Label" without an id under the
  // object with id "play" becomes "play/Label", and as a root just "Label".
  o->where = o->id.empty() ? (parentWhere.empty() ? o->name : parentWhere + "/" + o->name) : o->id;
  Where where{nullptr, label, ": object '", o->where};
  auto fail = [&](const std::string& why) { Fail(where, "'" + why); };
  // The key is a view of o->id, so that string must not change from here on. Handing the
  // unique_ptr to the parent's list later does not move the object.
  if (!o->id.empty() && !byId.emplace(o->id, o.get()).second) fail(": the id is used twice");
  for (const JsonValue& v : j) {
    std::string_view k = v.key();
    if (k == "id" || k == "name" || k == "comment") continue;
    if (k == "tag") {
      if (!v.isString()) fail(": \"tag\" must be text");
      o->tag = v.text();
    } else if (k == "active") {
      if (!v.isBool()) fail(": \"active\" must be true or false");
      o->active = v.boolean();
    } else if (k == "position") {
      o->position = Vector(v, Where{&where, "': \"position\""}, {0, 0, 0});
    } else if (k == "rotation") {
      o->rotation = Vector(v, Where{&where, "': \"rotation\""}, {0, 0, 0});
    } else if (k == "scale") {
      o->scale = Vector(v, Where{&where, "': \"scale\""}, {1, 1, 1});
    } else if (k == "components") {
      if (!v.isArray()) fail(": \"components\" must be a list");
      o->components.reserve(v.size());
      for (const JsonValue& cj : v) {
        const JsonValue* cls = cj.Find("class");
        if (!cls || !cls->isString()) fail(": each component needs a \"class\" name");
        PlanComponent pc;
        for (const JsonValue& m : cj) {
          std::string_view ck = m.key();
          if (ck == "fields") pc.fields = &m;
          else if (ck != "class" && ck != "enabled" && ck != "comment")
            fail(" > component " + std::string(cls->text()) + ": unknown key " + Quoted(ck));
        }
        pc.info = Registry::Get().Find(cls->text());
        if (!pc.info) fail(": unknown class " + Quoted(cls->text()));
        // Refused here so that BuildObject can call create without testing it.
        if (!pc.info->create) fail(": class " + Quoted(cls->text()) + " cannot be placed in a scene");
        if (const JsonValue* enabled = cj.Find("enabled")) {
          if (!enabled->isBool()) fail(" > component " + std::string(cls->text()) + ": \"enabled\" must be true or false");
          pc.enabled = enabled->boolean();
        }
        o->components.push_back(pc);
      }
    } else if (k == "children") {
      if (!v.isArray()) fail(": \"children\" must be a list");
      o->children.reserve(v.size());
      for (const JsonValue& cj : v) o->children.push_back(ParseObject(cj, label, o->where, byId, depth + 1));
    } else {
      fail(": unknown key " + Quoted(k));
    }
  }
  return o;
}
// Creates the subtree and notes each new object and component in the plan's `built` pointers. The
// field values are not written yet: their references may need objects that do not exist at this
// point.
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
    // Done before the component is attached to its object. An enabled one needs no call.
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
  // The name is tested before it is used to open anything, as the label built from it doubles as
  // the path to read.
  if (!IsSafeResourcePath(sceneName)) {
    error_ = OneLine(label + ": not a valid scene name");
    return false;
  }
  FileRead file = ReadRegularFile(label, kMaxSceneBytes);
  if (!file.ok) {
    error_ = OneLine(label + ": the scene file " + file.error);
    return false;
  }
  return Prepare(std::move(file.bytes), label);
}

bool SceneLoader::PrepareText(const std::string& text, const std::string& label) { return Prepare(text, label); }

// Drops any earlier plan first and fills a local one, so after a failure here plan_ is empty and
// Build creates nothing.
bool SceneLoader::Prepare(std::string text, const std::string& label) {
  plan_.reset();
  error_.clear();
  auto plan = std::make_unique<Plan>();
  plan->label = label;
  try {
    std::string syntax;
    plan->doc = ReadJson(std::move(text), label, syntax);
    if (!plan->doc) throw SceneError(syntax);
    const JsonValue& doc = plan->doc->root();
    const JsonValue* objects = doc.Find("objects");
    if (!objects || !objects->isArray()) throw SceneError(label + ": a scene is an object with an \"objects\" list");
    for (const JsonValue& m : doc)
      if (m.key() != "objects" && m.key() != "comment") throw SceneError(label + ": unknown key '" + std::string(m.key()) + "'");
    plan->roots.reserve(objects->size());
    for (const JsonValue& oj : *objects) plan->roots.push_back(ParseObject(oj, label, "", plan->byId, 0));
    // Starts only after all roots are parsed, when byId is complete, so that "@id" may point
    // forwards as well as backwards in the file.
    Checker check(world_, *plan);
    for (auto& r : plan->roots) check.Fields(*r);
  } catch (const SceneError& e) {
    // SceneError does not derive from std::exception, hence the separate handler; the other one
    // catches what the standard library throws, such as a failed allocation.
    error_ = OneLine(e.message);
    return false;
  } catch (const std::exception& e) {
    error_ = OneLine(label + ": " + e.what());
    return false;
  }
  plan_ = std::move(plan);
  return true;
}

// Uses up the plan: a second call, or one after a failed Prepare, returns an empty list.
std::vector<Object*> SceneLoader::Build() {
  std::vector<Object*> out;
  if (!plan_) return out;
  std::vector<std::shared_ptr<Object>> built;
  // All roots are built before the first value is written, so each reference finds its target's
  // `built` pointer set.
  for (auto& r : plan_->roots) built.push_back(BuildObject(world_, *r));
  // Every value was checked in the first pass, so this pass cannot fail.
  Checker write(world_, *plan_);
  try {
    for (auto& r : plan_->roots) write.Fields(*r);
  } catch (const std::exception& e) {
    // If a write throws all the same, the fields not yet reached keep their created values, and
    // the scene still joins the world.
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
  // A handler run by one root's activation may destroy a later root. `built` still shares
  // ownership, so asking such a root whether it is destroyed is valid even after the world has let
  // go of it.
  for (auto& o : built)
    if (!o->destroyed()) o->BuildActivate();
  plan_.reset();
  return out;
}

// A failure is logged and also copied to `error` when that is not null; on success `error` is left
// untouched.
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
