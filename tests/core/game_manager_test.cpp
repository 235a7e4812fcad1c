// The game state manager: the kept manager across scene loads, the duplicate of a later scene,
// the state-change event, pause and the random praise voice.
#include <gtest/gtest.h>

#include <map>

#include "audio/sound_manager.h"
#include "core/game_manager_vellin.h"
#include "tests/fixture.h"

namespace {
// Holds the smallest scene that brings a game manager, with the tag on its object. Loading it a
// second time into the same world gives two managers, which is how the duplicate below is made.
constexpr const char* kTaggedManager = R"({ "objects": [
  { "name": "Manager", "tag": "GameManager", "components": [ { "class": "GameManagerVellin" } ] } ] })";

// A behaviour that owns a handler and "forgets" to unsubscribe.
class CoreEventListener : public eng::Behaviour {};

class GameManagerTest : public testing_support::WorldTest {
 protected:
  GameManagerTest() {
    // The registry is one for the whole process while the fixture is built anew for each test, so
    // the class goes in through RegisterOnce.
    testing_support::RegisterOnce([] { eng::Registry::Get().Add<CoreEventListener>("CoreEventListener"); });
  }
};

TEST_F(GameManagerTest, KeptManagerSurvivesLoadsWithItsStateAndDuplicateLeaves) {
  Load(kTaggedManager);
  GameManagerVellin* kept = GameManagerVellin::Instance();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->List(content::FindKind("Dress")->category).size(), 8u);
  EXPECT_EQ(kept->List(content::FindKind("Necklace")->category).size(), 7u);
  // The manager subscribes to its own event, so the handler counts in this test start at one, not
  // zero.
  EXPECT_EQ(kept->GameStateChanged.HandlerCount(), 1u);  // its own handler
  kept->selectedCharacter = "character_2";
  kept->count = 3;
  kept->navigationManager->Save("Other", std::make_shared<NavigationStack>(NavigationStack{GameState::Spa}));

  ASSERT_TRUE(world.OpenSceneNow("test_minimal"));
  Load(kTaggedManager);  // a later scene brings a manager of its own
  auto managers = world.FindAllOf<GameManagerVellin>();
  ASSERT_EQ(managers.size(), 2u);
  // The search promises no order, so the duplicate is whichever of the two is not the kept one.
  GameManagerVellin* duplicate = managers[0] == kept ? managers[1] : managers[0];
  EXPECT_EQ(kept->GameStateChanged.HandlerCount(), 2u);  // the newcomer subscribed to the kept one
  EXPECT_EQ(duplicate->List(content::FindKind("Dress")->category).size(), 8u);            // it fills its own fields all the same

  Frames(1);  // the newcomer leaves at the end of the frame
  EXPECT_EQ(world.FindAllOf<GameManagerVellin>().size(), 1u);
  EXPECT_EQ(GameManagerVellin::Instance(), kept);
  EXPECT_FALSE(GameManagerVellin::IsApplicationQuitting());
  // Its handler went with it: nothing of the destroyed manager runs on the next change.
  EXPECT_EQ(kept->GameStateChanged.HandlerCount(), 1u);
  kept->ChangeGameStateTo(GameState::Spa);
  EXPECT_EQ(kept->selectedCharacter, "character_2");
  EXPECT_EQ(kept->count, 3);
  // This has to stop the test on a missing entry: indexing would insert a null pointer under the
  // name, and the next line dereferences it.
  ASSERT_EQ(kept->navigationManager->navigationStacks.count("Other"), 1u);
  EXPECT_EQ(*kept->navigationManager->navigationStacks["Other"], NavigationStack{GameState::Spa});
}

TEST_F(GameManagerTest, LastTaggedManagerGoingEndsTheAccessor) {
  Load(kTaggedManager);
  GameManagerVellin* gm = GameManagerVellin::Instance();
  ASSERT_NE(gm, nullptr);
  // No frame runs after this, so the accessor has to know of the loss as soon as the object goes.
  // A leaving duplicate does not have this effect, as the test above shows.
  world.DestroyAtOnce(&gm->sceneObject());
  EXPECT_TRUE(GameManagerVellin::IsApplicationQuitting());
  EXPECT_EQ(GameManagerVellin::Instance(), nullptr);
}

