// Plays the shipped main scene in-process: finds live screens under the camera and touches
// objects where they are drawn, as a child would.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "platform/contacts/physics.h"
#include "platform/ui/widgets.h"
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
  eng::Vec2 girlCentre_{};
  float girlScale_ = 1;
};

}  // namespace testing_support
