#include "dressup/dressup_panel.h"

#include <algorithm>

#include "core/content_tables.h"
#include "dressup/base_item.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "screens/grown_up_gate.h"
#include "screens/managers.h"

using screens::Cue;

namespace {
eng::ui::TextureWidget* TextureOf(eng::Object* o) { return o ? o->FindComponent<eng::ui::TextureWidget>() : nullptr; }

// Shows the picture at `path` on `o`'s texture widget at its own pixel size; a missing picture
// leaves the widget empty. Objects without a widget are skipped.
eng::ui::TextureWidget* ShowPicture(eng::Object* o, const std::string& path) {
  auto* widget = TextureOf(o);
  if (!widget) return nullptr;
  widget->SetTexture(o->world().resources.LoadTexture(path));
  widget->FitToPicture();
  return widget;
}

void SetChildActive(eng::Object* o, size_t index, bool active) {
  if (o && index < o->childCount()) o->ChildAt(index)->SetActivation(active);
}

}  // namespace

DressupPanel::DressupPanel() : pending(content::kWardrobeKindCount, 0), layers(content::kWardrobeLayerCount) {}

void DressupPanel::BeforeFirstFrame() {
  gridCategorySelected = content::kGridOpensOn;
  auto* game = screens::Game();
  if (!game) return;
  if (const content::Girl* who = content::FindGirl(game->selectedCharacter)) {
    ShowPicture(character.get(), who->dressup);
    if (character && character->childCount() > 0) ShowPicture(character->ChildAt(0), who->blink);
    // her own everyday clothes, under any dress (child 1)
    if (character && character->childCount() > 1) ShowPicture(character->ChildAt(1), who->everyday);
    ownHairStyle = hairStyle = who->hairStyle;
    ownHairColour = hairColour = who->hairColour;
    ShowHair();
    // A look from the album opens as it was kept, to be changed further.
    if (auto& reopen = LookToReopen(world()); reopen && reopen->girl == who->key) PutOn(*reopen);
  }
  LookToReopen(world()).reset();
  game->PlayRandomVoices();
}

// ---- Category buttons ---------------------------------------------------------------------------
void DressupPanel::PressCategory(const content::WardrobeKind& kind) {
  char& waiting = pending[size_t(kind.category - 1)];
  if (waiting) return;  // that category's refill is on its way: ignore the press entirely
  waiting = 1;
  gridCategorySelected = kind.category;
  PlayGridTween(false);
  CallLater(kind.refill, GRID_APPEARANCE_DELAY);
  Cue(&SoundManager::PlayClickSoundSound);
}

void DressupPanel::PlayGridTween(bool forward) {
  if (!grid) return;
  if (auto* tween = grid->object()->FindComponent<eng::ui::PositionTween>()) forward ? tween->RunForward() : tween->RunBackward();
}

// ---- Refills ----------------------------------------------------------------------------------
// Each refill uses its own list, whatever category was pressed since. A cell with no item of the
// list is hidden (the seven necklaces leave the eighth cell empty, not showing what it showed
// before), and shown again by a longer list; items past the last cell are not shown (the grid is
// made with a cell for each item of the longest list, but a refill never writes past the cells
// there are). The cells are taken
// in the grid's order, hidden ones too, so that they keep their places.
void DressupPanel::Refill(const content::WardrobeKind& kind) {
  auto* game = screens::Game();
  if (!game) return;
  const std::vector<WardrobeItem>& list = game->List(kind.category);
  const std::string gridFolder = GridFolder(kind);
  if (grid) {
    std::vector<eng::Object*> cells;
    for (auto& child : grid->object()->children()) cells.push_back(child.get());
    for (size_t i = 0; i < cells.size(); ++i) {
      const bool hasItem = i < list.size();
      if (hasItem) ShowPicture(cells[i], gridFolder + list[i].getGridImageName());
      if (cells[i]->activeFlag() != hasItem) cells[i]->SetActivation(hasItem);
    }
  }
  MarkWorn(kind.category);
  PlayGridTween(true);
  pending[size_t(kind.category - 1)] = 0;
  Cue(&SoundManager::PlayGridItemSound);
}

// ---- Choosing an item -------------------------------------------------------------------------
void DressupPanel::Wear(eng::Object* layer, const std::string& path, bool showChild) {
  if (auto* widget = ShowPicture(layer, path)) widget->SetEnabled(true);
  if (showChild) SetChildActive(layer, 0, true);
}

void DressupPanel::TakeOff(eng::Object* layer) {
  if (auto* widget = TextureOf(layer)) widget->SetEnabled(false);
  SetChildActive(layer, 0, false);
}

