// The dress-up screen, the end-of-game panel, the player's score and the album as scene files name them.
#include "core/content_tables.h"
#include "dressup/album_panel.h"
#include "dressup/attention_call.h"
#include "dressup/dressup_panel.h"
#include "dressup/end_game_decoration_panel.h"
#include "dressup/photo_of_the_look.h"
#include "dressup/zorvik_player.h"
#include "platform/runtime/registry.h"

// Tells the registry which fields scene files may fill in and which methods may be called by name
// for the player's score, the attention call, the dress-up panel, the end-of-game panel, the photo
// camera and the album. Most entries are fixed pairs of a name and a member, but the dress-up
// panel also gets entries generated from the wardrobe table. Its base class BaseMenuVellin must
// already be registered, which is why the core classes go first.
void RegisterDressupClasses() {
  auto& r = eng::Registry::Get();
  // The per-level maps are not exposed, so a scene can set the totals but no level's best.
  r.Add<ZorvikPlayer>("ZorvikPlayer")
      .field(SCENE_FIELD(ZorvikPlayer, score))
      .field(SCENE_FIELD(ZorvikPlayer, stars))
      .field(SCENE_FIELD(ZorvikPlayer, maxStars));

  r.Add<AttentionCall>("AttentionCall")
      .field(SCENE_FIELD(AttentionCall, idleSeconds))
      .field(SCENE_FIELD(AttentionCall, until))
      .field(SCENE_FIELD(AttentionCall, hand));

  // Each kind of the wardrobe brings its layers' fields, its button's method and its refill's.
  auto dressup = r.Add<DressupPanel, BaseMenuVellin>("DressupPanel");
  // A negative place means the kind has no such layer: with layer 3 and secondLayer -1, one field
  // is added, named by kWardrobeLayers[3] and bound to layers[3]. The lambda copies place because
  // the loop variable is gone by the time the accessor runs.
  for (const content::WardrobeKind& kind : content::Wardrobe())
    for (int32_t place : {kind.layer, kind.secondLayer})
      if (place >= 0)
        dressup.fieldAt<eng::Ref<eng::Object>>(content::kWardrobeLayers[place].field,
                                               [place](DressupPanel& p) -> eng::Ref<eng::Object>& { return p.layers[size_t(place)]; });
  // The lambda refers to the table entry instead of copying it, so the wardrobe table must stay in
  // place for as long as these methods can be called.
  for (const content::WardrobeKind& kind : content::Wardrobe())
    dressup.methodCalling(kind.press, [&kind](DressupPanel& p) { p.PressCategory(kind); });
  for (const content::WardrobeKind& kind : content::Wardrobe())
    dressup.methodCalling(kind.refill, [&kind](DressupPanel& p) { p.Refill(kind); });
  dressup.field(SCENE_FIELD(DressupPanel, grid))
      .field(SCENE_FIELD(DressupPanel, character))
      .field(SCENE_FIELD(DressupPanel, rightArrow))
      .field(SCENE_FIELD(DressupPanel, endGamePanel))
      .field(SCENE_FIELD(DressupPanel, fenwyckBundleID))
      .method("OnGridButtonClicked", &DressupPanel::OnGridButtonClicked)
      .method("OnNextButtonPressed", &DressupPanel::OnNextButtonPressed)
      .method("OnBackButtonPressed", &DressupPanel::OnBackButtonPressed)
      .method("OnReplayButtonClicked", &DressupPanel::OnReplayButtonClicked)
      .method("OnFenwyckButtonClicked", &DressupPanel::OnFenwyckButtonClicked)
      .method("OnRewardedClicked", &DressupPanel::OnRewardedClicked)
      .method("AdsDelayCallback", &DressupPanel::AdsDelayCallback);

  // AdsDelayCallback is also a DressupPanel name; each class binds it to its own method.
  r.Add<EndGameDecorationPanel>("EndGameDecorationPanel")
      .field(SCENE_FIELD(EndGameDecorationPanel, navigationArrows))
      .field(SCENE_FIELD(EndGameDecorationPanel, frame))
      .method("OnEatButtonClicked", &EndGameDecorationPanel::OnEatButtonClicked)
      .method("AdsDelayCallback", &EndGameDecorationPanel::AdsDelayCallback);

  // PutPrintAway is listed because delayed calls find their method by name. The k...Seconds
  // timings are compile-time constants, so scenes can adjust only the print's corner and scale.
  r.Add<PhotoOfTheLook>("PhotoOfTheLook")
      .field(SCENE_FIELD(PhotoOfTheLook, leaveOut))
      .field(SCENE_FIELD(PhotoOfTheLook, subjects))
      .field(SCENE_FIELD(PhotoOfTheLook, holders))
      .field(SCENE_FIELD(PhotoOfTheLook, print))
      .field(SCENE_FIELD(PhotoOfTheLook, flash))
      .field(SCENE_FIELD(PhotoOfTheLook, failedSign))
      .field(SCENE_FIELD(PhotoOfTheLook, shutterSound))
      .field(SCENE_FIELD(PhotoOfTheLook, printCorner))
      .field(SCENE_FIELD(PhotoOfTheLook, printScale))
      .method("OnCameraButtonClicked", &PhotoOfTheLook::OnCameraButtonClicked)
      .method("PutPrintAway", &PhotoOfTheLook::PutPrintAway);

  // The strings are what scenes refer to, so a C++ method can be renamed freely while its string
  // stays.
  r.Add<AlbumPanel>("AlbumPanel")
      .field(SCENE_FIELD(AlbumPanel, board))
      .field(SCENE_FIELD(AlbumPanel, cards))
      .field(SCENE_FIELD(AlbumPanel, previousPage))
      .field(SCENE_FIELD(AlbumPanel, nextPage))
      .field(SCENE_FIELD(AlbumPanel, emptySign))
      .field(SCENE_FIELD(AlbumPanel, pageLabel))
      .method("OnAlbumButtonClicked", &AlbumPanel::OnAlbumButtonClicked)
      .method("OnCloseButtonClicked", &AlbumPanel::OnCloseButtonClicked)
      .method("OnPreviousPagePressed", &AlbumPanel::OnPreviousPagePressed)
      .method("OnNextPagePressed", &AlbumPanel::OnNextPagePressed)
      .method("OnLookPressed", &AlbumPanel::OnLookPressed)
      .method("OnDeletePressed", &AlbumPanel::OnDeletePressed);
}
