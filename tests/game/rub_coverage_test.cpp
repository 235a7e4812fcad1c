// Rubs across the girl on the shipped scene: every pass of a tool over the part of her that it
// treats counts, wherever the child rubs (across her at any height, up and down, corner to
// corner). Each pass starts from a fresh layer and stops at its first stroke, so no treatment
// completes during the table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "spa/tool_controllers.h"
#include "tests/game/game_fixture.h"

using namespace eng;
using testing_support::GameTest;

namespace {

// A part of her in picture coordinates (600 x 1000, y down), from the character geometry.
struct Part {
  float left, top, right, bottom;
};
constexpr Part kTorso{215, 480, 360, 750};  // chest to hips: the soap
constexpr Part kFace{225, 290, 350, 400};   // the face mask
constexpr Part kBody{205, 200, 370, 860};   // head to knees: the shower and the towel
constexpr Part kHair{210, 175, 365, 260};   // the shampoo

struct RubCase {
  const char* tool;
  Part part;
  bool byHead;  // the shower is held by its head; the other tools work with their tip
};

class RubsAcrossHer : public GameTest, public ::testing::WithParamInterface<RubCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(ToSpa()); }

  // What the tool has counted so far, and a fresh layer so that it never completes.
  float Counted(Object* tool) {
    auto* c = tool->FindComponent<ToolController>();
    return c ? c->counter : -1;
  }
  void FreshLayers(bool towel) {
    for (const char* layer : {"SudsLayer", "WaterLayer", "LatherLayer"})
      MustFind(layer)->FindComponent<ui::Panel>()->SetAlpha(0);
    // The brush paints the mask on, the towel wipes it off.
    MustFind("MaskLayer")->FindComponent<ui::Panel>()->SetAlpha(towel ? 1.0f : 0.0f);
  }
  // Moves the tool so that its working point (or its head) goes from a to b at a child's speed,
  // until it has counted a stroke (so that a long pass cannot complete the treatment).
  void Pass(Object* tool, bool byHead, Vec2 a, Vec2 b) {
    const float before = Counted(tool);
    auto point = [&] { return byHead ? Where(tool) : Tip(tool); };
    auto put = [&](Vec2 p) {
      Vec2 d = p - point();
      tool->localPosition = tool->localPosition + Vec3{d.x, d.y, 0};
      Frames(1);
    };
    put({-900, -500});  // away from her between passes
    put(a);
    const int steps = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y) / 10));
    for (int k = 1; k <= steps && Counted(tool) == before; ++k) put(a + (b - a) * (float(k) / float(steps)));
    put({-900, -500});
  }
};

TEST_P(RubsAcrossHer, EveryPassOverThePartItTreatsCounts) {
  const RubCase& c = GetParam();
  Object* cam = world.FindTagged("Camera");  // the live screens; the tools start inactive
  Object* tool = cam ? cam->FindInSubtree(c.tool, false) : nullptr;
  ASSERT_NE(tool, nullptr);
  tool->SetActivation(true);
  Frames(2);
  const Part& p = c.part;
  const float m = 25;  // each pass starts and ends a little off the part
  struct Line {
    const char* what;
    Vec2 a, b;
  };
  const float w = p.right - p.left, h = p.bottom - p.top;
  std::vector<Line> lines;
  for (float f : {0.15f, 0.5f, 0.85f})
    lines.push_back({"across", At(p.left - m, p.top + f * h), At(p.right + m, p.top + f * h)});
  for (float f : {0.2f, 0.5f, 0.8f})
    lines.push_back({"up and down", At(p.left + f * w, p.top - m), At(p.left + f * w, p.bottom + m)});
  lines.push_back({"corner to corner", At(p.left - m, p.top - m), At(p.right + m, p.bottom + m)});
  lines.push_back({"the other diagonal", At(p.right + m, p.top - m), At(p.left - m, p.bottom + m)});
  for (const Line& line : lines) {
    FreshLayers(std::string(c.tool) == "Towel");
    const float before = Counted(tool);
    Pass(tool, c.byHead, line.a, line.b);
    EXPECT_GT(Counted(tool), before) << c.tool << ": a pass " << line.what << " from (" << line.a.x << ", " << line.a.y
                                     << ") to (" << line.b.x << ", " << line.b.y << ") counted nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Spa, RubsAcrossHer,
                         ::testing::Values(RubCase{"Soap", kTorso, false}, RubCase{"Shower", kBody, true},
                                           RubCase{"Brush", kFace, false}, RubCase{"Towel", kBody, false},
                                           RubCase{"ShampooDrop", kHair, false}),
                         [](const auto& info) { return std::string(info.param.tool); });

}  // namespace
