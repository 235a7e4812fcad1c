// Looping decorations: when each one shows, hides or plays its tween.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ambient/ambient.h"
#include "platform/runtime/registry.h"
#include "platform/ui/tween.h"
#include "tests/fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {
// Loads small scenes written as JSON, steps the world and checks which way each tween plays and
// when objects show or flip. The timed tests take their zero from FirstFrame, so it has to run
// after the scene is loaded and before times are compared. PlaysOf then steps on and collects the
// plays, and ExpectPlays compares them with the expected times and alternating directions. The
// cloud and wave tests start their movement by a direct call and count time from there.
constexpr float kStep = 1.0f / 64;  // exact in binary, so due times fall on frames

class Ambient : public testing_support::WorldTest {
 protected:
  // Steps `seconds` in small frames and returns the moments (since the first frame) at which
  // the tween was played, told by the change of its direction, each with that direction.
  struct Play {
    float at;
    bool forward;
  };
  // The clock is read after the step, so zero is the end of the first frame, and a delay of 0.5 s
  // falls due 32 frames later.
  void FirstFrame() {
    world.Step(kStep);
    firstFrameAt = world.time();
  }
  float SinceFirstFrame() const { return world.time() - firstFrameAt; }
  // A play in the direction the tween already has goes unseen, so this suits only tweens that
  // alternate. It moves the world on, and a second call continues where the first stopped, with
  // times still counted from the first frame.
  std::vector<Play> PlaysOf(Tween* tween, float seconds) {
    std::vector<Play> plays;
    bool forward = tween->playingForward();
    // Rounded, not cut: 2.2 s is 140.8 frames and becomes 141.
    int frames = int(std::lround(seconds / kStep));
    for (int i = 1; i <= frames; ++i) {
      world.Step(kStep);
      if (tween->playingForward() != forward) {
        forward = tween->playingForward();
        plays.push_back({SinceFirstFrame(), forward});
      }
    }
    return plays;
  }
  static void ExpectPlays(const std::vector<Play>& plays, std::vector<float> times, bool firstForward) {
    // A wrong count ends this helper here, before the loop could index past the end of the plays;
    // the calling test goes on.
    ASSERT_EQ(plays.size(), times.size());
    for (size_t i = 0; i < times.size(); ++i) {
      // Half a frame of tolerance means that a play one frame early or late fails.
      EXPECT_NEAR(plays[i].at, times[i], kStep / 2) << "play " << i;
      EXPECT_EQ(plays[i].forward, i % 2 == 0 ? firstForward : !firstForward) << "play " << i;
    }
  }
  float firstFrameAt = 0;
};

TEST_F(Ambient, BlinkShowsTheClosedEyesForAFifthOfASecondEveryTwoPointSeven) {
  Load(R"({ "objects": [
    { "id": "eye", "name": "Eye", "active": false },
    { "name": "Girl", "components": [ { "class": "BlinkAction", "fields": { "blinkEye": "@eye" } } ] } ] })");
  Object* eye = Find("Eye");
  // Shut and open times in turn: shut at 0.5, open 0.2 s later, and shut again 2.7 s after the
  // last shutting (0.5, 3.2, 5.9).
  const float edges[] = {0.5f, 0.7f, 3.2f, 3.4f, 5.9f, 6.1f};
  FirstFrame();
  while (SinceFirstFrame() < 6.8f) {
    world.Step(kStep);
    float t = SinceFirstFrame();
    bool nearEdge = false;  // a step falls due on the first frame at or after its time
    // The frames within two steps (about 0.03 s) of an edge are not judged, since 0.7 s, for one,
    // is 44.8 frames and falls between two.
    for (float e : edges) nearEdge = nearEdge || std::fabs(t - e) < 2 * kStep;
    if (nearEdge) continue;
    bool shut = (t > 0.5f && t < 0.7f) || (t > 3.2f && t < 3.4f) || (t > 5.9f && t < 6.1f);
    ASSERT_EQ(eye->activeFlag(), shut) << "at " << t << " s";
  }
}

