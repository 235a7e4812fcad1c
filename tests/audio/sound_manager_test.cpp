// The sound manager: each cue's clip and volume scale, the start of the background, the switch.
#include <gtest/gtest.h>

#include <set>

#include "audio/sound_manager.h"
#include "core/content_tables.h"
#include "tests/audio/clip_fields.h"
#include "tests/fixture.h"

using Kind = eng::AudioEvent::Kind;

namespace {
// Every clip field is given the clip of the same name (the asset files are named after them).
std::string SoundScene(bool isSound, float sourceVolume = 1.0f) {
  std::string fields = std::string(R"("isSound": )") + (isSound ? "true" : "false") + ", " +
                       testing_support::SoundClipFieldsJson();
  return R"({ "objects": [ { "name": "Sound", "components": [
    { "class": "SoundSource", "fields": { "loop": true, "volume": )" +
         std::to_string(sourceVolume) + R"( } },
    { "class": "SoundManager", "fields": { )" + fields + " } } ] } ] }";
}

class SoundManagerTest : public testing_support::WorldTest {
 protected:
  SoundManager* StartSound(bool isSound, float volume = 1.0f) {
    Load(SoundScene(isSound, volume));
    Frames(1);
    return SoundManager::Instance();
  }
  std::vector<eng::AudioEvent>& Events() { return testing_support::RecordedAudio(world)->events; }
  // Calls a cue by its registered name, as a scene binding would.
  void Call(SoundManager* sm, const std::string& method) {
    const eng::MethodInfo* m = sm->classInfo()->FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    m->call(*sm, nullptr);
  }
};

// Every row of the sound table is a cue the manager has by name, playing the clip of its row
// once at the row's volume; the table and the manager's clip fields name the same clips.
TEST_F(SoundManagerTest, EveryCuePlaysItsClipOnceAtItsVolumeScale) {
  std::set<std::string> rows;
  for (const content::SoundCue& c : content::SoundCues()) rows.insert(c.clip);
  const std::vector<std::string> fields = testing_support::SoundClipFields();
  EXPECT_EQ(rows, std::set<std::string>(fields.begin(), fields.end()));
  SoundManager* sm = StartSound(true, 0.8f);
  ASSERT_NE(sm, nullptr);
  for (const content::SoundCue& c : content::SoundCues()) {
    if (c.kind == content::CueKind::Music) continue;  // the background's two: below
    SCOPED_TRACE(c.cue);
    // The cue before has ended (voices speak one at a time; praise comes every kPraiseGap at most).
    const bool voice = c.kind == content::CueKind::Instruction || c.kind == content::CueKind::Praise;
    Seconds(voice ? SoundManager::kPraiseGap : 2);
    Events().clear();
    Call(sm, c.cue);
    ASSERT_EQ(Events().size(), 1u);  // one one-shot: the background is neither stopped nor restarted
    EXPECT_EQ(Events()[0].kind, Kind::PlayOnce);
    EXPECT_EQ(Events()[0].clip, c.clip);
    EXPECT_FLOAT_EQ(Events()[0].volume, 0.8f * c.volume);  // a factor on the source's volume
    EXPECT_FALSE(Events()[0].muted);
  }
}

TEST_F(SoundManagerTest, StartsTheBackgroundMutedWhenSoundIsOffAndUnmutesInPlace) {
  Load(SoundScene(false));
  Frames(1);
  SoundManager* sm = SoundManager::Instance();
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].kind, Kind::Mute);
  EXPECT_TRUE(Events()[0].muted);
  EXPECT_EQ(Events()[1].kind, Kind::Start);
  EXPECT_EQ(Events()[1].clip, "gameBGSound");
  EXPECT_TRUE(Events()[1].muted);

  Events().clear();
  sm->PlayClickSoundSound();
  sm->PlayUnMuteSound();
  sm->PlayClickSoundSound();
  EXPECT_TRUE(sm->isSound);
  EXPECT_EQ(testing_support::RecordedAudio(world)->Heard(), std::vector<std::string>{"clickSound"});
  for (auto& e : Events()) EXPECT_NE(e.kind, Kind::Start);  // unmuting does not restart the music
  EXPECT_FALSE(sm->sceneObject().FindComponent<eng::SoundSource>()->mute);
}

