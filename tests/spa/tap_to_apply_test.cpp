// Tap instead of drag on the shipped spa: a tap picks a tool up, a tap on her sets it to work by
// itself, and the treatment ends as by hand (layer full, the next button white, the voice).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/play_settings.h"
#include "screens/switch_scan.h"
#include "spa/spa_panel.h"
#include "tests/game/game_fixture.h"

using eng::Object;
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

// After the steps, free play is for a child who cannot drag too: a tool brought out again is
// picked up by a tap and sweeps across her once (it never ends by itself there), and one-switch
// play offers it and sets it to work.
TEST_F(TapToApplyTest, FreePlayTakesTapsAndTheSwitchToo) {
  ASSERT_NO_FATAL_FAILURE(ToSpa("Girl2"));
  ASSERT_NO_FATAL_FAILURE(PlaySpaSteps());
  Seconds(1);
  ASSERT_TRUE(Live("Spa")->FindComponent<SpaPanel>()->inFreePlay());
  world.settings().SetInt(PlaySettings::kTapToApply, 1);
  PlaySettings::Of(world).tapToApply = true;

  const float washed = PanelAlpha("MaskLayer");
  TapOn("button_mask");
  Seconds(1);
  TapOn("Brush");
  Tap(At(287, 340));  // her face
  Seconds(10);
  EXPECT_GT(PanelAlpha("MaskLayer"), washed) << "the brush painted her face again";
  EXPECT_TRUE(log.Contains("Tap to apply: Brush done")) << "one sweep, then it is let go";
  EXPECT_NE(Live("Brush"), nullptr) << "it stays out for more";

  PlaySettings::Of(world).Set(world.settings(), PlaySettings::kOneSwitch, 1);
  auto* scan = world.FindFirstOf<SwitchScan>();
  ASSERT_NE(scan, nullptr);
  const float dry = PanelAlpha("SudsLayer");
  TapOn("button_soap");
  Seconds(1);
  Object* soap = MustFind("Soap");
  auto targets = scan->Targets();
  ASSERT_TRUE(std::any_of(targets.begin(), targets.end(), [&](auto& t) { return t.object.get() == soap; }))
      << "the ring offers the soap";
  for (size_t i = 0; scan->current() != soap && i < targets.size() + 1; ++i) {
    world.input.stepKeyDown = true;
    Frames(1);
  }
  ASSERT_EQ(scan->current(), soap);
  world.input.selectKeyDown = true;
  Frames(1);
  Seconds(10);
  EXPECT_GT(PanelAlpha("SudsLayer"), dry) << "the key set the soap to work on her";
  EXPECT_TRUE(log.Contains("Tap to apply: Soap done"));
  for (auto& l : log.lines)
    if (l.level != eng::LogLevel::Info) ADD_FAILURE() << l.text;
}