eng::Object* DressupPanel::Layer(int32_t place) const {
  return place >= 0 && size_t(place) < layers.size() ? layers[size_t(place)].get() : nullptr;
}

const content::WardrobeKind& DressupPanel::KindOfCategory(int32_t category) const {
  const content::WardrobeKind* kind = content::FindKind(category);
  return kind ? *kind : *content::FindKind(content::kGridOpensOn);
}

// The layer that shows a category's item on her: an item kind's first (the first earring for
// both ears), the hair's over her face.
eng::Object* DressupPanel::LayerOf(int32_t category) const {
  const content::WardrobeKind& kind = KindOfCategory(category);
  return Layer(&kind == &Hair::Kind() ? kind.secondLayer : kind.layer);
}

void DressupPanel::WearItem(const content::WardrobeKind& kind, const std::string& path, bool sparkle) {
  Wear(Layer(kind.layer), path, sparkle);
  Wear(Layer(kind.secondLayer), path, false);  // both ears, same picture
  if (kind.replacesEveryday) SetChildActive(character.get(), 1, false);
}

// Whether she wears the item whose in-game picture is `name`, of `category`.
bool DressupPanel::Wears(int32_t category, const std::string& name) const {
  if (category == Hair::Kind().category)
    return name == Hair::STYLE_WORD + std::to_string(hairStyle) || name == Hair::COLOUR_WORD + std::to_string(hairColour);
  auto* widget = TextureOf(LayerOf(category));
  return widget && widget->enabled() && widget->picture() && widget->picture()->name == name;
}

bool DressupPanel::WearsAnything() const {
  if (hairStyle != ownHairStyle || hairColour != ownHairColour) return true;
  for (const content::WardrobeKind& kind : content::Wardrobe()) {
    auto* widget = &kind == &Hair::Kind() ? nullptr : TextureOf(Layer(kind.layer));
    if (widget && widget->enabled()) return true;
  }
  return false;
}

// Each cell's child "Worn" shows whether she wears the cell's item, read as `category`.
void DressupPanel::MarkWorn(int32_t category) {
  if (!grid) return;
  for (auto& child : grid->object()->children()) {
    eng::Object* mark = child->FindInSubtree(kWornMark, false);
    if (!mark || mark == child.get()) continue;
    auto* cell = TextureOf(child.get());
    const std::string name = cell && cell->picture() ? cell->picture()->name : "";
    const bool worn = name.size() > GRID_SUFFIX_LENGTH && Wears(category, name.substr(0, name.size() - GRID_SUFFIX_LENGTH));
    if (mark->activeFlag() != worn) mark->SetActivation(worn);
  }
}

// The item is found from the name of the picture the cell shows ("dress_3_grid" -> "dress_3"),
// looked up in the selected category's folder. A cell that shows nothing, or a picture whose name
// is too short to carry the "_grid" ending, is not an item: the click does nothing at all.
// The item she already wears comes off again; the way on is there while she wears anything.
void DressupPanel::OnGridButtonClicked(eng::Object* itemClicked) {
  auto* cell = TextureOf(itemClicked);
  if (!cell || !cell->picture()) return;
  const std::string& gridName = cell->picture()->name;
  if (gridName.size() < GRID_SUFFIX_LENGTH) return;

  const std::string name = gridName.substr(0, gridName.size() - GRID_SUFFIX_LENGTH);
  const content::WardrobeKind& kind = KindOfCategory(gridCategorySelected);
  if (&kind == &Hair::Kind()) {
    // Her hair never comes off: a tap on the style or colour she wears does nothing.
    if (Wears(kind.category, name) || !WearHair(name)) return;
    if (auto* game = screens::Game()) game->PlayRandomVoices();
    SetChildActive(LayerOf(kind.category), 0, true);
    MarkWorn(kind.category);
    if (rightArrow) rightArrow->SetActivation(true);
    Cue(&SoundManager::PlaySparkleSound);
    return;
  }
  if (Wears(gridCategorySelected, name)) {
    TakeOff(Layer(kind.layer));
    TakeOff(Layer(kind.secondLayer));
    if (kind.replacesEveryday) SetChildActive(character.get(), 1, true);
    MarkWorn(gridCategorySelected);
    if (rightArrow && !WearsAnything()) rightArrow->SetActivation(false);
    Cue(&SoundManager::PlayPrevBtnSound);
    eng::Log::Info("Taken off: " + name);
    return;
  }

  if (auto* game = screens::Game()) game->PlayRandomVoices();
  WearItem(kind, InGameFolder(kind) + name, true);
  MarkWorn(gridCategorySelected);
  if (rightArrow) rightArrow->SetActivation(true);
  Cue(&SoundManager::PlaySparkleSound);
}

