#include "audio/sound_manager.h"

#include <algorithm>

#include "core/content_tables.h"
#include "core/game_manager_vellin.h"
#include "core/play_settings.h"
#include "platform/contract/log.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/world.h"

// Looked up on each call; null without an object or a source, so callers must check.
eng::SoundSource* SoundManager::Source() const { return object() ? object()->FindComponent<eng::SoundSource>() : nullptr; }

// A cue with an empty clip, or a manager without an audio source, is silent.
void SoundManager::PlayOnce(const Clip& clip, float volumeScale) const {
  if (auto* src = Source()) src->PlayOnce(clip, volumeScale);
}

// Clips of unknown length (no WAV header) are not counted: they play as asked.
void SoundManager::PlayEffect(const Clip& clip, float volumeScale, int copies) {
  if (!clip) return;
  const double now = world().realClock();
  std::erase_if(effects_, [now](const Sounding& e) { return e.until <= now; });
  if (clip->seconds > 0) {
    auto same = std::count_if(effects_.begin(), effects_.end(), [&](const Sounding& e) { return e.clip == clip->name; });
    if (same >= copies) return;
    effects_.push_back({clip->name, now + clip->seconds});
  }
  volumeScale *= PlaySettings::Gain(PlaySettings::Of(world()).effectsVolume);
  if (now < voiceUntil_) {
    volumeScale *= kUnderVoice;  // under the voice, never over it
  } else if (volumeScale >= kLoudEffect) {
    effectClear_ = std::max(effectClear_, now + kEffectClear);
  }
  PlayOnce(clip, volumeScale);
}

void SoundManager::Speak(const Clip& clip, bool praise) {
  const double now = world().realClock();
  voiceUntil_ = now + clip->seconds + (clip->seconds > 0 ? kVoiceGap : 0);
  if (praise) praisedAt_ = now;
  // Which voice speaks, by its file under audio/ (voices/<language>/...): the road's log shows
  // that the language's own clips play.
  const size_t at = clip->file.rfind("/audio/");
  eng::Log::Info("Voice: " + (at == std::string::npos ? clip->name : clip->file.substr(at + 7)));
  PlayOnce(clip, PlaySettings::Gain(PlaySettings::Of(world()).voicesVolume));
}

bool SoundManager::VoiceMustWait() const {
  const double now = world().realClock();
  return now < voiceUntil_ || now < effectClear_ || waitingVoice_ || waitingPraise_;
}

// An instruction is never lost: it waits for the voice that speaks (and for a loud effect to
// pass, and for a praise held back by one); only a newer instruction takes its place in the
// queue, so a burst of them ends with the latest.
void SoundManager::PlayInstruction(const Clip& clip) {
  if (!clip) return;
  lastInstruction_ = clip;
  if (VoiceMustWait()) {
    waitingVoice_ = clip;
    return;
  }
  Speak(clip, false);
}

void SoundManager::PlayPopupVoice(const Clip& clip) {
  Clip instruction = lastInstruction_;
  PlayInstruction(clip);
  lastInstruction_ = std::move(instruction);
}

void SoundManager::DropWaitingVoice(const Clip& clip) {
  if (clip && waitingVoice_ == clip) waitingVoice_ = nullptr;
}

bool SoundManager::RepeatInstruction() {
  if (!lastInstruction_) return false;
  if (world().realClock() < voiceUntil_ || waitingVoice_) return true;  // it is being said, or about to be
  PlayInstruction(lastInstruction_);
  return true;
}

// Late praise praises nothing: it is dropped while a voice speaks or waits, and within
// kPraiseGap of the last one. Only a loud effect that has just begun holds it a moment.
void SoundManager::PlayPraise(const Clip& clip) {
  if (!clip) return;
  const double now = world().realClock();
  if (now < voiceUntil_ || waitingVoice_ || waitingPraise_ || now < praisedAt_ + kPraiseGap) return;
  if (now < effectClear_) {
    waitingPraise_ = clip;
    praisedAt_ = now;
    return;
  }
  Speak(clip, true);
}

void SoundManager::EachFrame() {
  const double now = world().realClock();
  if ((waitingPraise_ || waitingVoice_) && now >= voiceUntil_ && now >= effectClear_) {
    // The praise was asked for first: an instruction that came after it follows it.
    const bool praise = waitingPraise_ != nullptr;
    Clip next = std::move(praise ? waitingPraise_ : waitingVoice_);
    (praise ? waitingPraise_ : waitingVoice_) = nullptr;
    Speak(next, praise);
  }
  // The music slides down under a voice and back up after it, without a click.
  const float target = now < voiceUntil_ ? kDuckGain : 1.0f;
  const float step = world().realFrameDelta() * (1 - kDuckGain) / kDuckSeconds;
  duck_ = duck_ < target ? std::min(target, duck_ + step) : std::max(target, duck_ - step);
  // The grown-ups' music volume scales the music, ducked or not.
  const float gain = duck_ * PlaySettings::Gain(PlaySettings::Of(world()).musicVolume);
  if (auto* src = Source(); src && src->ownClipGain() != gain) src->SetOwnClipGain(gain);
}

