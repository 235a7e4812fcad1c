// The game's one player of sounds. All of it goes through the audio source of the manager's own
// object: the background music is that source's clip, and every cue is played once over it, so
// muting the source silences both. Reached through SoundManager::Instance().
//
// The mix stays clear for small ears: one voice speaks at a time (an instruction that comes while
// another voice speaks waits for it; a praise voice is for the moment and is dropped), the music
// ducks under a voice, and no effect sounds in more than two copies at once (a rubbing sound in
// one), however fast the taps and strokes come. No effect masks the start of a voice: a voice
// waits a moment after a loud effect, and effects under a voice play lower. Praise stays special:
// one every few seconds at most, however many taps earn it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/services/audio.h"
#include "platform/services/resources.h"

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
  Clip spaDoneSound;  // the little fanfare when the spa is done

  void OnCreated() override;
  void BeforeFirstFrame() override;
  void EachFrame() override;  // lets a waiting voice speak and ducks the music under voices

  // Cues: each plays its clip once over whatever the source plays, at the volume the sound table
  // gives it (core/content_tables.h).
  void PlayAnyItemAppearSound();
  void PlayApplyFaceMaskSound();
  void PlayClickSoundSound();
  void PlayVoiceCharacterSelectionSound();
  void PlayGridItemSound();
  void PlayFaceMaskSound();
  void PlayShampooRubbingSound();
  void PlayShampooSpillSound();
  void PlayNextBtnSound();
  void PlayPopupAppearedSound();
  void PlaySparkleSound();
  void PlayShowerClickSound();
  void PlayShowerEndSound();
  void PlayShowerLoopSound();
  void PlaySoapRubbingSound();
  void PlayTowelRubbingSound();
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
  void PlaySpaDoneSound();

  // A popup's own voice line (the grown-up's gate asking): it waits its turn like an
  // instruction, but it is not the instruction a tap on her says again, and a popup that goes
  // before its turn came takes it along (DropWaitingVoice).
  void PlayPopupVoice(const Clip& clip);
  void DropWaitingVoice(const Clip& clip);

  // Background: choose the source's clip (when the field is set); neither starts anything.
  void PlayBackgroundSound();
  void PlayBackgroundSoundEnd();
  // The sound switch: set isSound, then the source's mute flag. Nothing stops or rewinds.
  void PlayMuteSound();
  void PlayUnMuteSound();

  static constexpr int kEffectCopies = 2;   // of one effect at once
  static constexpr int kRubbingCopies = 1;  // a rub that goes on is one sound, not a pile
  static constexpr float kDuckGain = 0.35f; // the music under a voice (about -9 dB)
  static constexpr float kDuckSeconds = 0.15f;
  static constexpr float kVoiceGap = 0.15f;  // a breath between two voices
  static constexpr float kEffectClear = 0.35f;  // a voice starts this long after a loud effect
                                                // (0.3 s, and a mixer buffer or two to spare)
  static constexpr float kLoudEffect = 0.3f;    // an effect played at this scale or more is loud
                                                // (the face-mask brush is; the rubbing is not)
  static constexpr float kUnderVoice = 0.35f;   // an effect under a voice (about -9 dB)
  static constexpr float kPraiseGap = 8.0f;     // seconds from one praise to the next, at least

  // A voice waiting for the one that speaks.
  bool voiceWaiting() const { return waitingVoice_ != nullptr || waitingPraise_ != nullptr; }
  // Says the last instruction again (a child who asks by tapping her); false when there was none.
  bool RepeatInstruction();

 private:
  eng::SoundSource* Source() const;  // looked up each time: the scene may change it
  void Cue(std::string_view cue);    // plays the cue's row of the sound table
  Clip* ClipField(std::string_view name);
  void PlayOnce(const Clip& clip, float volumeScale = 1.0f) const;
  void PlayEffect(const Clip& clip, float volumeScale = 1.0f, int copies = kEffectCopies);
  void PlayInstruction(const Clip& clip);
  void PlayPraise(const Clip& clip);
  void Speak(const Clip& clip, bool praise);
  bool VoiceMustWait() const;

  struct Sounding {
    std::string clip;
    double until;  // real time
  };
  std::vector<Sounding> effects_;  // effects of known length still sounding
  double voiceUntil_ = 0;           // the voice speaking ends then (real time)
  double effectClear_ = 0;          // a voice may start from then on (real time)
  double praisedAt_ = -kPraiseGap;  // the last praise began then
  Clip waitingVoice_;   // an instruction
  Clip waitingPraise_;  // a praise held back by a loud effect
  bool watchingScreens_ = false;
  Clip lastInstruction_;
  float duck_ = 1;
};