TEST_F(Ambient, JumpAlternatesEveryInterval) {
  struct Case {
    const char* fields;
    float seconds;
    std::vector<float> plays;
  } cases[] = {
      {"", 2.2f, {0.5f, 1.0f, 1.5f, 2.0f}},
      {R"("INTERVAL": 2)", 6.5f, {2.0f, 4.0f, 6.0f}},
  };
  for (const auto& c : cases) {
    // With no fields given the text still forms a valid empty object, so the first case runs on
    // the class's own interval of 0.5 s.
    Load(std::string(R"({ "objects": [ { "name": "Star", "components": [
      { "class": "PositionTween", "enabled": false, "fields": { "from": [0, 0], "to": [0, 40], "duration": 0.3 } },
      { "class": "TweenJumpContinous", "fields": { )") + c.fields + " } } ] } ] }");
    auto* tween = Find("Star")->FindComponent<PositionTween>();
    FirstFrame();
    ExpectPlays(PlaysOf(tween, c.seconds), c.plays, /*firstForward=*/false);
    // Removed at once, so that Find in the next case cannot meet this case's star.
    world.DestroyAtOnce(Find("Star"));
  }
}

TEST_F(Ambient, RotationWithoutATweenKeepsItsRhythm) {
  Load(R"({ "objects": [ { "name": "Flower", "components": [ { "class": "TweenRotationContinous" } ] } ] })");
  Object* flower = Find("Flower");
  FirstFrame();
  // Long enough for the plays due at 0.5 and 1.0 to pass while there is no tween to play.
  Seconds(1.2f, kStep);
  ASSERT_TRUE(flower->FindComponent<TweenRotationContinous>()->HasPendingCalls());
  auto* tween = flower->AttachNew<RotationTween>();
  // Left disabled, so that the component's next due play is what sets it going.
  tween->SetEnabled(false);
  // Plays at 0.5 (reverse) and 1.0 (forward) found nothing; the next is reverse at 1.5.
  ExpectPlays(PlaysOf(tween, 1.1f), {1.5f, 2.0f}, /*firstForward=*/false);
}

TEST_F(Ambient, HandIndicatorStopsForGoodOnceItsObjectIsHidden) {
  Load(R"({ "objects": [
    { "id": "hand", "name": "Hand", "components": [
      { "class": "PositionTween", "enabled": false, "fields": { "from": [0, 0], "to": [30, 0], "duration": 0.4 } } ] },
    { "name": "Hint", "components": [ { "class": "HandIndicator", "fields": { "handIndicator": "@hand" } } ] } ] })");
  auto* tween = Find("Hand")->FindComponent<PositionTween>();
  Object* hint = Find("Hint");
  FirstFrame();
  ExpectPlays(PlaysOf(tween, 1.2f), {0.5f, 1.0f}, /*firstForward=*/false);
  // The object hidden is the one carrying the HandIndicator; the hand itself stays active, so its
  // tween could still be played.
  hint->SetActivation(false);
  Seconds(0.3f, kStep);
  hint->SetActivation(true);
  // Two seconds would hold about four plays at the 0.5 s rhythm, had showing the object again
  // resumed it.
  EXPECT_TRUE(PlaysOf(tween, 2).empty());
  EXPECT_FALSE(hint->FindComponent<HandIndicator>()->HasPendingCalls());
}

