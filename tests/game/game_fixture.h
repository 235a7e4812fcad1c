// Plays the shipped main scene in-process: finds live screens under the camera and touches
// objects where they are drawn, as a child would.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "platform/contacts/physics.h"
#include "platform/ui/widgets.h"
#include "spa/spa_panel.h"
#include "spa/spa_steps_table.h"
#include "spa/tool_controllers.h"
#include "tests/fixture.h"

namespace testing_support {

class GameTest : public WorldTest {
 protected:
  void StartGame() {
    ASSERT_TRUE(world.OpenSceneNow("main")) << (log.lines.empty() ? "" : log.lines.back().text);
    Seconds(0.5f);  // a screen takes presses once it has been up a moment
  }
  // Consent, Play, then a girl: the spa opens. Keeps where her picture lies for At().
  void ToSpa(const std::string& girl = "Girl1") {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    TapOn("OkButton");
    TapOn("PlayButton");
    TapOn(girl);
    ASSERT_EQ(Top(), GameState::Spa);
    eng::Object* character = MustFind("Character");
    ASSERT_NE(character, nullptr);
    girlCentre_ = Where(character);
    girlScale_ = character->localScale.x;
  }
  // A point of the girl's 600 x 1000 picture (y down from its top) in UI space.
  eng::Vec2 At(float cx, float cy) const {
    return {girlCentre_.x + (cx - 300) * girlScale_, girlCentre_.y + (500 - cy) * girlScale_};
  }
  GameManagerVellin* gm() { return GameManagerVellin::Instance(); }
  MenuManagerVellin* mm() { return MenuManagerVellin::Instance(); }
  std::vector<GameState> Stack() { return *mm()->navigationStack; }
  GameState Top() { return mm()->NavigationStackPeek(); }

