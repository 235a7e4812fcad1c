// Tap instead of drag on the shipped spa: a tap picks a tool up, a tap on her sets it to work by
// itself, and the treatment ends as by hand (layer full, the next button white, the voice).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/play_settings.h"
#include "tests/game/game_fixture.h"

using testing_support::GameTest;

namespace {
class TapToApplyTest : public GameTest {
 protected:
  bool Heard(const std::string& clip) {
    auto heard = testing_support::RecordedAudio(world)->Heard();
    return std::find(heard.begin(), heard.end(), clip) != heard.end();
  }
  // The soap's button, a tap on the soap, a tap on her; then what happened.
  void SoapByTaps(bool on) {
    world.settings().SetInt(PlaySettings::kTapToApply, on);
    PlaySettings::Of(world).tapToApply = on;
    ASSERT_NO_FATAL_FAILURE(ToSpa("Girl2"));
    Seconds(1.5f);
    TapOn("button_soap");
    Seconds(1);
    eng::Object* soap = MustFind("Soap");
    ASSERT_NE(soap, nullptr);
    const eng::Vec2 lying = Where(soap);
    TapOn("Soap");
    EXPECT_EQ(soap->localScale.x > 1.0f, on) << "picked up: it grows a little";
    Tap(At(287, 640));  // her tummy
    Seconds(12);
    EXPECT_EQ(PanelAlpha("SudsLayer") >= 1, on);
    EXPECT_EQ(SpriteColor("button_shower") == (eng::Color{1, 1, 1, 1}), on) << "the next tool is offered";
    EXPECT_EQ(Heard("soapRubbing"), on);
    EXPECT_EQ(Heard("voiceUseShower"), on);
    if (!on) {
      EXPECT_EQ(Where(soap), lying) << "nothing moves it";
    }
    EXPECT_EQ(log.Contains("Tap to apply: Soap done"), on);
  }
};
}  // namespace

TEST_F(TapToApplyTest, OnATapOnAToolThenOnHerWorksItsStepAsByHand) { SoapByTaps(true); }
TEST_F(TapToApplyTest, OffTapsMoveNoTool) { SoapByTaps(false); }
