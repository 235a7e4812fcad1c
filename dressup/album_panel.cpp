/*
 * Shows the kept looks page by page on a board of cards and leads from a card to the dress-up or
 * to a deletion. ReadAlbum fills looks_ from the album file, and ShowPage draws the part of it
 * that page_ selects, so whatever changes either one calls ShowPage afterwards. A pressed card is
 * turned back into a look through the same page arithmetic. Open and Close also take and release
 * the back key, which the per-frame handler renews.
 */
#include "dressup/album_panel.h"

#include <algorithm>

#include "core/play_settings.h"
#include "platform/services/album_file.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/widgets.h"
#include "platform/runtime/world.h"
#include "screens/grown_up_gate.h"
#include "screens/managers.h"

bool AlbumPanel::isOpen() const { return board && board->activeFlag(); }

// Rounds up: 7 looks on 3 cards give (7 + 2) / 3 = 3 pages. An empty album still counts as one
// page, and an empty card list is taken as one card to avoid dividing by zero.
int AlbumPanel::pageCount() const {
  const int per = std::max<int>(1, static_cast<int>(cards.size()));
  return std::max(1, (static_cast<int>(looks_.size()) + per - 1) / per);
}

void AlbumPanel::OnAlbumButtonClicked() {
  if (isOpen()) return;
  screens::Cue(&SoundManager::PlayPopupAppearedSound);
  Open();
}

void AlbumPanel::Open() {
  if (!board || isOpen()) return;
  ReadAlbum();
  page_ = 0;
  board->SetActivation(true);
  ShowPage();
  world().input.KeepBackKey(weak_from_this());
  eng::Log::Info("Album opened: " + std::to_string(looks_.size()) + " looks");
}

// Another copy of the game may have kept looks since: the file is read each time.
void AlbumPanel::ReadAlbum() {
  eng::AlbumFile& album = eng::Album(world());
  album.Reload();
  looks_.clear();
  const auto& kept = album.looks();
  // Walked backwards to put the newest first. An entry that Look::From cannot turn into a look is
  // skipped.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    if (auto look = Look::From(*it)) looks_.push_back({it->id, std::move(*look)});
  // Deleting can shorten the album under the current page: with 3 cards, going from 4 looks to 3
  // moves page_ from 1 back to 0.
  page_ = std::clamp(page_, 0, pageCount() - 1);
}

void AlbumPanel::ShowPage() {
  const size_t first = static_cast<size_t>(page_) * cards.size();
  for (size_t i = 0; i < cards.size(); ++i) {
    eng::Object* card = cards[i].get();
    if (!card) continue;
    const bool used = first + i < looks_.size();
    card->SetActivation(used);
    // Cards past the last look are only hidden, not redressed.
    if (!used) continue;
    if (eng::Object* girl = card->FindInSubtree("Girl", false)) DressGirl(*girl, looks_[first + i].look);
  }
  if (emptySign) {
    emptySign->SetActivation(looks_.empty());
    // Without photos the end screen has no camera, so the sign cannot ask for one.
    const bool photos = PlaySettings::Of(world()).Get(PlaySettings::kPhotos) != 0;
    if (eng::Object* words = emptySign->FindInSubtree("Words", false)) words->SetActivation(photos);
    if (eng::Object* words = emptySign->FindInSubtree("PhotosOffWords", false)) words->SetActivation(!photos);
  }
  if (previousPage) previousPage->SetActivation(page_ > 0);
  if (nextPage) nextPage->SetActivation(page_ + 1 < pageCount());
  if (auto* label = pageLabel ? pageLabel->FindComponent<eng::ui::Label>() : nullptr)
    label->text = pageCount() > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pageCount()) : "";
}

void AlbumPanel::Close() {
  if (board) board->SetActivation(false);
  world().input.LetBackKeyGo(weak_from_this());
  eng::Log::Info("Album closed");
}

void AlbumPanel::OnCloseButtonClicked() {
  if (!isOpen()) return;
  screens::Cue(&SoundManager::PlayPrevBtnSound);
  Close();
}

void AlbumPanel::OnPreviousPagePressed() {
  if (!isOpen() || page_ == 0) return;
  --page_;
  screens::Cue(&SoundManager::PlayPrevBtnSound);
  ShowPage();
}

void AlbumPanel::OnNextPagePressed() {
  if (!isOpen() || page_ + 1 >= pageCount()) return;
  ++page_;
  screens::Cue(&SoundManager::PlayNextBtnSound);
  ShowPage();
}

// The pointer goes into looks_, so it must not be used after the next ReadAlbum.
const AlbumPanel::Shown* AlbumPanel::LookOn(eng::Object* card) const {
  auto it = std::find_if(cards.begin(), cards.end(), [&](const eng::Ref<eng::Object>& c) { return c.get() == card; });
  // A card reference that has become empty would match a null argument, which is why null is
  // refused here.
  if (!card || it == cards.end()) return nullptr;
  const size_t index = static_cast<size_t>(page_) * cards.size() + static_cast<size_t>(it - cards.begin());
  return index < looks_.size() ? &looks_[index] : nullptr;
}

// The dress-up opens with her look, from the character selection as after a choice there (so
// that its ways back and on lead where they always do).
void AlbumPanel::OnLookPressed(eng::Object* card) {
  const Shown* shown = isOpen() ? LookOn(card) : nullptr;
  auto* game = screens::Game();
  auto* menu = screens::Menu();
  if (!shown || !game || !menu) return;
  const Look look = shown->look;
  Close();
  // The girl and her look are stored before the menu moves, so both are in place when the dress-up
  // is pushed.
  game->selectedCharacter = look.girl;
  LookToReopen(world()) = look;
  const auto& stack = *menu->navigationStack;
  if (std::find(stack.begin(), stack.end(), GameState::CharacterSelectionPanel) != stack.end())
    menu->PopMenuToState(GameState::CharacterSelectionPanel);
  else
    menu->PushMenu(GameState::CharacterSelectionPanel);
  menu->PushMenu(GameState::Dressup);
  screens::Cue(&SoundManager::PlayNextBtnSound);
  eng::Log::Info("Album: a look opened in the dress-up");
}

void AlbumPanel::OnDeletePressed(eng::Object* card) {
  eng::Object* owner = card;
  // Climbs from the pressed object to the card that holds it. Without one, owner ends as null and
  // LookOn finds nothing.
  while (owner && std::none_of(cards.begin(), cards.end(), [&](const eng::Ref<eng::Object>& c) { return c.get() == owner; }))
    owner = owner->parent();
  const Shown* shown = isOpen() ? LookOn(owner) : nullptr;
  if (!shown) return;
  eng::Ref<AlbumPanel> self(this);
  // The id is copied because an index or pointer into looks_ may no longer fit when the answer
  // comes.
  const std::string id = shown->id;
  GrownUpGate::AskThen(world(), [self, id] {
    if (auto* album = self.get()) album->Delete(id);
  });
}

void AlbumPanel::Delete(const std::string& id) {
  eng::Album(world()).Remove(id);
  eng::Log::Info("Album: a look deleted");
  ReadAlbum();
  if (isOpen()) ShowPage();
}

void AlbumPanel::EachFrame() {
  if (!isOpen()) return;
  // While the gate is over the album the key is the gate's; once it is gone, the album's again.
  if (auto* gate = world().FindFirstOf<GrownUpGate>(); gate && gate->isOpen()) return;
  world().input.KeepBackKey(weak_from_this());
  if (world().input.TakeBackKey(weak_from_this())) OnCloseButtonClicked();
}