  // The active object of that name in the live screens (under the camera).
  eng::Object* Live(const std::string& name) {
    eng::Object* cam = world.FindTagged("Camera");
    return cam ? cam->FindInSubtree(name, true) : nullptr;
  }
  eng::Object* MustFind(const std::string& name) {
    eng::Object* o = Live(name);
    EXPECT_NE(o, nullptr) << "no live object '" << name << "'";
    return o;
  }
  static eng::Vec2 Where(eng::Object* o) { return o->WorldPosition(); }
  // A tap, then the moment a newly shown screen waits before it takes the next press.
  void TapOn(const std::string& name) {
    if (eng::Object* o = MustFind(name)) Tap(Where(o));
    Seconds(0.4f);
  }
  // Where a tool's working end is in UI space.
  static eng::Vec2 Tip(eng::Object* tool) {
    for (auto* c : tool->FindComponents<eng::ui::ContactShape>())
      if (c->collides) return c->WorldCentre();
    return Where(tool);
  }
  // Drags a tool so that its tip visits the given points in turn, then lets go.
  void Rub(eng::Object* tool, const std::vector<eng::Vec2>& tipPath, int framesPerLeg = 6) {
    eng::Vec2 finger = Where(tool);
    eng::Vec2 grab = finger - Tip(tool);  // from the tip to the finger
    Press(finger);
    for (auto p : tipPath) {
      eng::Vec2 target = p + grab;
      eng::Vec2 from = finger;
      for (int k = 1; k <= framesPerLeg; ++k) {
        finger = from + (target - from) * (float(k) / float(framesPerLeg));
        MoveTo(finger);
        if (!eng::IsAlive(tool) || !tool->activeInTree()) break;
      }
    }
    Release(finger);
  }
  // Rubs back and forth across a region until `done` or `maxSwipes` swipes.
  int RubUntil(eng::Object* tool, eng::Vec2 centre, float halfWidth, const std::function<bool()>& done,
               int maxSwipes = 60, float dy = 0) {
    int swipes = 0;
    while (!done() && swipes < maxSwipes && eng::IsAlive(tool) && tool->activeInTree()) {
      float yoff = (swipes % 3 - 1) * dy;
      Rub(tool, {centre + eng::Vec2{-halfWidth, yoff}, centre + eng::Vec2{halfWidth, yoff},
                 centre + eng::Vec2{-halfWidth, -yoff}, centre + eng::Vec2{halfWidth, -yoff}});
      swipes += 4;
    }
    return swipes;
  }
  // The spa's steps in the table's order, as a child plays them on the live spa screen: its
  // button, then its tool rubbed across the zones of its tag on her until its treatment ends (a
  // bottle: tipped onto her, then the drop it pours rubbed in; a second pass: one touch, then it
  // runs by itself). Each step is checked to have brought its tool out and ended; `after` adds
  // the test's own checks once the step is over.
  void PlaySpaSteps(const std::function<void(const spa::table::Step&)>& after = {}) {
    eng::Object* screen = Live("Spa");
    SpaPanel* spa = screen ? screen->FindComponent<SpaPanel>() : nullptr;
    ASSERT_NE(spa, nullptr) << "the spa screen is up";
    for (const spa::table::Step& step : spa::table::Steps()) {
      SCOPED_TRACE(step.id);
      ASSERT_NO_FATAL_FAILURE(PlaySpaStep(*spa, step));
      if (after) after(step);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
  // The box the zones of a tag cover, in UI units (centre, half size).
  std::pair<eng::Vec2, eng::Vec2> ZonesOf(const char* tag) {
    float l = 1e9f, r = -1e9f, b = 1e9f, t = -1e9f;
    for (eng::Object* zone : world.FindAllTagged(tag)) {
      auto* shape = zone->activeInTree() ? zone->FindComponent<eng::ContactShape>() : nullptr;
      if (!shape) continue;
      eng::Vec2 corners[4], centre;
      float radius = 0;
      bool circle = false;
      shape->WorldShape(corners, centre, radius, circle);
      for (auto& p : corners) l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
    }
    EXPECT_LT(l, r) << "no zone tagged " << tag;
    return {{(l + r) / 2, (b + t) / 2}, {(r - l) / 2, (t - b) / 2}};
  }

  float PanelAlpha(const std::string& name) {
    eng::Object* o = MustFind(name);
    auto* p = o ? o->FindComponent<eng::ui::Panel>() : nullptr;
    return p ? p->alpha() : -1;
  }
  eng::Color SpriteColor(const std::string& name) {
    eng::Object* o = MustFind(name);
    auto* s = o ? o->FindComponent<eng::ui::SpriteWidget>() : nullptr;
    return s ? s->color : eng::Color{-1, -1, -1, -1};
  }

 private:
  static bool Ended(eng::Object* tool) {
    ToolController* c = tool ? tool->FindComponent<ToolController>() : nullptr;
    return c && c->Ended();
  }
  // Rubs a tool across its zones, back and forth over their rows, until its treatment ends.
  void RubToEnd(eng::Object* tool, const spa::table::Tool& row) {
    auto [centre, half] = ZonesOf(row.zone);
    RubUntil(tool, centre, half.x + 30, [&] { return Ended(tool); }, 80, half.y / 2);
    ASSERT_TRUE(Ended(tool)) << row.id << " did not finish on her";
  }
  void PlaySpaStep(SpaPanel& spa, const spa::table::Step& step) {
    eng::Object* button = spa.ButtonField(step.button).get();
    ASSERT_NE(button, nullptr);
    Tap(Where(button));
    Seconds(0.4f);
    eng::Object* tool = spa.ToolField(step.tool).get();
    ASSERT_TRUE(tool && tool->activeInTree()) << "its button brought its tool out";
    Frames(30);
    const spa::table::Tool& row = spa::table::kTools[step.tool];
    if (step.secondPass) {
      Seconds(0.8f);
      auto [centre, half] = ZonesOf(row.zone);
      Rub(tool, {centre, centre - eng::Vec2{half.x / 2, 0}, centre + eng::Vec2{half.x / 2, 0}});
      Seconds(step.seconds + 0.5f);
      EXPECT_FALSE(tool->activeInTree()) << "the second pass ran to its end";
      return;
    }
    if (row.kind == spa::table::Kind::kPour) {
      Rub(tool, {ZonesOf(row.zone).first}, 10);
      Seconds(2.5f);
      ASSERT_TRUE(Ended(tool)) << "it poured on her";
      tool = spa.ToolField(step.thenTool).get();
      ASSERT_TRUE(tool && tool->activeInTree()) << "it poured what is rubbed in next";
      ASSERT_NO_FATAL_FAILURE(RubToEnd(tool, spa::table::kTools[step.thenTool]));
      Seconds(1.5f);
      return;
    }
    ASSERT_NO_FATAL_FAILURE(RubToEnd(tool, row));
    Seconds(0.8f);
    // A tool of two passes is ready for its second a moment after its first closes.
    for (int i = 0; row.kind == spa::table::Kind::kTwoPasses && !gm()->isFirstPassOfShowerDone && i < 20; ++i) Seconds(0.25f);
  }

  eng::Vec2 girlCentre_{};
  float girlScale_ = 1;
};

}  // namespace testing_support
