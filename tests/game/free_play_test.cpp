// The shipped spa after its six steps: every tool comes out again from its button, in any order
// and as often as she likes, with its layer and its sound; the way on clears her whatever is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/widgets.h"
#include "spa/spa_panel.h"
#include "spa/tool_controllers.h"
#include "tests/game/game_fixture.h"

using namespace eng;
using testing_support::GameTest;

namespace {

class FreePlay : public GameTest {
 protected:
  Object* Any(const std::string& name) {
    Object* cam = world.FindTagged("Camera");
    return cam ? cam->FindInSubtree(name, false) : nullptr;
  }
  static bool Ended(Object* tool) { return tool->FindComponent<ToolController>()->Ended(); }
  static bool Out(Object* tool) { return tool->activeInTree() && tool->localScale.x > 0.5f; }
  int HeardTimes(const std::string& clip) {
    auto heard = testing_support::RecordedAudio(world)->Heard();
    return int(std::count(heard.begin(), heard.end(), clip));
  }
  // Rubs the tool over the spot until `done`, in swipes a child makes.
  void RubUntilDone(const std::string& tool, Vec2 spot, float half, float dy, const std::function<bool()>& done) {
    Object* t = MustFind(tool);
    ASSERT_NE(t, nullptr);
    RubUntil(t, spot, half, done, 80, dy);
    ASSERT_TRUE(done()) << tool << " did not finish";
  }
  void SixSteps() {
    ASSERT_NO_FATAL_FAILURE(ToSpa());
    ASSERT_NO_FATAL_FAILURE(PlaySpaSteps());
    Seconds(1);
    ASSERT_NE(Live("RightArrow"), nullptr) << "the spa is done";
    ASSERT_TRUE(Any("Spa")->FindComponent<SpaPanel>()->inFreePlay());
  }
  // Every layer on her picture that a tool fills (suds, water, mask, lather).
  std::vector<std::pair<std::string, float>> Layers() {
    std::vector<std::pair<std::string, float>> out;
    Object* her = MustFind("Character");
    for (size_t i = 0; her && i < her->childCount(); ++i)
      if (auto* panel = her->ChildAt(i)->FindComponent<ui::Panel>()) out.emplace_back(her->ChildAt(i)->name, panel->alpha());
    return out;
  }
};

// After the six steps each tool comes back from its button, in an order of her own, does what it
// does in its step and stays out for more; a second round finds them all again; the way on leads
// to the dress-up and leaves nothing out and nothing on her.
TEST_F(FreePlay, EveryToolAgainInAnyOrderThenTheWayOnClearsHer) {
  ASSERT_NO_FATAL_FAILURE(SixSteps());
  for (auto& [layer, alpha] : Layers()) ASSERT_LE(alpha, 0.05f) << layer << " before free play";
  for (const char* b : {"button_soap", "button_shower", "button_mask", "button_towel", "button_shampoo"})
    EXPECT_EQ(SpriteColor(b), (Color{1, 1, 1, 1})) << b << ": every button is there for play";

  struct Play {
    const char* button;
    const char* tool;
    Vec2 spot;  // canvas pixels of her picture
    float half, dy;
    const char* clip;  // heard as it works
    const char* layer;
    bool fills;  // the layer goes up (else down)
    const char* alsoDown = nullptr;  // another layer it takes off
  };
  const Play round[] = {
      {"button_shampoo", "ShampooBottle", {287, 225}, 0, 0, nullptr, nullptr, true},
      {nullptr, "ShampooDrop", {287, 225}, 60, 15, "shampooRubbing", "LatherLayer", true},
      {"button_mask", "Brush", {287, 340}, 60, 20, "faceMask", "MaskLayer", true},
      {"button_soap", "Soap", {287, 610}, 80, 40, "soapRubbing", "SudsLayer", true},
      {"button_shower", "Shower", {287, 500}, 110, 150, "showerLoop", "SudsLayer", false, "LatherLayer"},
      {"button_towel", "Towel", {287, 500}, 110, 150, "towelRubbing", "MaskLayer", false},
  };
  for (int again = 0; again < 2; ++again)
    for (const Play& p : round) {
      SCOPED_TRACE(std::string(p.tool) + (again ? ", the second time" : ""));
      if (p.button) TapOn(p.button);
      Seconds(0.6f);
      Object* tool = MustFind(p.tool);
      ASSERT_NE(tool, nullptr);
      ASSERT_TRUE(Out(tool)) << "its button brings it out";
      if (!p.clip) {  // the bottle pours a new drop
        Rub(tool, {At(p.spot.x, p.spot.y)});
        Seconds(3);
        continue;
      }
      const int heard = HeardTimes(p.clip);
      const float before = PanelAlpha(p.layer);
      const float otherBefore = p.alsoDown ? PanelAlpha(p.alsoDown) : 0;
      Vec2 spot = At(p.spot.x, p.spot.y);
      Rub(tool, {spot - Vec2{p.half, p.dy}, spot + Vec2{p.half, p.dy}, spot - Vec2{p.half, -p.dy}, spot + Vec2{p.half, 0},
                 spot - Vec2{p.half, 0}, spot + Vec2{p.half, -p.dy}, spot - Vec2{p.half, p.dy}, spot});
      Seconds(0.5f);
      EXPECT_GT(HeardTimes(p.clip), heard);
      const float after = PanelAlpha(p.layer);
      if (p.fills)
        EXPECT_GT(after, before + 0.2f) << p.layer;
      else
        EXPECT_LT(after, before - 0.2f) << p.layer;
      if (p.alsoDown) {
        EXPECT_LT(PanelAlpha(p.alsoDown), otherBefore - 0.2f) << p.alsoDown;
      }
      // The drop is rubbed in and goes, as in its step; the others stay out for more.
      if (std::string(p.tool) != "ShampooDrop") {
        EXPECT_TRUE(Out(tool)) << "still out for more";
      }
    }
  EXPECT_EQ(Top(), GameState::Spa) << "free play lasts until the way on";

  // Left as a child leaves them: the soap on her tummy, the bottle poured, its drop not rubbed.
  TapOn("button_soap");
  Rub(MustFind("Soap"), {At(200, 610), At(370, 610)});
  TapOn("button_shampoo");
  Rub(MustFind("ShampooBottle"), {At(287, 225)});
  Seconds(3);
  ASSERT_TRUE(Out(MustFind("ShampooDrop")));
  ASSERT_GT(PanelAlpha("SudsLayer"), 0.0f);

  // What she had on her and the tools out; the screen may go away with the way on, and then
  // takes them with it.
  std::vector<std::pair<std::string, Ref<Object>>> left;
  for (const char* t : {"Soap", "Brush", "Towel", "ShampooBottle", "ShampooDrop", "Shower"}) left.emplace_back(t, Any(t));
  std::vector<std::pair<std::string, Ref<Object>>> layers;
  for (auto& [name, alpha] : Layers()) layers.emplace_back(name, MustFind(name));
  Tap(Where(MustFind("RightArrow")));
  for (auto& [name, tool] : left)
    EXPECT_TRUE(!tool || !tool->activeInTree()) << name << " is still out";
  for (auto& [name, layer] : layers)
    EXPECT_TRUE(!layer || layer->FindComponent<ui::Panel>()->alpha() == 0) << name << " is left on her";
  Seconds(1);
  EXPECT_EQ(Top(), GameState::Dressup);
}

}  // namespace
