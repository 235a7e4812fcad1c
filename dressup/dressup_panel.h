// The dress-up screen: four category buttons refill one grid of pictures; a cell puts its item on
// the girl; Next frames the result on the end-of-game panel.
#pragma once
#include <cstdint>
#include <string>

#include "core/base_menu_vellin.h"
#include "dressup/look.h"
#include "platform/runtime/ref.h"
#include "platform/ui/layout.h"

class DressupPanel : public BaseMenuVellin {
 public:
  static constexpr int32_t DRESS = 1;
  static constexpr int32_t CROWN = 2;
  static constexpr int32_t EARING = 3;
  static constexpr int32_t NECKLACE = 4;
  static constexpr int32_t SHOES = 5;
  static constexpr int32_t HAIR = 6;

 private:
  int32_t gridCategorySelected = CROWN;  // what the grid shows, or is about to show
  bool isDressButtonClicked = false;     // a refill of that category is pending
  bool isCrownButtonClicked = false;
  bool isEaringButtonClicked = false;
  bool isNecklaceButtonClicked = false;
  bool isShoesButtonClicked = false;
  bool isHairButtonClicked = false;
  int32_t ownHairStyle = 0;   // the girl's own hair (0: not known)
  int32_t ownHairColour = 0;
  int32_t hairStyle = 0;   // what she wears; 0: the scene's pictures
  int32_t hairColour = 0;

 public:
  // The girl's layers; each has a texture widget and (but the second earring) a child 0.
  eng::Ref<eng::Object> dressOnCharacter;
  eng::Ref<eng::Object> crownOnCharacter;
  eng::Ref<eng::Object> earingOnCharacter;
  eng::Ref<eng::Object> earingOnCharacter_2;
  eng::Ref<eng::Object> necklaceOnCharacter;
  eng::Ref<eng::Object> shoesOnCharacter;
  eng::Ref<eng::Object> hairBackOnCharacter;   // under her picture
  eng::Ref<eng::Object> hairFrontOnCharacter;  // over her face; child 0 like the other layers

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

  void OnDressButtonClicked();
  void OnCrownButtonClicked();
  void OnEaringButtonClicked();
  void OnNecklaceButtonClicked();
  void OnShoesButtonClicked();
  void OnHairButtonClicked();
  void OnPopulateDress();
  void OnPopulateCrown();
  void OnPopulateEaring();
  void OnPopulateNecklace();
  void OnPopulateShoes();
  void OnPopulateHair();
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
  void PressCategory(int32_t category, bool& pending, const char* refill);
  template <class List>
  void Refill(int32_t category, const List& list, bool& pending);
  void PlayGridTween(bool forward);
  void Wear(eng::Object* layer, const std::string& path, bool showChild);
  void TakeOff(eng::Object* layer);
  eng::Object* LayerOf(int32_t category) const;
  bool Wears(int32_t category, const std::string& name) const;
  bool WearsAnything() const;
  void MarkWorn(int32_t category);
  bool WearHair(const std::string& name);
  void ShowHair();
  void PutOn(const Look& look);
};