TEST_F(SoundManagerTest, BackgroundMethodsOnlyChooseTheClip) {
  SoundManager* sm = StartSound(true);
  auto* src = sm->sceneObject().FindComponent<eng::SoundSource>();
  EXPECT_TRUE(src->playing());
  Events().clear();
  sm->PlayBackgroundSound();  // already the clip, already playing: nothing to do
  EXPECT_TRUE(Events().empty());
  sm->PlayBackgroundSoundEnd();
  EXPECT_EQ(src->clip->name, "gameBGSoundEnd");
  for (auto& e : Events()) EXPECT_NE(e.kind, Kind::PlayOnce);

  sm->gameBGSound = nullptr;  // an empty field: the method does nothing
  sm->PlayBackgroundSound();
  EXPECT_EQ(src->clip->name, "gameBGSoundEnd");
}

TEST_F(SoundManagerTest, MuteSilencesCuesAndKeepsItsObjectAcrossLoads) {
  SoundManager* sm = StartSound(true);
  sm->PlayMuteSound();
  sm->PlayMuteSound();
  EXPECT_FALSE(sm->isSound);
  Events().clear();
  sm->PlaySparkleSound();
  EXPECT_TRUE(testing_support::RecordedAudio(world)->Heard().empty());

  ASSERT_TRUE(world.OpenSceneNow("test_minimal"));
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_FALSE(sm->destroyed());
}
// ---- A clear mix: one voice at a time, the music under it, no pile of copies ----------------

// The clips' lengths come from the shipped files; the assertions use them, not fixed times.
float Length(SoundManager* sm, const SoundManager::Clip SoundManager::*clip) { return (sm->*clip)->seconds; }

std::vector<std::string> OneShotsOf(const std::vector<eng::AudioEvent>& events) {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e.kind == Kind::PlayOnce) out.push_back(e.clip);
  return out;
}

TEST_F(SoundManagerTest, AnInstructionWaitsForTheVoiceSpeakingAndTheMusicDucksUnderVoices) {
  SoundManager* sm = StartSound(true, 0.8f);
  const float first = Length(sm, &SoundManager::voiceCharacterSelection);
  ASSERT_GT(first, 0.5f);
  Events().clear();
  sm->PlayVoiceCharacterSelectionSound();
  Seconds(0.3f);
  sm->PlayVoiceUseSoapSound();  // asked for while the first voice speaks
  EXPECT_TRUE(sm->voiceWaiting());
  EXPECT_EQ(OneShotsOf(Events()), std::vector<std::string>{"voiceCharacterSelection"});
  // The music is down under the voice: its last volume is the ducked one.
  float musicVolume = -1;
  for (auto& e : Events())
    if (e.kind == Kind::Volume) musicVolume = e.volume;
  EXPECT_FLOAT_EQ(musicVolume, 0.8f * SoundManager::kDuckGain);

  Seconds(first - 0.3f - 0.05f);
  EXPECT_EQ(OneShotsOf(Events()).size(), 1u) << "never over the first voice";
  Seconds(0.1f + SoundManager::kVoiceGap);
  EXPECT_EQ(OneShotsOf(Events()), (std::vector<std::string>{"voiceCharacterSelection", "voiceUseSoap"}));
  Seconds(Length(sm, &SoundManager::voiceUseSoap) + 0.5f);
  for (auto& e : Events())
    if (e.kind == Kind::Volume) musicVolume = e.volume;
  EXPECT_FLOAT_EQ(musicVolume, 0.8f) << "the music comes back up after the voices";
}

TEST_F(SoundManagerTest, PraiseWhileAVoiceSpeaksIsDroppedAndABurstOfInstructionsEndsWithTheNewest) {
  SoundManager* sm = StartSound(true);
  Events().clear();
  // Eight quick taps on the wardrobe: one praise is heard, not eight.
  for (int i = 0; i < 8; ++i) {
    sm->PlayVoiceNiceSound();
    Frames(3);
  }
  EXPECT_EQ(OneShotsOf(Events()), std::vector<std::string>{"voiceNice"});
  // Instructions asked for while it speaks: only the newest waits; a praise after them is dropped.
  sm->PlayVoiceUseTowelSound();
  sm->PlayVoiceUseShampooSound();
  sm->PlayVoiceGreatSound();
  Seconds(3);
  EXPECT_EQ(OneShotsOf(Events()), (std::vector<std::string>{"voiceNice", "voiceUseShampoo"}));
}

