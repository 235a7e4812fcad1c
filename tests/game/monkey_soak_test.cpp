// A monkey plays the shipped scene: seeded random taps, drags, several fingers at once and the
// back key. Nothing may crash, the navigation stack always holds registered states, and the
// number of live objects stays flat. SOAK_FRAMES sets the length (CI runs a short soak).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "tests/game/game_fixture.h"

using namespace eng;

namespace {
class MonkeySoak : public testing_support::GameTest {};

long FramesToRun() {
  const char* env = std::getenv("SOAK_FRAMES");
  long n = env ? std::atol(env) : 0;
  return n > 0 ? n : 30000;
}
}  // namespace

TEST_F(MonkeySoak, RandomPlayNeverBreaksTheGame) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  std::mt19937 rng(20261222);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto chance = [&](int percent) { return int(rng() % 100) < percent; };
  struct Finger {
    bool down = false;
    Vec2 at;
    int left = 0;
    Vec2 velocity;
  };
  Finger fingers[3];  // the mouse (-1) and two fingers (0, 1)
  const int ids[3] = {-1, 0, 1};
  long frames = FramesToRun();
  std::set<GameState> visited;
  size_t baseline = 0;
  size_t peak = 0;
  for (long f = 0; f < frames; ++f) {
    for (int i = 0; i < 3; ++i) {
      Finger& fg = fingers[i];
      if (!fg.down && chance(i == 0 ? 6 : 1)) {
        fg.down = true;
        fg.at = {uniform(-950, 950), uniform(-530, 530)};
        // Half the time the monkey aims at something that takes touches, as children do.
        if (chance(50)) {
          std::vector<Vec2> targets;
          world.VisitActive([&](Object& o) {
            for (auto* c : o.FindComponents<ui::ContactShape>())
              if (c->touchable && !c->isSensor && c->isRunning()) targets.push_back(o.WorldPosition());
            return true;
          });
          if (!targets.empty()) fg.at = targets[rng() % targets.size()];
        }
        fg.left = chance(50) ? 2 : int(rng() % 90);
        fg.velocity = {uniform(-40, 40), uniform(-40, 40)};
        world.input.pointerEvents.push_back({PointerEvent::Type::Down, ids[i], Pixel(fg.at)});
      } else if (fg.down && --fg.left <= 0) {
        fg.down = false;
        world.input.pointerEvents.push_back({PointerEvent::Type::Up, ids[i], Pixel(fg.at)});
      } else if (fg.down && fg.left > 2) {  // a hold wanders; a quick tap stays put
        if (chance(10)) fg.velocity = {uniform(-40, 40), uniform(-40, 40)};
        fg.at = fg.at + fg.velocity;
        fg.at.x = std::max(-960.0f, std::min(960.0f, fg.at.x));
        fg.at.y = std::max(-540.0f, std::min(540.0f, fg.at.y));
        world.input.pointerEvents.push_back({PointerEvent::Type::Move, ids[i], Pixel(fg.at)});
      }
    }
    if (chance(1) && chance(5)) world.input.backKeyDown = true;
    // A parent may press quit: the monkey never lets the game end, so it keeps playing.
    world.Step(1.0f / 60);
    if (auto* app = testing_support::RecordedApp(world)) app->quitRequested = false;

    MenuManagerVellin* menus = mm();
    ASSERT_NE(menus, nullptr) << "frame " << f;
    ASSERT_FALSE(menus->navigationStack->empty()) << "frame " << f;
    visited.insert(menus->navigationStack->back());
    for (GameState g : *menus->navigationStack)
      ASSERT_TRUE(menus->menuTable.count(g)) << "frame " << f << ": unregistered state " << int(g);
    if (f % 600 == 0) {
      size_t n = world.ObjectCount();
      if (f == 6000) baseline = n;
      if (f > 6000) peak = std::max(peak, n);
    }
  }
  RecordProperty("screens_seen", int(visited.size()));
  RecordProperty("objects_at_6000", int(baseline));
  RecordProperty("objects_peak", int(peak));
  // A monkey that never leaves the main menu tests nothing.
  EXPECT_GE(visited.size(), frames >= 20000 ? 4u : 1u) << "the monkey saw too few screens";
  if (baseline > 0) {
    EXPECT_LE(peak, baseline * 2 + 200) << "objects pile up: " << baseline << " -> " << peak;
  }
}
