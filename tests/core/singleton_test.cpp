// The single-instance accessor: finding, creating (with the nested access of the game state
// manager's own creation handler), duplicates and the quitting state.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "core/game_manager_vellin.h"
#include "tests/fixture.h"

using eng::LogLevel;

namespace {
class SingletonAccess : public testing_support::WorldTest {};

TEST_F(SingletonAccess, CreatesOneWhenNoneExistsAndTheNestedAccessFindsIt) {
  GameManagerVellin* gm = GameManagerVellin::Instance();
  ASSERT_NE(gm, nullptr);
  // The manager's creation handler asks for the instance while the outer access is still
  // attaching it: it finds the new object under its first name, then the outer access names it.
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (std::vector<std::string>{
                "[Singleton] Using instance already created: new object",
                "[Singleton] An instance of GameManagerVellin is needed in the scene, so '(singleton) "
                "GameManagerVellin' was created with SurviveSceneChange.",
            }));
  EXPECT_EQ(gm->sceneObject().name, "(singleton) GameManagerVellin");
  EXPECT_EQ(world.FindAllOf<GameManagerVellin>().size(), 1u);

  // Held: later accesses return it silently, also after a scene load (it survives loads).
  log.Clear();
  ASSERT_TRUE(world.OpenSceneNow("test_minimal"));
  EXPECT_EQ(GameManagerVellin::Instance(), gm);
  EXPECT_FALSE(gm->sceneObject().destroyed());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SingletonAccess, UsesTheOneInTheSceneAndCreatesNothing) {
  Load(R"({ "objects": [ { "name": "Speaker", "components": [ { "class": "SoundSource" },
                                                             { "class": "SoundManager" } ] } ] })");
  size_t objects = world.ObjectCount();
  SoundManager* sm = SoundManager::Instance();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->sceneObject().name, "Speaker");
  EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"[Singleton] Using instance already created: Speaker"});
  EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(SingletonAccess, TwoInTheSceneReportOnceAndKeepTheFoundOne) {
  Load(R"({ "objects": [ { "name": "A", "components": [ { "class": "SoundManager" } ] },
                          { "name": "B", "components": [ { "class": "SoundManager" } ] } ] })");
  SoundManager* first = SoundManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than 1 "
                                     "singleton! Reopenning the scene might fix it."});
  log.Clear();
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(world.FindAllOf<SoundManager>().size(), 2u);  // the other one is left alone
}

TEST_F(SingletonAccess, AfterTheDefaultDestructionHandlerEveryAccessWarnsAndReturnsNone) {
  Load(R"({ "objects": [ { "id": "a", "name": "A", "components": [ { "class": "SoundManager" } ] } ] })");
  SoundManager* sm = SoundManager::Instance();
  ASSERT_NE(sm, nullptr);
  EXPECT_FALSE(SoundManager::IsApplicationQuitting());
  world.DestroyAtOnce(&sm->sceneObject());
  EXPECT_TRUE(SoundManager::IsApplicationQuitting());

  // A live one does not help: the shutdown of the class has begun.
  Load(R"({ "objects": [ { "name": "Later", "components": [ { "class": "SoundManager" } ] } ] })");
  log.Clear();
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  const std::string warning =
      "[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't create again - returning "
      "null.";
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{warning, warning}));
  EXPECT_EQ(world.FindAllOf<SoundManager>().size(), 1u);
}

TEST_F(SingletonAccess, EachWorldStartsFresh) {
  // The previous test left SoundManager quitting in its own world; this one is not.
  EXPECT_FALSE(SoundManager::IsApplicationQuitting());
}
}  // namespace