// "hairstyle_3" or "haircolour_2": that style or colour with the other as it is; false for any
// other name, or one whose pictures are not there (and then nothing changes: she never loses her
// hair to a missing picture).
bool DressupPanel::WearHair(const std::string& name) {
  int style = hairStyle ? hairStyle : 1, colour = hairColour ? hairColour : 1;
  if (int n = Hair::NumberOf(name, Hair::STYLE_WORD))
    style = n;
  else if (int m = Hair::NumberOf(name, Hair::COLOUR_WORD))
    colour = m;
  else
    return false;
  auto& pictures = world().resources;
  if (!pictures.LoadTexture(Hair::PicturePath(style, colour, "back")) || !pictures.LoadTexture(Hair::PicturePath(style, colour, "front")))
    return false;
  hairStyle = style;
  hairColour = colour;
  ShowHair();
  return true;
}

void DressupPanel::ShowHair() {
  if (!hairStyle || !hairColour) return;
  const content::WardrobeKind& hair = Hair::Kind();
  Wear(Layer(hair.layer), Hair::PicturePath(hairStyle, hairColour, "back"), false);
  Wear(Layer(hair.secondLayer), Hair::PicturePath(hairStyle, hairColour, "front"), false);
}

// ---- The album's look ------------------------------------------------------------------------
Look DressupPanel::WornLook() const {
  Look look;
  if (auto* game = screens::Game()) look.girl = game->selectedCharacter;
  for (const content::WardrobeKind& kind : content::Wardrobe()) {
    auto* widget = &kind == &Hair::Kind() ? nullptr : TextureOf(Layer(kind.layer));
    if (widget && widget->enabled() && widget->picture()) look.items.push_back(widget->picture()->name);
  }
  if (hairStyle) look.items.push_back(Hair::STYLE_WORD + std::to_string(hairStyle));
  if (hairColour) look.items.push_back(Hair::COLOUR_WORD + std::to_string(hairColour));
  return look;
}

// Without the sparkles and the praise of a tap: she simply stands as she was kept. An item whose
// picture is missing is left off.
void DressupPanel::PutOn(const Look& look) {
  auto& pictures = world().resources;
  for (const content::WardrobeKind& kind : content::Wardrobe()) {
    if (&kind == &Hair::Kind()) continue;
    const std::string item = look.Item(kind.word);
    const std::string path = InGameFolder(kind) + item;
    if (item.empty() || !pictures.LoadTexture(path)) continue;
    WearItem(kind, path, false);
  }
  for (const char* kind : {"hairstyle", "haircolour"})
    if (std::string item = look.Item(kind); !item.empty()) WearHair(item);
  MarkWorn(gridCategorySelected);
  if (rightArrow && WearsAnything()) rightArrow->SetActivation(true);
  eng::Log::Info("Look reopened from the album: " + WornLook().Words());
}

// ---- Leaving ----------------------------------------------------------------------------------
// The game state stays Dressup: the end-of-game panel is laid over this screen.
void DressupPanel::OnNextButtonPressed() {
  if (grid) {
    eng::Object* g = grid->object();
    eng::ui::PositionTween::Begin(g, kNextGridSeconds, {g->localPosition.x, kNextGridY, 0});
  }
  if (endGamePanel) endGamePanel->SetActivation(true);
  Cue(&SoundManager::PlayNextBtnSound);
  CallLater("AdsDelayCallback", kEndVoiceDelay);
}

void DressupPanel::AdsDelayCallback() { Cue(&SoundManager::PlayVoiceEndGameSound); }

// A look reopened from the album came by no spa: back leads to the character selection then.
void DressupPanel::OnBackButtonPressed() {
  if (auto* menu = screens::Menu()) {
    const auto& stack = *menu->navigationStack;
    if (std::find(stack.begin(), stack.end(), GameState::Spa) != stack.end())
      menu->PopMenuToState(GameState::Spa);
    else if (stack.size() > 1)
      menu->PopMenu();
  }
  Cue(&SoundManager::PlayPrevBtnSound);
  Cue(&SoundManager::PlayBackgroundSound);
}

void DressupPanel::OnReplayButtonClicked() { screens::PopTo(GameState::CharacterSelectionPanel); }

void DressupPanel::OnFenwyckButtonClicked() {
  if (!fenwyckBundleID.empty()) GrownUpGate::Ask(world(), kStorePrefix + fenwyckBundleID);
}
