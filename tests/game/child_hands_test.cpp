// The shipped scene played as a young child plays it: tools left anywhere and in any order,
// hints that come back, controls that can be seen, a button that calls when the child is stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ambient/ambient.h"
#include "dressup/dressup_panel.h"
#include "platform/contacts/event_camera.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/tween.h"
#include "spa/tool_controllers.h"
#include "tests/game/game_fixture.h"

using namespace eng;
using testing_support::GameTest;

namespace {

class ChildHands : public GameTest {
 protected:
  // Inactive objects of the live screens too.
  Object* Any(const std::string& name) {
    Object* cam = world.FindTagged("Camera");
    return cam ? cam->FindInSubtree(name, false) : nullptr;
  }
  // Moves a tool (not through a touch: several lie on one another) so that its working point
  // visits the points, a child's speed, and leaves it where the last point is.
  void Slide(Object* tool, const std::vector<Vec2>& points, Vec2 work = {0, 0}) {
    for (Vec2 p : points) {
      Vec2 d = p - (Where(tool) + work);
      const int steps = std::max(1, int(std::hypot(d.x, d.y) / 12));
      Vec3 start = tool->localPosition;
      for (int k = 1; k <= steps; ++k) {
        tool->localPosition = start + Vec3{d.x, d.y, 0} * (float(k) / float(steps));
        Frames(1);
      }
    }
  }
  std::vector<Vec2> Zigzag(Vec2 c, float half, int passes, float dy) {
    std::vector<Vec2> out;
    for (int i = 0; i < passes; ++i) {
      float y = (i % 3 - 1) * dy;
      out.push_back(c + Vec2{-half, y});
      out.push_back(c + Vec2{half, y});
    }
    return out;
  }
  static bool PutAway(Object* tool) { return !tool->activeInTree() || tool->localScale.x == 0; }
  // The hint hands drawn now (a hand shrunk away with its tool is not seen).
  std::vector<const Object*> ShownHands() {
    std::vector<const Object*> out;
    for (auto& item : ui::BuildDrawList(world))
      if (item.object && item.object->FindComponent<HandIndicator>() && std::fabs(item.transform.Det()) > 0.01f &&
          item.color.a > 0.01f)
        out.push_back(item.object);
    return out;
  }
  // The one hand shown, or a failure naming the ones there are.
  const Object* TheHand() {
    auto hands = ShownHands();
    if (hands.size() == 1) return hands[0];
    std::string where;
    for (auto* h : hands) where += " " + (h->parent() ? h->parent()->name : std::string("?"));
    ADD_FAILURE() << hands.size() << " hands shown:" << where;
    return nullptr;
  }
  // The one hand shown points at `button` (from above, over its middle).
  void ExpectHandOnButton(const std::string& button) {
    SCOPED_TRACE("the hand on " + button);
    const Object* hand = TheHand();
    Object* b = MustFind(button);
    if (!hand || !b) return;
    EXPECT_NEAR(hand->WorldPosition().x, Where(b).x, 1);
    EXPECT_GT(hand->WorldPosition().y, Where(b).y);
    EXPECT_LT(hand->WorldPosition().y + 85, 540) << "all of it on the screen";
  }
  // The one hand shown is the tool's, and its way goes from the tool to her spot for it.
  void ExpectHandFromToolToHer(const std::string& tool, const std::string& spot) {
    SCOPED_TRACE("the hand of " + tool);
    const Object* hand = TheHand();
    Object* t = MustFind(tool);
    Object* s = Any(spot);
    if (!hand || !t || !s) return;
    EXPECT_EQ(hand->parent(), t);
    auto* way = hand->FindComponent<ui::PositionTween>();
    Vec2 go = Where(s) - Where(t);
    EXPECT_NEAR(way->to.x - way->from.x, go.x, 1);
    EXPECT_NEAR(way->to.y - way->from.y, go.y, 1);
    EXPECT_GT(std::hypot(go.x, go.y), 200) << "a way, not a wiggle in place";
  }

};

// Every button first, the tools then used in a muddled order and left on her: when the spa is
// done no tool is left out and neither soap nor face mask is left on her.
TEST_F(ChildHands, NoToolAndNoMaskIsLeftOnHerWhenTheSpaIsDone) {
  ToSpa();
  for (const char* b : {"button_soap", "button_shower", "button_mask", "button_towel", "button_shampoo"}) TapOn(b);
  Object* soap = MustFind("Soap");
  Object* brush = MustFind("Brush");
  Object* towel = MustFind("Towel");
  Object* shower = MustFind("Shower");
  ASSERT_TRUE(soap && brush && towel && shower && MustFind("ShampooBottle"));
  Slide(soap, Zigzag(At(287, 610), 70, 2, 40));               // a little soap, left on her tummy
  Slide(brush, Zigzag(At(287, 340), 60, 2, 20), {0, -120});   // a little mask, the brush left on her face
  ASSERT_GT(PanelAlpha("MaskLayer"), 0.0f);
  ASSERT_LT(PanelAlpha("MaskLayer"), 1.0f);
  Seconds(1);
  ASSERT_FALSE(PutAway(brush));
  Slide(shower, Zigzag(At(287, 500), 110, 30, 150), {0, -90});   // the first pass
  Seconds(4);
  EXPECT_TRUE(PutAway(soap)) << "the shower has washed her: the soap goes back";
  EXPECT_EQ(SpriteColor("button_soap"), (Color{0.5f, 0.5f, 0.5f, 1}));

  TapOn("button_shower");  // the second pass; the towel and the bottle never used
  Seconds(1);
  Slide(shower, {At(287, 500), At(200, 500)}, {0, -90});
  Seconds(7);
  ASSERT_NE(Live("RightArrow"), nullptr) << "the spa is done";
  const Object* hand = TheHand();
  EXPECT_TRUE(hand && hand->parent() == Live("RightArrow")) << "the one hand shows the way on";
  for (const char* t : {"Soap", "Brush", "Towel", "ShampooBottle", "ShampooDrop", "Shower"})
    EXPECT_TRUE(PutAway(Any(t))) << t << " is still out";
  EXPECT_EQ(PanelAlpha("MaskLayer"), 0.0f) << "the face mask is washed off";
  EXPECT_EQ(PanelAlpha("SudsLayer"), 0.0f) << "the soap is washed off";
  EXPECT_NE(Live("Celebration"), nullptr);
  auto heard = testing_support::RecordedAudio(world)->Heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "spaDoneSound"), heard.end());
}

