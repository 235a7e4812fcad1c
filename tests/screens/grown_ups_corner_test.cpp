// The grown-ups' corner on the shipped scene: it opens only through the grown-up's gate, from
// the main menu and from the menu bar; its buttons step each setting and store it at once; the
// privacy page opens from it; the close button and the back key close it.
#include <gtest/gtest.h>

#include "core/play_settings.h"
#include "platform/services/settings_store.h"
#include "screens/grown_up_gate.h"
#include "screens/grown_ups_corner.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shipped_places.h"

using testing_support::ShippedPlace;

namespace {
class CornerTest : public testing_support::GameTest {
 protected:
  GrownUpsCorner* corner() { return world.FindFirstOf<GrownUpsCorner>(); }
  GrownUpGate* gate() { return world.FindFirstOf<GrownUpGate>(); }
  void PassGate() {
    ASSERT_TRUE(gate()->isOpen());
    for (int d : std::vector<int>(gate()->task())) {
      Tap(gate()->keys.at(d - 1)->WorldPosition());
      Frames(2);
    }
    Seconds(0.5f);
  }
  void Press(const std::string& key) {
    Tap(ShippedPlace("corner_" + key));
    Frames(2);
  }
};
}  // namespace

TEST_F(CornerTest, OpensThroughTheGateAndEveryButtonStepsAndStoresItsSetting) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  TapOn("OkButton");
  Tap(ShippedPlace("cornerButton"));
  Seconds(0.5f);
  EXPECT_FALSE(corner()->isOpen()) << "the gate first";
  Tap(ShippedPlace("gateCard", {"Close"}));
  Seconds(0.5f);
  EXPECT_FALSE(corner()->isOpen()) << "a closed gate opens nothing";

  Tap(ShippedPlace("cornerButton"));
  Seconds(0.5f);
  ASSERT_NO_FATAL_FAILURE(PassGate());
  ASSERT_TRUE(corner()->isOpen());
  EXPECT_TRUE(testing_support::RecordedApp(world)->openedUrls.empty()) << "the corner is no link";

  struct Step {
    const char* key;
    int presses;
    int32_t stored;
  };
  const Step steps[] = {{"music_volume", 1, 0},       {"voices_volume", 2, 25},  {"effects_volume", 3, 50},
                        {"tap_to_apply", 1, 1},       {"one_switch", 2, 0},      {"switch_pace_ms", 1, 2000},
                        {"calm_motion", 1, 1},        {"play_limit_minutes", 3, 30}, {"photos", 1, 0},
                        {"language", 4, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    for (int i = 0; i < s.presses; ++i) Press(s.key);
    EXPECT_EQ(PlaySettings::Of(world).Get(s.key), s.stored);
    EXPECT_EQ(world.settings().GetInt(s.key, -1), s.stored);
    eng::Object* value = world.FindByPath("UI/GrownUpsCorner/Board/Set_" + std::string(s.key) + "/Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->FindComponent<eng::ui::Label>()->text, GrownUpsCorner::ValueText(s.key, s.stored));
  }
  // A language is named in its own words; the setting's first value follows the device.
  EXPECT_EQ(GrownUpsCorner::ValueText("language", 4), "Deutsch");
  EXPECT_EQ(GrownUpsCorner::ValueText("language", 0), "As the device");
  // The limit counts from the moment it was set.
  EXPECT_EQ(world.settings().GetInt(PlaySettings::kPlayStarted), testing_support::RecordedApp(world)->now);

  Tap(ShippedPlace("corner", {"Privacy"}));
  Frames(2);
  EXPECT_EQ(testing_support::RecordedApp(world)->openedUrls, (std::vector<std::string>{"file://docs/privacy.html"}));
  BackKey();
  EXPECT_FALSE(corner()->isOpen());
  EXPECT_EQ(Top(), GameState::MainMenuPanel) << "the back key closed the corner only";
}

TEST_F(CornerTest, TheMenuBarLeadsToItToo) {
  ASSERT_NO_FATAL_FAILURE(ToSpa("Girl2"));
  Seconds(1);
  TapOn("MenuButton");
  Tap(MustFind("spaCorner") ? MustFind("spaCorner")->WorldPosition() : eng::Vec2{});
  Seconds(0.5f);
  ASSERT_NO_FATAL_FAILURE(PassGate());
  EXPECT_TRUE(corner()->isOpen());
  Tap(ShippedPlace("corner", {"Close"}));
  Frames(2);
  EXPECT_FALSE(corner()->isOpen());
  EXPECT_EQ(Top(), GameState::Spa);
}
