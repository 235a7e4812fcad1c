// Say it again on the shipped spa: a tap on her face, or on the hint hand, repeats the last
// instruction; a tap elsewhere on her, or on her face while a tool is held, does not.
#include <gtest/gtest.h>

#include <algorithm>

#include "spa/say_it_again.h"
#include "tests/game/game_fixture.h"

namespace {
class SayItAgainTest : public testing_support::GameTest {
 protected:
  int Said(const std::string& clip) {
    auto heard = testing_support::RecordedAudio(world)->Heard();
    return static_cast<int>(std::count(heard.begin(), heard.end(), clip));
  }
};
}  // namespace

TEST_F(SayItAgainTest, HerFaceOrTheHintHandRepeatsTheInstruction) {
  ASSERT_NO_FATAL_FAILURE(ToSpa("Girl2"));
  Seconds(4);  // "Let's use the soap!" has been said
  ASSERT_EQ(Said("voiceUseSoap"), 1);
  struct Case {
    const char* what;
    std::function<void()> tap;
    int saidAfter;
  };
  const Case cases[] = {
      {"her face", [&] { Tap(At(287, 330)); }, 2},
      {"her feet", [&] { Tap(At(287, 900)); }, 2},
      {"the hint hand on the soap's button",
       [&] {
         eng::Object* hand = world.FindFirstOf<SayItAgain>()->hands.at(0).get();
         ASSERT_TRUE(hand && hand->activeInTree());
         Tap(Where(hand));
       },
       3},
      {"her face while the soap is held",
       [&] {
         TapOn("button_soap");
         Seconds(1);
         eng::Object* soap = MustFind("Soap");
         Press(Where(soap));
         MoveTo(Where(soap) + eng::Vec2{-60, 0});
         MoveTo(Where(soap) + eng::Vec2{-120, 0});
         Tap(At(287, 330), 1);  // a second finger on her face
         Release(Where(soap) + eng::Vec2{-120, 0});
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.tap();
    Seconds(3);
    EXPECT_EQ(Said("voiceUseSoap"), c.saidAfter);
  }
}