TEST_F(ChildHands, AHintHandComesBackWhenTheToolLiesUnusedUntilItsStepIsDone) {
  ToSpa();
  TapOn("button_soap");
  Object* soap = MustFind("Soap");
  Object* hand = soap ? soap->FindInSubtree("HintHand", false) : nullptr;
  ASSERT_TRUE(soap && hand);
  Seconds(1);
  Tap(Where(soap));  // picked up and put down unused
  EXPECT_FALSE(hand->activeFlag());
  Seconds(2);
  EXPECT_FALSE(hand->activeFlag()) << "not while the child may still be about to use it";
  Seconds(1.5f);
  ASSERT_TRUE(hand->activeFlag());
  Vec3 p = hand->localPosition;
  Seconds(0.6f);
  EXPECT_NE(hand->localPosition, p) << "it moves again";
  // Done: the hand that comes back shows nothing.
  Slide(soap, Zigzag(At(287, 610), 80, 20, 60));
  Seconds(1);
  Tap({-900, -500});
  Seconds(4);
  auto* picture = hand->FindComponent<ui::TextureWidget>();
  EXPECT_TRUE(!hand->activeInTree() || !picture->enabled());
}

// Where each tool rests (the drop: where it lands on her hair), its hand, at either end of its
// movement, keeps off her eyes.
TEST_F(ChildHands, HintHandsKeepOffHerEyes) {
  ToSpa();
  // Both eyes, from the character geometry (centres (247, 343) and (327, 343)), with lashes.
  const Vec2 eyeMin = At(222, 362), eyeMax = At(352, 322);
  for (const char* tool : {"Soap", "Shower", "Brush", "Towel", "ShampooBottle", "ShampooDrop"}) {
    SCOPED_TRACE(tool);
    Object* hand = Any(tool) ? Any(tool)->FindInSubtree("HintHand", false) : nullptr;
    ASSERT_NE(hand, nullptr);
    auto* move = hand->FindComponent<ui::PositionTween>();
    ASSERT_NE(move, nullptr);
    for (Vec3 local : {move->from, move->to}) {
      Vec2 c = hand->parent()->WorldMatrix().Apply({local.x, local.y});
      const float hw = 75, hh = 85;  // the hand picture, 150 x 170
      bool overlaps = c.x - hw < eyeMax.x && c.x + hw > eyeMin.x && c.y - hh < eyeMax.y && c.y + hh > eyeMin.y;
      EXPECT_FALSE(overlaps) << "hand at (" << c.x << ", " << c.y << ")";
    }
  }
}

