// The dress-up screen, the end-of-game panel, the player's score and the album as scene files name them.
#include "dressup/album_panel.h"
#include "dressup/attention_call.h"
#include "dressup/dressup_panel.h"
#include "dressup/end_game_decoration_panel.h"
#include "dressup/photo_of_the_look.h"
#include "dressup/zorvik_player.h"
#include "platform/runtime/registry.h"

void RegisterDressupClasses() {
  auto& r = eng::Registry::Get();
  r.Add<ZorvikPlayer>("ZorvikPlayer")
      .field(SCENE_FIELD(ZorvikPlayer, score))
      .field(SCENE_FIELD(ZorvikPlayer, stars))
      .field(SCENE_FIELD(ZorvikPlayer, maxStars));

  r.Add<AttentionCall>("AttentionCall")
      .field(SCENE_FIELD(AttentionCall, idleSeconds))
      .field(SCENE_FIELD(AttentionCall, until))
      .field(SCENE_FIELD(AttentionCall, hand));

  r.Add<DressupPanel, BaseMenuVellin>("DressupPanel")
      .field(SCENE_FIELD(DressupPanel, dressOnCharacter))
      .field(SCENE_FIELD(DressupPanel, crownOnCharacter))
      .field(SCENE_FIELD(DressupPanel, earingOnCharacter))
      .field(SCENE_FIELD(DressupPanel, earingOnCharacter_2))
      .field(SCENE_FIELD(DressupPanel, necklaceOnCharacter))
      .field(SCENE_FIELD(DressupPanel, shoesOnCharacter))
      .field(SCENE_FIELD(DressupPanel, hairBackOnCharacter))
      .field(SCENE_FIELD(DressupPanel, hairFrontOnCharacter))
      .field(SCENE_FIELD(DressupPanel, grid))
      .field(SCENE_FIELD(DressupPanel, character))
      .field(SCENE_FIELD(DressupPanel, rightArrow))
      .field(SCENE_FIELD(DressupPanel, endGamePanel))
      .field(SCENE_FIELD(DressupPanel, fenwyckBundleID))
      .method("OnDressButtonClicked", &DressupPanel::OnDressButtonClicked)
      .method("OnCrownButtonClicked", &DressupPanel::OnCrownButtonClicked)
      .method("OnEaringButtonClicked", &DressupPanel::OnEaringButtonClicked)
      .method("OnNecklaceButtonClicked", &DressupPanel::OnNecklaceButtonClicked)
      .method("OnShoesButtonClicked", &DressupPanel::OnShoesButtonClicked)
      .method("OnHairButtonClicked", &DressupPanel::OnHairButtonClicked)
      .method("OnPopulateDress", &DressupPanel::OnPopulateDress)
      .method("OnPopulateCrown", &DressupPanel::OnPopulateCrown)
      .method("OnPopulateEaring", &DressupPanel::OnPopulateEaring)
      .method("OnPopulateNecklace", &DressupPanel::OnPopulateNecklace)
      .method("OnPopulateShoes", &DressupPanel::OnPopulateShoes)
      .method("OnPopulateHair", &DressupPanel::OnPopulateHair)
      .method("OnGridButtonClicked", &DressupPanel::OnGridButtonClicked)
      .method("OnNextButtonPressed", &DressupPanel::OnNextButtonPressed)
      .method("OnBackButtonPressed", &DressupPanel::OnBackButtonPressed)
      .method("OnReplayButtonClicked", &DressupPanel::OnReplayButtonClicked)
      .method("OnFenwyckButtonClicked", &DressupPanel::OnFenwyckButtonClicked)
      .method("OnRewardedClicked", &DressupPanel::OnRewardedClicked)
      .method("AdsDelayCallback", &DressupPanel::AdsDelayCallback);

  r.Add<EndGameDecorationPanel>("EndGameDecorationPanel")
      .field(SCENE_FIELD(EndGameDecorationPanel, navigationArrows))
      .field(SCENE_FIELD(EndGameDecorationPanel, frame))
      .method("OnEatButtonClicked", &EndGameDecorationPanel::OnEatButtonClicked)
      .method("AdsDelayCallback", &EndGameDecorationPanel::AdsDelayCallback);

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
