/*
 * Turns a look into the album's list of words and back, and draws it on a girl object. All of this
 * rests on item names such as "dress_3" being split at their last underscore into a kind and a
 * number. Words read back are filtered first, so a look from the album has a known girl and one
 * item per kind at most. The look waiting to be reopened belongs to the world, not to a screen.
 */
#include "dressup/look.h"

#include <algorithm>

#include "core/content_tables.h"
#include "dressup/base_item.h"
#include "platform/runtime/object.h"
#include "platform/ui/widgets.h"
#include "platform/runtime/world.h"

namespace {
// Reads the one or two digits after `kind` and its underscore: with "dress", "dress_12" gives 12,
// while "dress_" and "dress_123" give 0. The prefix itself is not compared, so the caller must
// pass a kind that `item` starts with.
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
  // The girl must be the first word, since From reads her from there.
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
    // The two hair words already end in an underscore, so one is added to the kind before
    // comparing. The hair row's own word is refused below, because hair is kept only as a style
    // and a colour.
    const bool known = kind + "_" == Hair::STYLE_WORD || kind + "_" == Hair::COLOUR_WORD ||
                       std::any_of(content::Wardrobe().begin(), content::Wardrobe().end(), [&](const content::WardrobeKind& k) {
                         return &k != &Hair::Kind() && kind == k.word;
                       });
    // The first item of a kind wins: after "dress_3", a later "dress_5" is dropped.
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
  bool replaced = false;
  for (const content::WardrobeKind& kind : content::Wardrobe()) {
    if (&kind == &Hair::Kind()) continue;
    const std::string item = look.Item(kind.word);
    replaced = replaced || (kind.replacesEveryday && !item.empty());
    // Both layers get the same picture, and a negative place means there is no such layer. With no
    // item the path is empty, which switches off whatever the layer showed before.
    for (int32_t place : {kind.layer, kind.secondLayer})
      if (place >= 0)
        Show(girl.FindInSubtree(content::kWardrobeLayers[place].object, false), item.empty() ? "" : InGameFolder(kind) + item);
  }
  if (everyday) everyday->SetActivation(!replaced);
  // Her own hair unless the look has another style or colour.
  auto number = [&](const char* word, int fallback) {
    // Item expects the kind without its underscore: "hairstyle_" becomes "hairstyle".
    const std::string kind = std::string(word).substr(0, std::string(word).size() - 1);
    const std::string item = look.Item(kind);
    const int v = item.empty() ? 0 : NumberAfter(item, kind);
    return v ? v : fallback;
  };
  const int style = number(Hair::STYLE_WORD, who->hairStyle), colour = number(Hair::COLOUR_WORD, who->hairColour);
  const content::WardrobeKind& hair = Hair::Kind();
  Show(girl.FindInSubtree(content::kWardrobeLayers[hair.layer].object, false), Hair::PicturePath(style, colour, "back"));
  Show(girl.FindInSubtree(content::kWardrobeLayers[hair.secondLayer].object, false),
       Hair::PicturePath(style, colour, "front"));
}

namespace {
struct Reopening {
  std::optional<Look> look;
};
}  // namespace

// Returned by reference, so that resetting it clears the world's own copy and the look opens only
// once.
std::optional<Look>& LookToReopen(eng::World& world) { return world.Service<Reopening>().look; }
