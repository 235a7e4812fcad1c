#include "audio/sound_manager.h"

#include "platform/registry.h"
#include "platform/world.h"

eng::SoundSource* SoundManager::Source() const { return object() ? object()->FindComponent<eng::SoundSource>() : nullptr; }

// A cue with an empty clip, or a manager without an audio source, is silent.
void SoundManager::PlayOnce(const Clip& clip, float volumeScale) const {
  if (auto* src = Source()) src->PlayOnce(clip, volumeScale);
}

void SoundManager::OnCreated() { world().KeepAcrossLoads(object()); }

void SoundManager::BeforeFirstFrame() {
  eng::SoundSource* src = Source();
  if (!src) return;
  src->SetMute(!isSound);
  PlayBackgroundSound();
  if (!src->playing()) src->Play();  // the only place the manager starts the source
}

void SoundManager::PlayAnyItemAppearSound() { PlayOnce(itemAppearFromBottom); }
void SoundManager::PlayApplyFaceMaskSound() { PlayOnce(voiceApplyFaceMask); }
void SoundManager::PlayClickSoundSound() { PlayOnce(clickSound); }
void SoundManager::PlayVoiceCharacterSelectionSound() { PlayOnce(voiceCharacterSelection); }
void SoundManager::PlayGridItemSound() { PlayOnce(gridItemClick); }
void SoundManager::PlayFaceMaskSound() { PlayOnce(faceMask, 0.35f); }
void SoundManager::PlayShampooRubbingSound() { PlayOnce(shampooRubbing, 0.15f); }
void SoundManager::PlayShampooSpillSound() { PlayOnce(shampooSpil); }
void SoundManager::PlayNextBtnSound() { PlayOnce(nextBtnSound); }
void SoundManager::PlayPopupAppearedSound() { PlayOnce(popupAppearanceSound); }
void SoundManager::PlaySparkleSound() { PlayOnce(sparkleSound); }
void SoundManager::PlayShowerClickSound() { PlayOnce(showerClick); }
void SoundManager::PlayShowerEndSound() { PlayOnce(showerEnd); }
void SoundManager::PlayShowerLoopSound() { PlayOnce(showerLoop, 0.15f); }
void SoundManager::PlaySoapRubbingSound() { PlayOnce(soapRubbing, 0.25f); }
void SoundManager::PlayTowelRubbingSound() { PlayOnce(towelRubbing, 0.15f); }
void SoundManager::PlayVoiceUseShampooSound() { PlayOnce(voiceUseShampoo); }
void SoundManager::PlayVoiceUseSoapSound() { PlayOnce(voiceUseSoap); }
void SoundManager::PlayVoiceShowerSound() { PlayOnce(voiceUseShower); }
void SoundManager::PlayVoiceUseTowelSound() { PlayOnce(voiceUseTowel); }
void SoundManager::PlayVoiceEndGameSound() { PlayOnce(voiceEndGame); }
void SoundManager::PlayVoiceGreatSound() { PlayOnce(voiceGreat); }
void SoundManager::PlayVoiceNiceSound() { PlayOnce(voiceNice); }
void SoundManager::PlayVoiceWellDoneSound() { PlayOnce(voiceWellDone); }
void SoundManager::PlayVoiceYouMadeItSound() { PlayOnce(voiceYouMadeit); }
void SoundManager::PlayPrevBtnSound() { PlayOnce(prevBtnSound); }

void SoundManager::PlayBackgroundSound() {
  if (!gameBGSound) return;
  if (auto* src = Source()) src->SetClip(gameBGSound);
}

void SoundManager::PlayBackgroundSoundEnd() {
  if (!gameBGSoundEnd) return;
  if (auto* src = Source()) src->SetClip(gameBGSoundEnd);
}

void SoundManager::PlayMuteSound() {
  isSound = false;
  if (auto* src = Source()) src->SetMute(true);
}

void SoundManager::PlayUnMuteSound() {
  isSound = true;
  if (auto* src = Source()) src->SetMute(false);
}

