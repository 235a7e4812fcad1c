// The in-game menu bar: the row slides out and in with its colliders, and the sound button
// switches the listener volume that every bar shares.
#include "platform/contacts/physics.h"
#include "platform/services/audio.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "screens/menus.h"
#include "tests/screens/screen_fixture.h"

using namespace screens_test;
using Clips = std::vector<std::string>;
using States = std::vector<GameState>;

namespace {
// A bar `id` with its menu button at (x, 450) and a row of Home, Sound, Replay sliding down
// from under it; the row starts in, its colliders off.
std::string BarJson(const std::string& id, float x, bool active = true) {
  std::string row;
  const char* names[] = {"Home", "Sound", "Replay"};
  const char* handlers[] = {"OnHomeButtonPressed", "OnSoundButtonPressed", "OnReplayButtonPressed"};
  std::string refs;
  for (int i = 0; i < 3; ++i) {
    const std::string rid = id + "_" + names[i];
    const float y = 300.0f - 150.0f * float(i);
    const std::string sx = std::to_string(x);
    row += std::string(i ? ", " : "") + R"({ "id": ")" + rid + R"(", "name": ")" + names[i] + R"(", "position": [)" + sx +
           R"(, 450], "components": [
        { "class": "BoxShape", "enabled": false, "fields": { "size": [120, 120] } },
        { "class": "Button", "fields": { "whenTapped": [ { "target": "@)" + id + R"(", "method": ")" + handlers[i] + R"(" } ] } },
        { "class": "SpriteWidget", "fields": { "sprite": "button_sound" } },
        { "class": "PositionTween", "enabled": false, "fields": { "from": [)" + sx + R"(, 450, 0], "to": [)" + sx + ", " +
           std::to_string(y) + R"(, 0], "duration": 0.25 } } ] })";
    refs += std::string(i ? ", " : "") + "\"@" + rid + "\"";
  }
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [ { "class": "Menus", "fields": { "buttons": [ )" + refs + R"( ] } } ],
      "children": [ )" + ButtonJson("MenuButton", x, 450, id, "OnMenuButtonPressed") + ", " + row + " ] }";
}

class MenuBar : public ScreenTest {
 protected:
  void SetUp() override {
    std::string objects = StubMenuJson("main", "MainMenuPanel") + ", " + StubMenuJson("chars", "CharacterSelectionPanel") +
                          ", " + StubMenuJson("spa", "Spa") + ", " + BarJson("barA", -700) + ", " +
                          BarJson("barB", 700, false);
    Load(SceneJson(R"("@main", "@chars", "@spa")", objects));
    Frames(2);
    ClearCues();
  }
  Menus* Bar(const std::string& id) { return Find(id)->FindComponent<Menus>(); }
  eng::Object* Button(const std::string& bar, int i) { return Bar(bar)->buttons[i].get(); }
  std::string SoundSprite(const std::string& bar) { return Button(bar, 1)->FindComponent<eng::ui::SpriteWidget>()->sprite(); }
  void OpenRow(const std::string& bar) {
    TapAt(bar + "/MenuButton");
    Seconds(0.3f);
  }
};
}  // namespace

TEST_F(MenuBar, MenuButtonSlidesTheRowOutWithItsCollidersAndBackWithALogPerButton) {
  TapAt("barA/MenuButton");
  EXPECT_TRUE(Bar("barA")->flag);
  for (int i = 0; i < 3; ++i) {
    auto* tween = Button("barA", i)->FindComponent<eng::ui::PositionTween>();
    EXPECT_TRUE(tween->enabled() && tween->playingForward()) << i;
    EXPECT_TRUE(Button("barA", i)->FindComponent<eng::ui::ContactShape>()->enabled()) << i;
  }
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Button("barA", 2)->localPosition.y, 0.0f);
  EXPECT_TRUE(log.Texts(eng::LogLevel::Info).empty() || log.Texts(eng::LogLevel::Info).back() != "true");

  log.Clear();
  TapAt("barA/MenuButton");
  EXPECT_FALSE(Bar("barA")->flag);
  EXPECT_EQ(log.Texts(eng::LogLevel::Info), (Clips{"true", "true", "true"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Button("barA", i)->FindComponent<eng::ui::PositionTween>()->playingForward()) << i;
    EXPECT_FALSE(Button("barA", i)->FindComponent<eng::ui::ContactShape>()->enabled()) << i;
  }
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Button("barA", 2)->localPosition.y, 450.0f);
  EXPECT_EQ(Cues(), (Clips{"clickSound", "clickSound"}));
}