// The object outlives a scene change, and with it the waiting instruction and the recorded end
// times.
void SoundManager::OnCreated() { world().KeepAcrossLoads(object()); }

void SoundManager::BeforeFirstFrame() {
  eng::SoundSource* src = Source();
  if (!src) return;
  src->SetMute(!isSound);
  src->SetOwnClipGain(duck_ * PlaySettings::Gain(PlaySettings::Of(world()).musicVolume));
  PlayBackgroundSound();
  if (!src->playing()) src->Play();  // the only place the manager starts the source
  // A praise belongs to the screen that asked for it: one still waiting when a later frame
  // shows another screen (the child pressed back at once) praises nothing there. The screen
  // that asks reports itself in the same frame, so its own praise stays.
  if (auto* gm = GameManagerVellin::Instance(); gm && !watchingScreens_) {
    watchingScreens_ = true;
    gm->SubscribeGameStateChanged([this](GameState) {
      if (waitingPraise_ && world().realClock() > praisedAt_) waitingPraise_ = nullptr;
    }, this);
  }
}

// Each cue plays the clip of its row in the sound table (content/sounds.json), as the row's kind
// says and at its volume.
void SoundManager::PlayAnyItemAppearSound() { Cue(__func__); }
void SoundManager::PlayApplyFaceMaskSound() { Cue(__func__); }
void SoundManager::PlayClickSoundSound() { Cue(__func__); }
void SoundManager::PlayVoiceCharacterSelectionSound() { Cue(__func__); }
void SoundManager::PlayGridItemSound() { Cue(__func__); }
void SoundManager::PlayFaceMaskSound() { Cue(__func__); }
void SoundManager::PlayShampooRubbingSound() { Cue(__func__); }
void SoundManager::PlayShampooSpillSound() { Cue(__func__); }
void SoundManager::PlayNextBtnSound() { Cue(__func__); }
void SoundManager::PlayPopupAppearedSound() { Cue(__func__); }
void SoundManager::PlaySparkleSound() { Cue(__func__); }
void SoundManager::PlayShowerClickSound() { Cue(__func__); }
void SoundManager::PlayShowerEndSound() { Cue(__func__); }
void SoundManager::PlayShowerLoopSound() { Cue(__func__); }
void SoundManager::PlaySoapRubbingSound() { Cue(__func__); }
void SoundManager::PlayTowelRubbingSound() { Cue(__func__); }
void SoundManager::PlayVoiceUseShampooSound() { Cue(__func__); }
void SoundManager::PlayVoiceUseSoapSound() { Cue(__func__); }
void SoundManager::PlayVoiceShowerSound() { Cue(__func__); }
void SoundManager::PlayVoiceUseTowelSound() { Cue(__func__); }
void SoundManager::PlayVoiceEndGameSound() { Cue(__func__); }
void SoundManager::PlayVoiceGreatSound() { Cue(__func__); }
void SoundManager::PlayVoiceNiceSound() { Cue(__func__); }
void SoundManager::PlayVoiceWellDoneSound() { Cue(__func__); }
void SoundManager::PlayVoiceYouMadeItSound() { Cue(__func__); }
void SoundManager::PlayPrevBtnSound() { Cue(__func__); }
void SoundManager::PlaySpaDoneSound() { Cue(__func__); }
void SoundManager::PlayBackgroundSound() { Cue(__func__); }
void SoundManager::PlayBackgroundSoundEnd() { Cue(__func__); }

SoundManager::Clip* SoundManager::ClipField(std::string_view name) {
  const eng::ClassInfo* info = eng::Registry::Get().Of<SoundManager>();
  const eng::FieldInfo* field = info ? info->FindField(name) : nullptr;
  if (!field || field->kind != eng::FieldKind::Clip) return nullptr;
  return static_cast<Clip*>(field->address(*this));
}

void SoundManager::Cue(std::string_view cue) {
  const content::SoundCue* row = content::FindCue(cue);
  Clip* clip = row ? ClipField(row->clip) : nullptr;
  if (!clip) {
    eng::Log::Error("SoundManager: the cue " + std::string(cue) + " has no clip field in the sound table");
    return;
  }
  switch (row->kind) {
    case content::CueKind::Effect: PlayEffect(*clip, row->volume); break;
    case content::CueKind::Rubbing: PlayEffect(*clip, row->volume, kRubbingCopies); break;
    case content::CueKind::Instruction: PlayInstruction(*clip); break;
    case content::CueKind::Praise: PlayPraise(*clip); break;
    case content::CueKind::Music:
      // The source's clip is chosen, never started.
      if (*clip)
        if (auto* src = Source()) src->SetClip(*clip);
      break;
  }
}

// isSound is stored even without a source, and BeforeFirstFrame applies it if it runs later.
// Muting changes only the source: effects are still counted and voices still queue and expire as
// usual.
void SoundManager::PlayMuteSound() {
  isSound = false;
  if (auto* src = Source()) src->SetMute(true);
}

void SoundManager::PlayUnMuteSound() {
  isSound = true;
  if (auto* src = Source()) src->SetMute(false);
}