// A tool let go where a child could not take it again flies back to where she took it from: on
// a control (which hides it, or which it hides, and which takes the tap meant for it) or partly
// out of sight (beyond the layout: off a 16:9 window, on the bars of another). Let go on the
// open floor it stays. The back arrow keeps its tap.
TEST_F(ChildHands, AToolLetGoOutOfReachFliesBackAndOneInReachStays) {
  ToSpa();
  TapOn("button_soap");
  Object* soap = MustFind("Soap");
  ASSERT_TRUE(soap && MustFind("BackButton") && MustFind("MenuButton") && MustFind("button_mask"));
  Seconds(0.5f);
  struct Case {
    const char* where;
    Vec2 to;
    bool stays;
  };
  for (const Case& c : std::vector<Case>{{"on the back arrow", Where(MustFind("BackButton")), false},
                                         {"on the menu button", Where(MustFind("MenuButton")), false},
                                         {"on a step's button", Where(MustFind("button_mask")), false},
                                         {"in the bottom right corner", {930, -510}, false},
                                         {"half over the top edge", {0, 520}, false},
                                         {"beyond the right edge", {1400, 280}, false},
                                         {"on the floor by the bath", {-450, -260}, true}}) {
    SCOPED_TRACE(c.where);
    const Vec2 from = Where(soap);
    Press(from);
    for (int k = 1; k <= 20; ++k) MoveTo(from + (c.to - from) * (float(k) / 20));
    Release(c.to);
    Seconds(0.6f);
    const Vec2 want = c.stays ? c.to : from;
    EXPECT_LT(std::hypot(Where(soap).x - want.x, Where(soap).y - want.y), 5)
        << "the soap is at " << Where(soap).x << ", " << Where(soap).y;
  }
  TapOn("BackButton");
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);
}

// Each control of the screens is on screen, drawn, and takes the press.
TEST_F(ChildHands, TheSpaBackAndTheDressUpReplayAndTheRowOnTheEndFrameCanBeSeenAndPressed) {
  ToSpa();
  auto reachable = [&](const std::string& name) {
    Object* o = MustFind(name);
    return o && ui::EventCamera::Of(world).PickAt(world, Where(o)) == o && std::fabs(Where(o).x) < 960 &&
           std::fabs(Where(o).y) < 540;
  };
  ASSERT_TRUE(reachable("BackButton"));
  TapOn("BackButton");
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);

  TapOn("Girl1");
  mm()->PushMenu(GameState::Dressup);
  Seconds(0.5f);
  ASSERT_TRUE(reachable("ReplayButton"));
  TapOn("ReplayButton");
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);

  TapOn("Girl1");
  mm()->PushMenu(GameState::Dressup);
  Seconds(0.5f);
  MustFind("Dressup")->FindComponent<DressupPanel>()->OnNextButtonPressed();
  Seconds(1.5f);
  TapOn("MenuButton");
  Seconds(0.5f);
  // The row comes out over the gold frame, not behind it.
  auto list = ui::BuildDrawList(world);
  auto drawnAt = [&](const std::string& name) {
    const Object* o = MustFind(name);
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].object == o) return int(i);
    return -1;
  };
  for (const char* b : {"dressHome", "dressSound", "dressReplay"}) EXPECT_GT(drawnAt(b), drawnAt("Frame")) << b;
  ASSERT_TRUE(reachable("dressHome"));
  TapOn("dressHome");
  // Home; the main menu's second start of the run asks for a rating.
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel, GameState::Feedback}));
}

// Every step is shown by one hand: on the next step's button until it is pressed, then moving
// from the tool to her; when the spa is done, on the way on.
TEST_F(ChildHands, EveryStepIsShownByOneHandOnItsButtonThenFromTheToolToHer) {
  ToSpa("Girl2");
  struct Step {
    const char* button;
    const char* tool;
    const char* spot;
    Vec2 where;  // canvas pixels of the part of her it treats
    float half, dy;
    std::function<bool()> done;
    float after;  // seconds for the step to close
  };
  const Step steps[] = {
      {"button_soap", "Soap", "SpotSoap", {287, 610}, 110, 40, [&] { return PanelAlpha("SudsLayer") >= 1; }, 1},
      {"button_shower", "Shower", "SpotShower", {287, 500}, 130, 120, [&] { return PanelAlpha("WaterLayer") >= 1; }, 4},
      {"button_mask", "Brush", "SpotBrush", {287, 340}, 70, 30, [&] { return PanelAlpha("MaskLayer") >= 1; }, 1},
      {"button_towel", "Towel", "SpotTowel", {287, 500}, 130, 120, [&] { return PanelAlpha("MaskLayer") <= 0.1f; }, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tool);
    ExpectHandOnButton(s.button);
    TapOn(s.button);
    ExpectHandFromToolToHer(s.tool, s.spot);
    Object* tool = MustFind(s.tool);
    ASSERT_NE(tool, nullptr);
    RubUntil(tool, At(s.where.x, s.where.y), s.half, s.done, 80, s.dy);
    ASSERT_TRUE(s.done());
    Seconds(s.after);
  }
  ExpectHandOnButton("button_shampoo");
  TapOn("button_shampoo");
  ExpectHandFromToolToHer("ShampooBottle", "SpotShampoo");
  Rub(MustFind("ShampooBottle"), {At(287, 225)}, 10);
  Seconds(2.5f);
  Object* drop = MustFind("ShampooDrop");
  ASSERT_NE(drop, nullptr);
  const Object* dropHand = TheHand();
  EXPECT_TRUE(dropHand && dropHand->parent() == drop) << "the drop's hand shows where to rub";
  RubUntil(drop, At(287, 225), 80, [&] { return PanelAlpha("LatherLayer") >= 1; }, 80, 25);
  Seconds(1.5f);
  ExpectHandOnButton("button_shower");
  TapOn("button_shower");
  Seconds(0.6f);
  ExpectHandFromToolToHer("Shower", "SpotShower");
  Rub(MustFind("Shower"), {At(287, 500), At(200, 500), At(380, 500)});
  Seconds(7);
  const Object* last = TheHand();
  EXPECT_TRUE(last && last->parent() == Live("RightArrow")) << "the way on is shown";
}

