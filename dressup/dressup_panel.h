// The dress-up screen: a button for each kind of the wardrobe (content/wardrobe.json) refills one
// grid of pictures; a cell puts its item on the girl; Next frames the result on the end-of-game
// panel. Each kind's button and refill are registered by the names its row gives them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base_menu_vellin.h"
#include "core/content_tables.h"
#include "dressup/look.h"
#include "platform/runtime/ref.h"
#include "platform/ui/layout.h"

class DressupPanel : public BaseMenuVellin {
 public:
  DressupPanel();

 private:
  int32_t gridCategorySelected = content::kGridOpensOn;  // what the grid shows, or is about to show
  std::vector<char> pending;  // by kind, in category order: a refill of that category is pending
  int32_t ownHairStyle = 0;   // the girl's own hair (0: not known)
  int32_t ownHairColour = 0;
  int32_t hairStyle = 0;   // what she wears; 0: the scene's pictures
  int32_t hairColour = 0;

 public:
  // The girl's layers, as content::WardrobeLayers() lists them, each set by the scene field the
  // table names ("dressOnCharacter"); each has a texture widget, and a kind's first layer a child 0.
  std::vector<eng::Ref<eng::Object>> layers;

 private:
  float GRID_APPEARANCE_DELAY = 0.75f;  // from a category press to the refill

 public:
  eng::Ref<eng::ui::Grid> grid;     // the cells; its object carries the position tween
  eng::Ref<eng::Object> character;  // texture widget; child 0 blinks, child 1 goes under a dress
  eng::Ref<eng::Object> rightArrow; // the way on, shown while she wears anything
  eng::Ref<eng::Object> endGamePanel;
  std::string fenwyckBundleID;      // the promoted game's store identifier; empty: no page

  static constexpr float kNextGridY = -1000.0f;
  static constexpr float kNextGridSeconds = 0.5f;
  static constexpr float kEndVoiceDelay = 0.1f;
  static constexpr const char* kStorePrefix = "market://details?id=";
  static constexpr const char* kWornMark = "Worn";  // a cell's child shown while she wears its item

  void BeforeFirstFrame() override;

  // A kind's button (its `press` method) and its refill (`refill`, called by that name later).
  void PressCategory(const content::WardrobeKind& kind);
  void Refill(const content::WardrobeKind& kind);
  void OnGridButtonClicked(eng::Object* itemClicked);
  void OnNextButtonPressed();
  void OnBackButtonPressed();
  void OnReplayButtonClicked();
  void OnFenwyckButtonClicked();
  void OnRewardedClicked() {}
  void AdsDelayCallback();

  int32_t selectedCategory() const { return gridCategorySelected; }
  float gridAppearanceDelay() const { return GRID_APPEARANCE_DELAY; }
  int32_t wornHairStyle() const { return hairStyle; }
  int32_t wornHairColour() const { return hairColour; }
  // What she wears now, for the album.
  Look WornLook() const;

 private:
  void PlayGridTween(bool forward);
  void Wear(eng::Object* layer, const std::string& path, bool showChild);
  void TakeOff(eng::Object* layer);
  eng::Object* Layer(int32_t place) const;  // none for -1
  const content::WardrobeKind& KindOfCategory(int32_t category) const;  // the grid's first kind for an unknown one
  eng::Object* LayerOf(int32_t category) const;
  // Puts the picture at `path` on the kind's layers (and takes off her everyday clothes for it).
  void WearItem(const content::WardrobeKind& kind, const std::string& path, bool sparkle);
  bool Wears(int32_t category, const std::string& name) const;
  bool WearsAnything() const;
  void MarkWorn(int32_t category);
  bool WearHair(const std::string& name);
  void ShowHair();
  void PutOn(const Look& look);
};
