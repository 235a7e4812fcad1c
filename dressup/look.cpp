#include "dressup/look.h"

#include <algorithm>

#include "core/constants.h"
#include "dressup/base_item.h"
#include "platform/runtime/object.h"
#include "platform/ui/widgets.h"
#include "platform/runtime/world.h"

namespace {
// The kinds a look may hold, and the layer and picture folder of each (hair has its own).
struct KindPlace {
  const char* kind;
  const char* layer;
  const char* folder;
};
constexpr KindPlace kKinds[] = {
    {"dress", "DressLayer", Dress::IN_GAME_IMAGE_FOLDER},
    {"crown", "CrownLayer", Crown::IN_GAME_IMAGE_FOLDER},
    {"earing", "EarringLayer", Earing::IN_GAME_IMAGE_FOLDER},
    {"necklace", "NecklaceLayer", Necklace::IN_GAME_IMAGE_FOLDER},
    {"shoes", "ShoesLayer", Shoes::IN_GAME_IMAGE_FOLDER},
};

int NumberAfter(const std::string& item, const std::string& kind) {
  if (item.size() <= kind.size() + 1 || item.size() > kind.size() + 3) return 0;
  int n = 0;
  for (char c : item.substr(kind.size() + 1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Shows `path` on the object's texture widget at the picture's size; a missing picture hides it.
void Show(eng::Object* o, const std::string& path) {
  auto* widget = o ? o->FindComponent<eng::ui::TextureWidget>() : nullptr;
  if (!widget) return;
  auto picture = path.empty() ? nullptr : o->world().resources.LoadTexture(path);
  widget->SetTexture(picture);
  if (picture) widget->FitToPicture();
  widget->SetEnabled(picture != nullptr);
}
}  // namespace

std::string KindOf(const std::string& item) {
  const size_t underscore = item.find_last_of('_');
  if (underscore == std::string::npos || underscore == 0) return "";
  std::string kind = item.substr(0, underscore);
  return NumberAfter(item, kind) > 0 ? kind : "";
}

eng::KeptLook Look::Kept(int64_t when) const {
  eng::KeptLook kept;
  kept.when = when;
  kept.words.push_back(girl);
  kept.words.insert(kept.words.end(), items.begin(), items.end());
  return kept;
}

std::optional<Look> Look::From(const eng::KeptLook& kept) {
  if (kept.words.empty()) return std::nullopt;
  Look look;
  look.girl = kept.words[0];
  if (look.girl != Constants::CHARACTER_1 && look.girl != Constants::CHARACTER_2 && look.girl != Constants::CHARACTER_3)
    return std::nullopt;
  // Items of kinds this game does not have are passed over; one of each kind is worn.
  std::vector<std::string> kinds;
  for (size_t i = 1; i < kept.words.size(); ++i) {
    const std::string kind = KindOf(kept.words[i]);
    const bool known = kind + "_" == HAIR_STYLE_WORD || kind + "_" == HAIR_COLOUR_WORD ||
                       std::any_of(std::begin(kKinds), std::end(kKinds), [&](const KindPlace& k) { return kind == k.kind; });
    if (!known || std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
    kinds.push_back(kind);
    look.items.push_back(kept.words[i]);
  }
  return look;
}

std::string Look::Words() const {
  std::string out = girl;
  for (const std::string& item : items) out += " " + item;
  return out;
}

std::string Look::Item(const std::string& kind) const {
  for (const std::string& item : items)
    if (KindOf(item) == kind) return item;
  return "";
}

int Look::GirlNumber() const {
  const std::string prefix = "character_";
  return girl.size() == prefix.size() + 1 && girl.compare(0, prefix.size(), prefix) == 0 && girl.back() >= '1' &&
                 girl.back() <= '9'
             ? girl.back() - '0'
             : 0;
}

void DressGirl(eng::Object& girl, const Look& look) {
  const int n = look.GirlNumber();
  if (!n) return;
  Show(&girl, look.girl + "_dressup");
  Show(girl.FindInSubtree("Blink", false), look.girl + "_blink");
  if (auto* blink = girl.FindInSubtree("Blink", false)) blink->SetActivation(false);  // her eyes open
  const std::string dress = look.Item("dress");
  eng::Object* everyday = girl.FindInSubtree("BaseOutfit", false);
  Show(everyday, std::string("dressup/base_outfit_") + std::to_string(n));
  if (everyday) everyday->SetActivation(dress.empty());
  for (const KindPlace& k : kKinds) {
    const std::string item = look.Item(k.kind);
    Show(girl.FindInSubtree(k.layer, false), item.empty() ? "" : k.folder + item);
  }
  const std::string earring = look.Item("earing");
  Show(girl.FindInSubtree("EarringLayer2", false), earring.empty() ? "" : Earing::IN_GAME_IMAGE_FOLDER + earring);
  // Her own hair (style and colour her number) unless the look has another.
  auto number = [&](const char* word, int fallback) {
    const std::string item = look.Item(std::string(word).substr(0, std::string(word).size() - 1));
    const int v = item.empty() ? 0 : NumberAfter(item, KindOf(item));
    return v ? v : fallback;
  };
  const int style = number(HAIR_STYLE_WORD, n), colour = number(HAIR_COLOUR_WORD, n);
  Show(girl.FindInSubtree("HairBackLayer", false), HairPicturePath(style, colour, "back"));
  Show(girl.FindInSubtree("HairFrontLayer", false), HairPicturePath(style, colour, "front"));
}

namespace {
struct Reopening {
  std::optional<Look> look;
};
}  // namespace

std::optional<Look>& LookToReopen(eng::World& world) { return world.Service<Reopening>().look; }