// No effect masks a voice: a voice waits for a loud effect that has just begun, effects under a
// voice play lower, quiet rubbing does not hold a voice back; praise comes every kPraiseGap at most.
TEST_F(SoundManagerTest, EffectsKeepClearOfVoicesAndPraiseIsRateLimited) {
  SoundManager* sm = StartSound(true);
  struct Case {
    const char* what;
    void (SoundManager::*effect)();
    void (SoundManager::*voice)();
    bool voiceWaits;
  };
  for (const Case& c : {Case{"sparkle, then praise", &SoundManager::PlaySparkleSound, &SoundManager::PlayVoiceGreatSound, true},
                        Case{"shower end, then the next step", &SoundManager::PlayShowerEndSound,
                             &SoundManager::PlayApplyFaceMaskSound, true},
                        Case{"a quiet rub, then the next step", &SoundManager::PlaySoapRubbingSound,
                             &SoundManager::PlayVoiceShowerSound, false}}) {
    SCOPED_TRACE(c.what);
    Seconds(SoundManager::kPraiseGap);
    Events().clear();
    (sm->*c.effect)();
    (sm->*c.voice)();
    EXPECT_EQ(OneShotsOf(Events()).size(), c.voiceWaits ? 1u : 2u);
    Seconds(SoundManager::kEffectClear - 0.05f);
    EXPECT_EQ(OneShotsOf(Events()).size(), c.voiceWaits ? 1u : 2u);
    Seconds(0.1f);
    ASSERT_EQ(OneShotsOf(Events()).size(), 2u) << "the voice speaks once the effect has begun";
    // An effect while the voice speaks: well under it.
    sm->PlayClickSoundSound();
    ASSERT_EQ(OneShotsOf(Events()).size(), 3u);
    EXPECT_FLOAT_EQ(Events().back().volume, SoundManager::kUnderVoice);
  }

  Seconds(SoundManager::kPraiseGap);
  Events().clear();
  sm->PlayVoiceNiceSound();
  Seconds(2);
  sm->PlayVoiceWellDoneSound();  // the first has ended, but it is too soon for another
  Seconds(SoundManager::kPraiseGap - 2 - 0.1f);
  sm->PlayVoiceGreatSound();
  Seconds(0.2f);
  sm->PlayVoiceYouMadeItSound();
  EXPECT_EQ(OneShotsOf(Events()), (std::vector<std::string>{"voiceNice", "voiceYouMadeit"}));
}

TEST_F(SoundManagerTest, AnEffectSoundsInTwoCopiesAtMostAndARubInOne) {
  SoundManager* sm = StartSound(true);
  struct Case {
    const char* what;
    void (SoundManager::*cue)();
    const char* clip;
    size_t copies;
  };
  for (const Case& c : {Case{"sparkle", &SoundManager::PlaySparkleSound, "sparkleSound", 2},
                        Case{"click", &SoundManager::PlayClickSoundSound, "clickSound", 2},
                        Case{"brush", &SoundManager::PlayFaceMaskSound, "faceMask", 1},
                        Case{"soap", &SoundManager::PlaySoapRubbingSound, "soapRubbing", 1},
                        Case{"towel", &SoundManager::PlayTowelRubbingSound, "towelRubbing", 1}}) {
    SCOPED_TRACE(c.what);
    Seconds(2);
    Events().clear();
    for (int i = 0; i < 8; ++i) (sm->*c.cue)();
    EXPECT_EQ(OneShotsOf(Events()), std::vector<std::string>(c.copies, c.clip));
    Seconds(2);  // the copies have ended: the next one is heard
    (sm->*c.cue)();
    EXPECT_EQ(OneShotsOf(Events()).size(), c.copies + 1);
  }
}

}  // namespace