void RegisterAudioClasses() {
  eng::Registry::Get()
      .Add<SoundManager>("SoundManager")
      .field(SCENE_FIELD(SoundManager, isSound))
      .field(SCENE_FIELD(SoundManager, itemAppearFromBottom))
      .field(SCENE_FIELD(SoundManager, voiceApplyFaceMask))
      .field(SCENE_FIELD(SoundManager, clickSound))
      .field(SCENE_FIELD(SoundManager, voiceCharacterSelection))
      .field(SCENE_FIELD(SoundManager, gridItemClick))
      .field(SCENE_FIELD(SoundManager, faceMask))
      .field(SCENE_FIELD(SoundManager, shampooRubbing))
      .field(SCENE_FIELD(SoundManager, shampooSpil))
      .field(SCENE_FIELD(SoundManager, nextBtnSound))
      .field(SCENE_FIELD(SoundManager, popupAppearanceSound))
      .field(SCENE_FIELD(SoundManager, sparkleSound))
      .field(SCENE_FIELD(SoundManager, showerClick))
      .field(SCENE_FIELD(SoundManager, showerEnd))
      .field(SCENE_FIELD(SoundManager, showerLoop))
      .field(SCENE_FIELD(SoundManager, soapRubbing))
      .field(SCENE_FIELD(SoundManager, towelRubbing))
      .field(SCENE_FIELD(SoundManager, voiceUseShampoo))
      .field(SCENE_FIELD(SoundManager, voiceUseSoap))
      .field(SCENE_FIELD(SoundManager, voiceUseShower))
      .field(SCENE_FIELD(SoundManager, voiceUseTowel))
      .field(SCENE_FIELD(SoundManager, voiceEndGame))
      .field(SCENE_FIELD(SoundManager, voiceGreat))
      .field(SCENE_FIELD(SoundManager, voiceNice))
      .field(SCENE_FIELD(SoundManager, voiceWellDone))
      .field(SCENE_FIELD(SoundManager, voiceYouMadeit))
      .field(SCENE_FIELD(SoundManager, prevBtnSound))
      .field(SCENE_FIELD(SoundManager, gameBGSound))
      .field(SCENE_FIELD(SoundManager, gameBGSoundEnd))
      .method("PlayAnyItemAppearSound", &SoundManager::PlayAnyItemAppearSound)
      .method("PlayApplyFaceMaskSound", &SoundManager::PlayApplyFaceMaskSound)
      .method("PlayClickSoundSound", &SoundManager::PlayClickSoundSound)
      .method("PlayVoiceCharacterSelectionSound", &SoundManager::PlayVoiceCharacterSelectionSound)
      .method("PlayGridItemSound", &SoundManager::PlayGridItemSound)
      .method("PlayFaceMaskSound", &SoundManager::PlayFaceMaskSound)
      .method("PlayShampooRubbingSound", &SoundManager::PlayShampooRubbingSound)
      .method("PlayShampooSpillSound", &SoundManager::PlayShampooSpillSound)
      .method("PlayNextBtnSound", &SoundManager::PlayNextBtnSound)
      .method("PlayPopupAppearedSound", &SoundManager::PlayPopupAppearedSound)
      .method("PlaySparkleSound", &SoundManager::PlaySparkleSound)
      .method("PlayShowerClickSound", &SoundManager::PlayShowerClickSound)
      .method("PlayShowerEndSound", &SoundManager::PlayShowerEndSound)
      .method("PlayShowerLoopSound", &SoundManager::PlayShowerLoopSound)
      .method("PlaySoapRubbingSound", &SoundManager::PlaySoapRubbingSound)
      .method("PlayTowelRubbingSound", &SoundManager::PlayTowelRubbingSound)
      .method("PlayVoiceUseShampooSound", &SoundManager::PlayVoiceUseShampooSound)
      .method("PlayVoiceUseSoapSound", &SoundManager::PlayVoiceUseSoapSound)
      .method("PlayVoiceShowerSound", &SoundManager::PlayVoiceShowerSound)
      .method("PlayVoiceUseTowelSound", &SoundManager::PlayVoiceUseTowelSound)
      .method("PlayVoiceEndGameSound", &SoundManager::PlayVoiceEndGameSound)
      .method("PlayVoiceGreatSound", &SoundManager::PlayVoiceGreatSound)
      .method("PlayVoiceNiceSound", &SoundManager::PlayVoiceNiceSound)
      .method("PlayVoiceWellDoneSound", &SoundManager::PlayVoiceWellDoneSound)
      .method("PlayVoiceYouMadeItSound", &SoundManager::PlayVoiceYouMadeItSound)
      .method("PlayPrevBtnSound", &SoundManager::PlayPrevBtnSound)
      .method("PlayBackgroundSound", &SoundManager::PlayBackgroundSound)
      .method("PlayBackgroundSoundEnd", &SoundManager::PlayBackgroundSoundEnd)
      .method("PlayMuteSound", &SoundManager::PlayMuteSound)
      .method("PlayUnMuteSound", &SoundManager::PlayUnMuteSound);
}