// The volume is the whole game's, and every bar's button shows it and switches it: a bar started
// while sound is off shows it off and its first press turns sound on; a bar whose sound another
// bar switched shows the change.
TEST_F(MenuBar, SoundButtonShowsAndSwitchesTheSoundHeard) {
  EXPECT_EQ(SoundSprite("barA"), "button_sound");
  OpenRow("barA");
  TapAt("barA/Sound");
  EXPECT_EQ(world.audio().ListenerVolume(), 0.0f);
  EXPECT_EQ(SoundSprite("barA"), "button_sound_off");
  EXPECT_FALSE(Bar("barA")->isSoundEnabled);

  Find("barB")->SetActivation(true);
  Frames(1);
  EXPECT_EQ(SoundSprite("barB"), "button_sound_off");
  EXPECT_FALSE(Bar("barB")->isSoundEnabled);
  OpenRow("barB");
  TapAt("barB/Sound");
  EXPECT_EQ(world.audio().ListenerVolume(), 1.0f) << "the first press of a bar showing off turns sound on";
  EXPECT_EQ(SoundSprite("barB"), "button_sound");
  Frames(1);
  EXPECT_EQ(SoundSprite("barA"), "button_sound") << "barA shows what barB switched";

  TapAt("barA/Sound");
  EXPECT_EQ(world.audio().ListenerVolume(), 0.0f);
  EXPECT_FALSE(Bar("barA")->isSoundEnabled);
  Frames(1);
  EXPECT_EQ(SoundSprite("barB"), "button_sound_off");
}

// The game muted hears nothing at all: every bar shows the sound off, and a press of the button
// cannot turn on what is not there.
TEST_F(MenuBar, MutedAudioShowsTheSoundOffAndKeepsItOff) {
  world.SetAudio(std::make_unique<eng::MutedAudio>());
  Find("barB")->SetActivation(true);
  Frames(1);
  EXPECT_EQ(SoundSprite("barA"), "button_sound_off");
  EXPECT_EQ(SoundSprite("barB"), "button_sound_off");
  OpenRow("barB");
  TapAt("barB/Sound");
  Frames(1);
  EXPECT_EQ(world.audio().ListenerVolume(), 0.0f);
  EXPECT_EQ(SoundSprite("barB"), "button_sound_off");
}

TEST_F(MenuBar, HomeAndReplayGoBackThenClick) {
  struct Case {
    const char* button;
    States after;
  };
  for (const Case& c : {Case{"barA/Home", {GameState::MainMenuPanel}},
                        Case{"barA/Replay", {GameState::MainMenuPanel, GameState::CharacterSelectionPanel}}}) {
    SCOPED_TRACE(c.button);
    menus()->PushMenu(GameState::CharacterSelectionPanel);
    menus()->PushMenu(GameState::Spa);
    OpenRow("barA");
    ClearCues();
    TapAt(c.button);
    EXPECT_EQ(Stack(), c.after);
    EXPECT_EQ(Cues(), (Clips{"clickSound"}));
    EXPECT_TRUE(Active(c.after.back() == GameState::MainMenuPanel ? "main" : "chars"));
    TapAt("barA/MenuButton");
    menus()->PopMenuToState(GameState::MainMenuPanel);
  }
}

// Bars the scene left short (no buttons, one button, a button gone) work as far as they can.
TEST_F(MenuBar, ShortOrBrokenRowsDoNotCrash) {
  auto* bar = Bar("barA");
  bar->buttons.resize(1);
  bar->OnSoundButtonPressed();
  EXPECT_EQ(world.audio().ListenerVolume(), 0.0f);
  bar->buttons.clear();
  bar->OnMenuButtonPressed();
  EXPECT_FALSE(bar->flag) << "an empty row leaves the flag as it was";
  bar->buttons.push_back(nullptr);
  bar->OnMenuButtonPressed();
  EXPECT_TRUE(bar->flag);
}
