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
// The wardrobe's picture folders by category (the crown's for anything unknown).
const char* GridFolder(int32_t category) {
  switch (category) {
    case DressupPanel::DRESS: return Dress::GRID_IMAGE_FOLDER;
    case DressupPanel::EARING: return Earing::GRID_IMAGE_FOLDER;
    case DressupPanel::NECKLACE: return Necklace::GRID_IMAGE_FOLDER;
    case DressupPanel::SHOES: return Shoes::GRID_IMAGE_FOLDER;
    case DressupPanel::HAIR: return Hair::GRID_IMAGE_FOLDER;
    default: return Crown::GRID_IMAGE_FOLDER;
  }
}
const char* InGameFolder(int32_t category) {
  switch (category) {
    case DressupPanel::DRESS: return Dress::IN_GAME_IMAGE_FOLDER;
    case DressupPanel::EARING: return Earing::IN_GAME_IMAGE_FOLDER;
    case DressupPanel::NECKLACE: return Necklace::IN_GAME_IMAGE_FOLDER;
    case DressupPanel::SHOES: return Shoes::IN_GAME_IMAGE_FOLDER;
    case DressupPanel::HAIR: return Hair::IN_GAME_IMAGE_FOLDER;
    default: return Crown::IN_GAME_IMAGE_FOLDER;
  }
}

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

// The wardrobe lists may hold items or pointers to them.
template <class T>
const auto& AsItem(const T& x) {
  if constexpr (requires { *x; })
    return *x;
  else
    return x;
}
}  // namespace

