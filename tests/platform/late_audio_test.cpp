// Sound opened after the first frame: what played before the device came is carried over, and
// from then on everything goes to it.
#include <gtest/gtest.h>

#include "platform/services/late_audio.h"
#include "tests/support/recording_services.h"

using namespace eng;

namespace {

TEST(LateAudio, WhatStillPlaysWhenTheDeviceComesStartsOnItAndLaterCallsGoStraightThrough) {
  SoundClip tune, voice, ping, stopped;
  tune.name = "tune", voice.name = "voice", ping.name = "ping", stopped.name = "stopped";
  LateAudio audio;
  audio.SetListenerVolume(0.5f);
  audio.StartSource(1, &tune, true, 0.8f, false);
  audio.StartSource(2, &stopped, false, 1, false);
  audio.StopSource(2);
  audio.StartSource(3, &voice, false, 1, false);
  audio.SetSourceMute(3, true);
  audio.PlayOnce(4, &ping, 1, false);  // gone: it would be over before the device came
  EXPECT_TRUE(audio.IsSourcePlaying(1));
  EXPECT_FALSE(audio.IsSourcePlaying(2));
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.5f);

  auto device = std::make_unique<RecordingAudio>();
  RecordingAudio* rec = device.get();
  audio.Attach(std::move(device));
  ASSERT_EQ(rec->events.size(), 3u);
  EXPECT_EQ(rec->events[0].kind, AudioEvent::Kind::ListenerVolume);
  EXPECT_FLOAT_EQ(rec->events[0].listenerVolume, 0.5f);
  EXPECT_EQ(rec->events[1].clip, "tune");
  EXPECT_FLOAT_EQ(rec->events[1].volume, 0.8f);
  EXPECT_EQ(rec->events[2].clip, "voice");
  EXPECT_TRUE(rec->events[2].muted) << "muted before the device came";
  EXPECT_TRUE(rec->ClipsPlayedOnce().empty());

  audio.PlayOnce(4, &ping, 1, false);
  audio.StopSource(1);
  EXPECT_EQ(rec->ClipsPlayedOnce(), std::vector<std::string>{"ping"});
  EXPECT_FALSE(audio.IsSourcePlaying(1));
  EXPECT_TRUE(audio.IsSourcePlaying(3)) << "the device's own answer from now on";
}

}  // namespace