// Tapping ahead, the towel wiped before the shower: the brush goes back unused, and no button of
// a step that is over turns white again when a step before it ends (white is the next step).
TEST_F(ChildHands, AButtonWhoseStepIsOverNeverTurnsWhiteAgain) {
  const Color white{1, 1, 1, 1}, gray{0.5f, 0.5f, 0.5f, 1};
  ToSpa();
  for (const char* b : {"button_soap", "button_shower", "button_mask", "button_towel"}) TapOn(b);
  Object* towel = MustFind("Towel");
  ASSERT_NE(towel, nullptr);
  RubUntil(towel, At(287, 500), 130, [&] { return towel->FindComponent<WipingController>()->stopOnTriggerEnter; },
           20, 120);
  Seconds(1);
  EXPECT_TRUE(PutAway(Any("Brush"))) << "the towel wiped: the brush's time is over";
  EXPECT_EQ(SpriteColor("button_mask"), gray);
  EXPECT_EQ(SpriteColor("button_towel"), gray);
  EXPECT_EQ(SpriteColor("button_shampoo"), white);
  Object* shower = MustFind("Shower");
  RubUntil(shower, At(287, 500), 130, [&] { return PanelAlpha("WaterLayer") >= 1; }, 80, 120);
  Seconds(1);
  for (const char* b : {"button_soap", "button_shower", "button_mask", "button_towel"})
    EXPECT_EQ(SpriteColor(b), gray) << b;
  EXPECT_EQ(SpriteColor("button_shampoo"), white);
  ExpectHandOnButton("button_shampoo");
}

TEST_F(ChildHands, TheWardrobeCallsAChildWhoIsStuckUntilSheWearsSomething) {
  ToSpa();
  mm()->PushMenu(GameState::Dressup);
  Object* call = MustFind("Grid");
  ASSERT_NE(call, nullptr);
  auto* pulse = call->FindComponent<ui::ScaleTween>();
  Seconds(3);
  EXPECT_FALSE(pulse->enabled()) << "not while the child is busy";
  EXPECT_TRUE(ShownHands().empty());
  Seconds(3);
  EXPECT_TRUE(pulse->enabled()) << "after a few idle seconds";
  const Object* hand = TheHand();
  ASSERT_NE(hand, nullptr) << "a hand points at the wardrobe's first cell";
  Vec2 h = hand->WorldPosition(), b = Where(MustFind("Cell1"));
  EXPECT_NEAR(h.x, b.x, 40);
  EXPECT_LT(h.y, b.y) << "from below it";
  TapOn("Cat_necklace");
  EXPECT_FALSE(pulse->enabled()) << "a touch calms it";
  EXPECT_TRUE(ShownHands().empty()) << "and takes the hand away";
  EXPECT_EQ(call->localScale, (Vec3{1, 1, 1}));
  Seconds(1.5f);
  TapOn("Cell2");
  ASSERT_NE(Live("RightArrow"), nullptr);
  Seconds(8);
  EXPECT_FALSE(pulse->enabled()) << "the way on is open: no more calling";
  TapOn("Cell2");  // off again: nothing leads on, and the call comes back
  EXPECT_EQ(Live("RightArrow"), nullptr);
  Seconds(8);
  EXPECT_TRUE(pulse->enabled());
}

}  // namespace
