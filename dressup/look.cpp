#include "dressup/look.h"

#include <algorithm>

#include "core/content_tables.h"
#include "dressup/dressup_panel.h"
#include "dressup/base_item.h"
#include "platform/runtime/object.h"
#include "platform/ui/widgets.h"
#include "platform/runtime/world.h"

namespace {
// The layer and picture folder of each kind a look may hold but the hair (which has its own);
// their words are the wardrobe's.
struct KindPlace {
  int32_t category;
  const char* layer;
  const char* folder;
  std::string word() const {
    const content::WardrobeKind* k = content::FindKind(category);
    return k ? k->word : "";
  }
};
const KindPlace kKinds[] = {
    {DressupPanel::DRESS, "DressLayer", Dress::IN_GAME_IMAGE_FOLDER},
    {DressupPanel::CROWN, "CrownLayer", Crown::IN_GAME_IMAGE_FOLDER},
    {DressupPanel::EARING, "EarringLayer", Earing::IN_GAME_IMAGE_FOLDER},
    {DressupPanel::NECKLACE, "NecklaceLayer", Necklace::IN_GAME_IMAGE_FOLDER},
    {DressupPanel::SHOES, "ShoesLayer", Shoes::IN_GAME_IMAGE_FOLDER},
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
  if (!look.OfAGirl()) return std::nullopt;
  // Items of kinds this game does not have are passed over; one of each kind is worn.
  std::vector<std::string> kinds;
  for (size_t i = 1; i < kept.words.size(); ++i) {
    const std::string kind = KindOf(kept.words[i]);
    const bool known = kind + "_" == HAIR_STYLE_WORD || kind + "_" == HAIR_COLOUR_WORD ||
                       std::any_of(std::begin(kKinds), std::end(kKinds), [&](const KindPlace& k) { return kind == k.word(); });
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

bool Look::OfAGirl() const { return content::FindGirl(girl) != nullptr; }

void DressGirl(eng::Object& girl, const Look& look) {
  const content::Girl* who = content::FindGirl(look.girl);
  if (!who) return;
  Show(&girl, who->dressup);
  Show(girl.FindInSubtree("Blink", false), who->blink);
  if (auto* blink = girl.FindInSubtree("Blink", false)) blink->SetActivation(false);  // her eyes open
  eng::Object* everyday = girl.FindInSubtree("BaseOutfit", false);
  Show(everyday, who->everyday);
  if (everyday) everyday->SetActivation(look.Item(kKinds[0].word()).empty());
  for (const KindPlace& k : kKinds) {
    const std::string item = look.Item(k.word());
    Show(girl.FindInSubtree(k.layer, false), item.empty() ? "" : k.folder + item);
  }
  const std::string earring = look.Item(kKinds[2].word());
  Show(girl.FindInSubtree("EarringLayer2", false), earring.empty() ? "" : Earing::IN_GAME_IMAGE_FOLDER + earring);
  // Her own hair unless the look has another style or colour.
  auto number = [&](const char* word, int fallback) {
    const std::string kind = std::string(word).substr(0, std::string(word).size() - 1);
    const std::string item = look.Item(kind);
    const int v = item.empty() ? 0 : NumberAfter(item, kind);
    return v ? v : fallback;
  };
  const int style = number(HAIR_STYLE_WORD, who->hairStyle), colour = number(HAIR_COLOUR_WORD, who->hairColour);
  Show(girl.FindInSubtree("HairBackLayer", false), HairPicturePath(style, colour, "back"));
  Show(girl.FindInSubtree("HairFrontLayer", false), HairPicturePath(style, colour, "front"));
}

namespace {
struct Reopening {
  std::optional<Look> look;
};
}  // namespace

std::optional<Look>& LookToReopen(eng::World& world) { return world.Service<Reopening>().look; }
