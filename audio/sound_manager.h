// The game's one player of sounds. All of it goes through the audio source of the manager's own
// object: the background music is that source's clip, and every cue is played once over it, so
// muting the source silences both. Reached through SoundManager::Instance().
#pragma once
#include <memory>

#include "core/singleton.h"
#include "platform/audio.h"
#include "platform/resources.h"

class SoundManager : public Singleton<SoundManager> {
 public:
  using Clip = std::shared_ptr<eng::SoundClip>;

  bool isSound = true;  // the sound switch; applied before the first frame and by mute/unmute

  // Clips, filled in by the scene data; any may be empty.
  Clip itemAppearFromBottom;
  Clip voiceApplyFaceMask;
  Clip clickSound;
  Clip voiceCharacterSelection;
  Clip gridItemClick;
  Clip faceMask;
  Clip shampooRubbing;
  Clip shampooSpil;
  Clip nextBtnSound;
  Clip popupAppearanceSound;
  Clip sparkleSound;
  Clip showerClick;
  Clip showerEnd;
  Clip showerLoop;
  Clip soapRubbing;
  Clip towelRubbing;
  Clip voiceUseShampoo;
  Clip voiceUseSoap;
  Clip voiceUseShower;
  Clip voiceUseTowel;
  Clip voiceEndGame;
  Clip voiceGreat;
  Clip voiceNice;
  Clip voiceWellDone;
  Clip voiceYouMadeit;
  Clip prevBtnSound;
  Clip gameBGSound;
  Clip gameBGSoundEnd;

  void OnCreated() override;
  void BeforeFirstFrame() override;

  // Cues: each plays its clip once over whatever the source plays.
  void PlayAnyItemAppearSound();
  void PlayApplyFaceMaskSound();
  void PlayClickSoundSound();
  void PlayVoiceCharacterSelectionSound();
  void PlayGridItemSound();
  void PlayFaceMaskSound();       // at 0.35
  void PlayShampooRubbingSound(); // at 0.15
  void PlayShampooSpillSound();
  void PlayNextBtnSound();
  void PlayPopupAppearedSound();
  void PlaySparkleSound();
  void PlayShowerClickSound();
  void PlayShowerEndSound();
  void PlayShowerLoopSound();     // at 0.15
  void PlaySoapRubbingSound();    // at 0.25
  void PlayTowelRubbingSound();   // at 0.15
  void PlayVoiceUseShampooSound();
  void PlayVoiceUseSoapSound();
  void PlayVoiceShowerSound();
  void PlayVoiceUseTowelSound();
  void PlayVoiceEndGameSound();
  void PlayVoiceGreatSound();
  void PlayVoiceNiceSound();
  void PlayVoiceWellDoneSound();
  void PlayVoiceYouMadeItSound();
  void PlayPrevBtnSound();

  // Background: choose the source's clip (when the field is set); neither starts anything.
  void PlayBackgroundSound();
  void PlayBackgroundSoundEnd();
  // The sound switch: set isSound, then the source's mute flag. Nothing stops or rewinds.
  void PlayMuteSound();
  void PlayUnMuteSound();

 private:
  eng::SoundSource* Source() const;  // looked up each time: the scene may change it
  void PlayOnce(const Clip& clip, float volumeScale = 1.0f) const;
};

void RegisterAudioClasses();