void DressupPanel::BeforeFirstFrame() {
  gridCategorySelected = CROWN;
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
void DressupPanel::PressCategory(int32_t category, bool& pending, const char* refill) {
  if (pending) return;  // that category's refill is on its way: ignore the press entirely
  pending = true;
  gridCategorySelected = category;
  PlayGridTween(false);
  CallLater(refill, GRID_APPEARANCE_DELAY);
  Cue(&SoundManager::PlayClickSoundSound);
}

void DressupPanel::OnDressButtonClicked() { PressCategory(DRESS, isDressButtonClicked, "OnPopulateDress"); }
void DressupPanel::OnCrownButtonClicked() { PressCategory(CROWN, isCrownButtonClicked, "OnPopulateCrown"); }
void DressupPanel::OnEaringButtonClicked() { PressCategory(EARING, isEaringButtonClicked, "OnPopulateEaring"); }
void DressupPanel::OnNecklaceButtonClicked() {
  PressCategory(NECKLACE, isNecklaceButtonClicked, "OnPopulateNecklace");
}
void DressupPanel::OnShoesButtonClicked() { PressCategory(SHOES, isShoesButtonClicked, "OnPopulateShoes"); }
void DressupPanel::OnHairButtonClicked() { PressCategory(HAIR, isHairButtonClicked, "OnPopulateHair"); }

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
template <class List>
void DressupPanel::Refill(int32_t category, const List& list, bool& pending) {
  const std::string gridFolder = GridFolder(category);
  if (grid) {
    std::vector<eng::Object*> cells;
    for (auto& child : grid->object()->children()) cells.push_back(child.get());
    for (size_t i = 0; i < cells.size(); ++i) {
      const bool hasItem = i < std::size(list);
      if (hasItem) ShowPicture(cells[i], gridFolder + AsItem(list[i]).getGridImageName());
      if (cells[i]->activeFlag() != hasItem) cells[i]->SetActivation(hasItem);
    }
  }
  MarkWorn(category);
  PlayGridTween(true);
  pending = false;
  Cue(&SoundManager::PlayGridItemSound);
}

void DressupPanel::OnPopulateDress() {
  if (auto* game = screens::Game()) Refill(DRESS, game->dressList, isDressButtonClicked);
}
void DressupPanel::OnPopulateCrown() {
  if (auto* game = screens::Game()) Refill(CROWN, game->crownList, isCrownButtonClicked);
}
void DressupPanel::OnPopulateEaring() {
  if (auto* game = screens::Game()) Refill(EARING, game->earingList, isEaringButtonClicked);
}
void DressupPanel::OnPopulateNecklace() {
  if (auto* game = screens::Game()) Refill(NECKLACE, game->necklaceList, isNecklaceButtonClicked);
}
void DressupPanel::OnPopulateShoes() {
  if (auto* game = screens::Game()) Refill(SHOES, game->shoesList, isShoesButtonClicked);
}
void DressupPanel::OnPopulateHair() {
  if (auto* game = screens::Game()) Refill(HAIR, game->hairList, isHairButtonClicked);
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

// The layer that shows a category's item on her (the first earring for both ears).
eng::Object* DressupPanel::LayerOf(int32_t category) const {
  switch (category) {
    case DRESS: return dressOnCharacter.get();
    case EARING: return earingOnCharacter.get();
    case NECKLACE: return necklaceOnCharacter.get();
    case SHOES: return shoesOnCharacter.get();
    case HAIR: return hairFrontOnCharacter.get();
    default: return crownOnCharacter.get();
  }
}

// Whether she wears the item whose in-game picture is `name`, of `category`.
bool DressupPanel::Wears(int32_t category, const std::string& name) const {
  if (category == HAIR)
    return name == HAIR_STYLE_WORD + std::to_string(hairStyle) || name == HAIR_COLOUR_WORD + std::to_string(hairColour);
  auto* widget = TextureOf(LayerOf(category));
  return widget && widget->enabled() && widget->picture() && widget->picture()->name == name;
}

bool DressupPanel::WearsAnything() const {
  if (hairStyle != ownHairStyle || hairColour != ownHairColour) return true;
  for (int32_t category : {DRESS, CROWN, EARING, NECKLACE, SHOES}) {
    auto* widget = TextureOf(LayerOf(category));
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
  if (gridCategorySelected == HAIR) {
    // Her hair never comes off: a tap on the style or colour she wears does nothing.
    if (Wears(HAIR, name) || !WearHair(name)) return;
    if (auto* game = screens::Game()) game->PlayRandomVoices();
    SetChildActive(hairFrontOnCharacter.get(), 0, true);
    MarkWorn(HAIR);
    if (rightArrow) rightArrow->SetActivation(true);
    Cue(&SoundManager::PlaySparkleSound);
    return;
  }
  if (Wears(gridCategorySelected, name)) {
    TakeOff(LayerOf(gridCategorySelected));
    if (gridCategorySelected == EARING) TakeOff(earingOnCharacter_2.get());
    if (gridCategorySelected == DRESS) SetChildActive(character.get(), 1, true);
    MarkWorn(gridCategorySelected);
    if (rightArrow && !WearsAnything()) rightArrow->SetActivation(false);
    Cue(&SoundManager::PlayPrevBtnSound);
    eng::Log::Info("Taken off: " + name);
    return;
  }

  if (auto* game = screens::Game()) game->PlayRandomVoices();
  const std::string path = InGameFolder(gridCategorySelected) + name;
  switch (gridCategorySelected) {
    case DRESS:
      Wear(dressOnCharacter.get(), path, true);
      SetChildActive(character.get(), 1, false);
      break;
    case EARING:
      Wear(earingOnCharacter.get(), path, true);
      Wear(earingOnCharacter_2.get(), path, false);  // both ears, same picture
      break;
    default:
      Wear(LayerOf(gridCategorySelected), path, true);
      break;
  }
  MarkWorn(gridCategorySelected);
  if (rightArrow) rightArrow->SetActivation(true);
  Cue(&SoundManager::PlaySparkleSound);
}

// "hairstyle_3" or "haircolour_2": that style or colour with the other as it is; false for any
// other name, or one whose pictures are not there (and then nothing changes: she never loses her
// hair to a missing picture).
bool DressupPanel::WearHair(const std::string& name) {
  auto number = [&](const char* word) {
    const std::string prefix = word;
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (char ch : name.substr(prefix.size())) {
      if (ch < '0' || ch > '9') return 0;
      n = n * 10 + (ch - '0');
    }
    return n;
  };
  int style = hairStyle ? hairStyle : 1, colour = hairColour ? hairColour : 1;
  if (int n = number(HAIR_STYLE_WORD))
    style = n;
  else if (int m = number(HAIR_COLOUR_WORD))
    colour = m;
  else
    return false;
  auto& pictures = world().resources;
  if (!pictures.LoadTexture(HairPicturePath(style, colour, "back")) || !pictures.LoadTexture(HairPicturePath(style, colour, "front")))
    return false;
  hairStyle = style;
  hairColour = colour;
  ShowHair();
  return true;
}

void DressupPanel::ShowHair() {
  if (!hairStyle || !hairColour) return;
  Wear(hairBackOnCharacter.get(), HairPicturePath(hairStyle, hairColour, "back"), false);
  Wear(hairFrontOnCharacter.get(), HairPicturePath(hairStyle, hairColour, "front"), false);
}

// ---- The album's look ------------------------------------------------------------------------
Look DressupPanel::WornLook() const {
  Look look;
  if (auto* game = screens::Game()) look.girl = game->selectedCharacter;
  for (int32_t category : {DRESS, CROWN, EARING, NECKLACE, SHOES}) {
    auto* widget = TextureOf(LayerOf(category));
    if (widget && widget->enabled() && widget->picture()) look.items.push_back(widget->picture()->name);
  }
  if (hairStyle) look.items.push_back(HAIR_STYLE_WORD + std::to_string(hairStyle));
  if (hairColour) look.items.push_back(HAIR_COLOUR_WORD + std::to_string(hairColour));
  return look;
}

// Without the sparkles and the praise of a tap: she simply stands as she was kept. An item whose
// picture is missing is left off.
void DressupPanel::PutOn(const Look& look) {
  auto& pictures = world().resources;
  for (int32_t category : {DRESS, CROWN, EARING, NECKLACE, SHOES}) {
    const content::WardrobeKind* kind = content::FindKind(category);
    const std::string item = kind ? look.Item(kind->word) : "";
    const std::string path = InGameFolder(category) + item;
    if (item.empty() || !pictures.LoadTexture(path)) continue;
    Wear(LayerOf(category), path, false);
    if (category == EARING) Wear(earingOnCharacter_2.get(), path, false);
    if (category == DRESS) SetChildActive(character.get(), 1, false);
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