TEST_F(GameManagerTest, EventCallsHandlersInOrderAndNeverOneOfADestroyedOwner) {
  Load(kTaggedManager);
  auto objs = Load(R"({ "objects": [ { "name": "Listener", "components": [ { "class": "CoreEventListener" } ] } ] })");
  GameManagerVellin* gm = GameManagerVellin::Instance();
  std::vector<std::string> calls;
  // Has no owner, so it stays until its token is handed back.
  auto t1 = gm->SubscribeGameStateChanged([&](GameState g) { calls.push_back("first " + GameStateName(g)); });
  // The second argument ties the handler to the listener component, which never unsubscribes by
  // itself.
  gm->SubscribeGameStateChanged([&](GameState g) { calls.push_back("owned " + GameStateName(g)); },
                                objs[0]->FindComponent<CoreEventListener>());
  gm->SubscribeGameStateChanged([&](GameState g) { calls.push_back("last " + GameStateName(g)); });

  gm->ChangeGameStateTo(GameState::Dressup);
  EXPECT_EQ(calls, (std::vector<std::string>{"first Dressup", "owned Dressup", "last Dressup"}));

  calls.clear();
  world.DestroyAtOnce(objs[0]);
  EXPECT_TRUE(gm->UnsubscribeGameStateChanged(t1));
  EXPECT_FALSE(gm->UnsubscribeGameStateChanged(t1));
  gm->ChangeGameStateTo(GameState::Quit);
  // Of the three handlers, "owned" went with its destroyed owner and "first" through its token, so
  // one call is left.
  EXPECT_EQ(calls, std::vector<std::string>{"last Quit"});
}

TEST_F(GameManagerTest, PauseAndUnpauseSwitchTheTimeScale) {
  Load(kTaggedManager);
  GameManagerVellin* gm = GameManagerVellin::Instance();
  gm->PauseGame();
  EXPECT_TRUE(gm->isPaused);
  EXPECT_EQ(world.timeScale(), 0.0f);
  gm->UnPauseGame();
  EXPECT_FALSE(gm->isPaused);
  EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(GameManagerTest, RandomPraiseVoicesAreEquallyLikely) {
  Load(R"({ "objects": [
    { "name": "Manager", "tag": "GameManager", "components": [ { "class": "GameManagerVellin" } ] },
    { "name": "Sound", "components": [ { "class": "SoundSource" }, { "class": "SoundManager", "fields": {
        "voiceGreat": "voiceGreat", "voiceNice": "voiceNice", "voiceWellDone": "voiceWellDone",
        "voiceYouMadeit": "voiceYouMadeit" } } ] } ] })");
  Frames(1);
  GameManagerVellin* gm = GameManagerVellin::Instance();
  auto* audio = testing_support::RecordedAudio(world);
  audio->events.clear();
  const int n = 800;
  for (int i = 0; i < n; ++i) {
    gm->PlayRandomVoices();
    // One frame as long as the whole gap puts each request past the limit. With a shorter frame
    // some requests would be dropped and the counts would no longer add up to 800.
    Frames(1, SoundManager::kPraiseGap);  // praise comes every kPraiseGap at most
  }
  std::map<std::string, int> counts;
  for (auto& clip : audio->ClipsPlayedOnce()) ++counts[clip];
  // A voice that was never picked has no entry in the map, so the loop below would not notice it.
  ASSERT_EQ(counts.size(), 4u);
  for (auto& [clip, c] : counts) {
    // Of 800 draws each voice expects 200, and 141 to 259 pass. The standard deviation is about 12
    // (the root of 800 * 0.25 * 0.75), so the margin of 60 is nearly five of them and chance alone
    // hardly ever fails the test.
    EXPECT_GT(c, n / 4 - 60) << clip;
    EXPECT_LT(c, n / 4 + 60) << clip;
  }
}
}  // namespace
