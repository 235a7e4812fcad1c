// The grown-ups' settings in the settings file: each round-trips through a fresh store on the
// same file; a damaged value is ignored with one warning and the rest kept; the three volumes
// reach the sound manager's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "audio/sound_manager.h"
#include "core/play_settings.h"
#include "platform/services/settings_store.h"
#include "tests/audio/clip_fields.h"
#include "tests/fixture.h"

namespace {
std::string TempFile(const char* name) {
  std::string path = ::testing::TempDir() + "play_settings_" + name + ".txt";
  std::remove(path.c_str());
  return path;
}
}  // namespace

TEST(PlaySettings, EverySettingRoundTripsThroughTheFile) {
  struct Case {
    const char* key;
    int32_t value;
  };
  const Case cases[] = {{PlaySettings::kMusicVolume, 25},  {PlaySettings::kVoicesVolume, 0},
                        {PlaySettings::kEffectsVolume, 75}, {PlaySettings::kTapToApply, 1},
                        {PlaySettings::kOneSwitch, 1},      {PlaySettings::kSwitchPace, 2000},
                        {PlaySettings::kCalmMotion, 1},     {PlaySettings::kPlayLimit, 20},
                        {PlaySettings::kPlayStarted, 1'800'000'000}, {PlaySettings::kPhotos, 0},
                        {PlaySettings::kLanguage, 4}};
  const std::string path = TempFile("round_trip");
  {
    eng::SettingsStore store(path);
    PlaySettings s = PlaySettings::Read(store);
    for (const Case& c : cases) {
      EXPECT_NE(s.Get(c.key), c.value) << c.key << ": the case must change the default";
      EXPECT_TRUE(s.Set(store, c.key, c.value)) << c.key;
    }
  }
  eng::SettingsStore again(path);
  PlaySettings read = PlaySettings::Read(again);
  for (const Case& c : cases) EXPECT_EQ(read.Get(c.key), c.value) << c.key;
  EXPECT_TRUE(read.calmMotionSet);
}

TEST(PlaySettings, ABadValueIsIgnoredWithOneWarningAndTheRestKept) {
  const std::string path = TempFile("bad");
  {
    std::ofstream f(path);
    f << "# settings 1\nGDPRInit=1\nmusic_volume=250\none_switch=7\nswitch_pace_ms=1200\n"
         "play_limit_minutes=15\ntap_to_apply=1\neffects_volume=40\n# end\n";
  }
  eng::LogCapture log;
  eng::SettingsStore store(path);
  PlaySettings s = PlaySettings::Read(store);
  EXPECT_EQ(s.musicVolume, 100);
  EXPECT_FALSE(s.oneSwitch);
  EXPECT_EQ(s.switchPaceMs, 1500);
  EXPECT_EQ(s.playLimitMinutes, 0);
  EXPECT_TRUE(s.tapToApply);
  EXPECT_EQ(s.effectsVolume, 40);  // any percent, not only the corner's steps
  EXPECT_EQ(log.Texts(eng::LogLevel::Warning), (std::vector<std::string>{
                          "Settings: music_volume=250 is not a value it can take; 100 is used",
                          "Settings: one_switch=7 is not a value it can take; 0 is used",
                          "Settings: switch_pace_ms=1200 is not a value it can take; 1500 is used",
                          "Settings: play_limit_minutes=15 is not a value it can take; 0 is used"}));
  // The corner refuses such values too, and the file keeps what it had.
  EXPECT_FALSE(s.Set(store, PlaySettings::kSwitchPace, 3000));
  EXPECT_EQ(eng::SettingsStore(path).GetInt("GDPRInit"), 1);
}

// The volumes scale what the sound manager hands the audio output: effects, voices and the
// music (its own clip, ducked under a voice or not).
class VolumesTest : public testing_support::WorldTest {};

TEST_F(VolumesTest, TheThreeVolumesScaleEffectsVoicesAndMusic) {
  world.settings().SetInt(PlaySettings::kMusicVolume, 50);
  world.settings().SetInt(PlaySettings::kVoicesVolume, 25);
  world.settings().SetInt(PlaySettings::kEffectsVolume, 0);
  Load(R"({ "objects": [ { "name": "Sound", "components": [
    { "class": "SoundSource", "fields": { "loop": true, "volume": 1 } },
    { "class": "SoundManager", "fields": { )" + testing_support::SoundClipFieldsJson() + " } } ] } ] }");
  Frames(1);
  SoundManager* sm = SoundManager::Instance();
  ASSERT_NE(sm, nullptr);
  auto* audio = testing_support::RecordedAudio(world);
  auto volumeOf = [&](eng::AudioEvent::Kind kind, const std::string& clip) {
    for (auto it = audio->events.rbegin(); it != audio->events.rend(); ++it)
      if (it->kind == kind && (clip.empty() || it->clip == clip)) return it->volume;
    return -1.0f;
  };
  EXPECT_FLOAT_EQ(volumeOf(eng::AudioEvent::Kind::Start, ""), 0.5f);
  sm->PlayClickSoundSound();
  EXPECT_FLOAT_EQ(volumeOf(eng::AudioEvent::Kind::PlayOnce, "clickSound"), 0.0f);
  sm->PlayVoiceUseSoapSound();
  EXPECT_FLOAT_EQ(volumeOf(eng::AudioEvent::Kind::PlayOnce, "voiceUseSoap"), 0.25f);
  Seconds(0.5f);  // the music is ducked under the voice, from its own volume
  EXPECT_FLOAT_EQ(volumeOf(eng::AudioEvent::Kind::Volume, ""), 0.5f * SoundManager::kDuckGain);
  // A change in the corner reaches the music at once.
  PlaySettings::Of(world).Set(world.settings(), PlaySettings::kMusicVolume, 100);
  Seconds(8);
  EXPECT_FLOAT_EQ(volumeOf(eng::AudioEvent::Kind::Volume, ""), 1.0f);
}