TEST_F(Ambient, CloudsDriftAndComeBackMirrored) {
  Load(R"({ "objects": [
    { "id": "c1", "name": "Cloud1", "components": [ { "class": "PositionTween", "enabled": false,
        "fields": { "from": [0, 0], "to": [500, 0], "duration": 15 } } ] },
    { "id": "c2", "name": "Cloud2", "components": [ { "class": "PositionTween", "enabled": false,
        "fields": { "from": [0, 100], "to": [-500, 100], "duration": 15 } } ] },
    { "name": "Sky", "components": [ { "class": "CloudMovementGimic", "fields": { "cloud_1": "@c1", "cloud_2": "@c2" } } ] },
    { "name": "OneCloudSky", "components": [ { "class": "CloudMovementGimic", "fields": { "cloud_1": "@c1" } } ] } ] })");
  Object* c1 = Find("Cloud1");
  Object* c2 = Find("Cloud2");
  auto* sky = Find("Sky")->FindComponent<CloudMovementGimic>();
  auto* lonely = Find("OneCloudSky")->FindComponent<CloudMovementGimic>();
  Seconds(1);
  EXPECT_FALSE(c1->FindComponent<PositionTween>()->enabled()) << "nothing moves until the scene starts it";

  // Both skies share the first cloud. This one turns and reverses it before finding the second
  // missing, so the second keeps its scale.
  lonely->PlayReverseMovement();
  EXPECT_EQ(c1->localScale, (Vec3{-1, 1, 1}));
  EXPECT_FALSE(c1->FindComponent<PositionTween>()->playingForward());
  EXPECT_EQ(c2->localScale, (Vec3{1, 1, 1}));
  EXPECT_FALSE(lonely->HasPendingCalls()) << "one cloud missing: the loop stops there";

  // Undoes the mirroring left by the other sky and starts the 20 s wait for the turn.
  sky->PlayForwardMovement();
  EXPECT_EQ(c1->localScale, (Vec3{1, 1, 1}));
  EXPECT_TRUE(c2->FindComponent<PositionTween>()->playingForward());
  // Stops just short of the turn at 20 s; the 15 s tweens have ended by then, but the clouds are
  // not yet mirrored.
  Seconds(19.9f, 0.05f);
  EXPECT_EQ(c2->localScale, (Vec3{1, 1, 1}));
  Seconds(0.2f, 0.05f);
  EXPECT_EQ(c1->localScale, (Vec3{-1, 1, 1}));
  EXPECT_EQ(c2->localScale, (Vec3{-1, 1, 1}));
  EXPECT_FALSE(c2->FindComponent<PositionTween>()->playingForward());
  // Reaches about 40.1 s, just past the second turn, which puts the scale back and plays forward
  // again.
  Seconds(20, 0.05f);
  EXPECT_EQ(c2->localScale, (Vec3{1, 1, 1}));
  EXPECT_TRUE(c1->FindComponent<PositionTween>()->playingForward());
}

TEST_F(Ambient, WavesReverseTheGivenObjectsScaleTweenOnRequest) {
  Load(R"({ "objects": [
    { "id": "wave", "name": "Wave", "scale": 0.5, "components": [ { "class": "ScaleTween", "enabled": false,
        "fields": { "from": [1, 1, 1], "to": [1.5, 1.5, 1], "duration": 0.5 } } ] },
    { "id": "sea", "name": "Sea", "components": [ { "class": "TweenWaves" } ] } ] })");
  auto* tween = Find("Wave")->FindComponent<ScaleTween>();
  Seconds(2);
  EXPECT_FALSE(tween->enabled());
  // The scene's scale of 0.5 lies outside the tween's range of 1 to 1.5, so a tween that had
  // touched the object would show here.
  EXPECT_FLOAT_EQ(Find("Wave")->localScale.x, 0.5f);

  // The method is bound by name on the sea, but the tween it plays is that of the object passed as
  // argument.
  Binding call{Find("Sea")->FindComponent<TweenWaves>(), "StartReverseTween", Find("Wave")};
  call.CallLater();
  // No frame is stepped in between, so the call has to take effect at once.
  EXPECT_TRUE(tween->enabled());
  EXPECT_FALSE(tween->playingForward());
  // Twice the tween's 0.5 s, so it has finished and a repeat would have had time to show.
  Seconds(1);
  EXPECT_FLOAT_EQ(Find("Wave")->localScale.x, 1) << "back at the start value";
  EXPECT_FALSE(tween->enabled()) << "played once, nothing scheduled";
}

TEST_F(Ambient, TheInertClassesAreNamedAndHoldTheirLimits) {
  EXPECT_NE(Registry::Get().Find("SetRenderQueue"), nullptr);
  MinMaxRangeAttribute range(0.2f, 3);
  EXPECT_FLOAT_EQ(range.minLimit, 0.2f);
  EXPECT_FLOAT_EQ(range.maxLimit, 3);
}

}  // namespace
