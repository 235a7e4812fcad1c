// The class registry refuses what would otherwise fail later and quietly: a class name or a
// class registered twice, a base class not registered first, a field or a method named twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/registry.h"
#include "platform/runtime/world.h"
#include "platform/services/audio.h"
#include "tests/fixture.h"

using namespace eng;

namespace {
// The class each mistake row also registers correctly. The shared test looks it up afterwards and
// expects this type with its one field, so a row that leaves it out fails whatever error it gives.
struct RegBase : Behaviour {
  float speed = 1;
  void Go() {}
};
// Declares no Go of its own, so &RegDerived::Go is the one inherited from RegBase. The row that
// registers a method twice relies on that.
struct RegDerived : RegBase {
  int laps = 0;
};
struct RegOther : Behaviour {};
// One C++ class that a table makes under a name per row.
struct RegRow : Behaviour {
  // Taking the row as an argument leaves the class without a default constructor, so an object
  // comes from a function that knows its row, such as those handed to AddMade.
  explicit RegRow(int r) : row(r) {}
  int row;
  // One slot for each row of the table test, so a write through one row's field can be told from a
  // write through the other's.
  float values[2] = {0, 0};
};
enum class RegColour : int32_t { Red = 0 };

struct Case {
  const char* name;
  // Fills an empty registry with one mistake, along with a valid RegBase.
  std::function<void(Registry&)> registerClasses;
  std::string error;  // the one line the registry writes
};

class RegistryErrors : public testing::TestWithParam<Case> {};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace

TEST_P(RegistryErrors, EachMistakeIsOneLineNamingTheClassAndTheFirstRegistrationStays) {
  // A registry of the test's own, so the mistakes stay out of the shared one behind
  // Registry::Get().
  Registry r;
  GetParam().registerClasses(r);
  // The whole list is compared, so a second line caused by the same mistake fails the row just as
  // a missing one does.
  EXPECT_EQ(r.errors(), std::vector<std::string>{GetParam().error});
  const ClassInfo* base = r.Find("RegBase");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->type, std::type_index(typeid(RegBase))) << "a refused registration replaces nothing";
  ASSERT_NE(base->FindField("speed"), nullptr);
  // Still one where a row offers 'speed' a second time: the repeated field is dropped, and a
  // refused field of a derived class does not end up in its base.
  EXPECT_EQ(base->fields.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryErrors,
    testing::Values(
        Case{"NameTakenByAnotherClass",
             [](Registry& r) {
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
               // RegOther itself is new to this registry, so the name is all that clashes.
               r.Add<RegOther>("RegBase");
             },
             "Registry: the class name 'RegBase' is registered twice"},
        Case{"SameClassUnderASecondName",
             [](Registry& r) {
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
               // The refused Add still returns something that takes a field call. That call must
               // neither write a second line nor give RegBase a second 'speed'.
               r.Add<RegBase>("Racer").field(SCENE_FIELD(RegBase, speed));
             },
             "Registry: class 'Racer' is already registered as 'RegBase'"},
        Case{"BaseClassNotRegisteredFirst",
             [](Registry& r) {
               // The order is the mistake here: the derived class comes before its base. RegBase
               // on the next line is still accepted, so one refusal does not spoil later
               // registrations.
               r.Add<RegDerived, RegBase>("RegDerived").field(SCENE_FIELD(RegDerived, laps));
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
             },
             "Registry: class 'RegDerived' names the base class (anonymous namespace)::RegBase, which is not "
             "registered (register it first)"},
        Case{"FieldTwiceInOneClass",
             [](Registry& r) { r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed)).field(SCENE_FIELD(RegBase, speed)); },
             "Registry: class 'RegBase' registers the field 'speed' twice"},
        Case{"FieldOfTheBaseAgain",
             [](Registry& r) {
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
               // The member is laps, an int, and it clashes only through the name it is given. The
               // check therefore goes by registered name and looks through the base's fields too.
               r.Add<RegDerived, RegBase>("RegDerived").field(SCENE_FIELD_NAMED(RegDerived, laps, "speed"));
             },
             "Registry: class 'RegDerived' registers the field 'speed' twice"},
        Case{"MethodTwice",
             [](Registry& r) {
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed)).method("Go", &RegBase::Go);
               // RegDerived registers 'Go' once itself; the first registration is its base's.
               r.Add<RegDerived, RegBase>("RegDerived").method("Go", &RegDerived::Go);
             },
             "Registry: class 'RegDerived' registers the method 'Go' twice"},
        Case{"PlainClassOfAMadeOnesType",
             [](Registry& r) {
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
               r.AddMade<RegRow, void>("FirstRow", [] { return std::make_shared<RegRow>(0); });
               // Add refuses a type that already has a name, whereas AddMade may give one type
               // several names, as the table test below does.
               r.Add<RegRow>("Row");
             },
             "Registry: class 'Row' is already registered as 'FirstRow'"},
        Case{"MadeWithoutAWayToMakeIt",
             [](Registry& r) {
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
               r.AddMade<RegRow, void>("FirstRow", nullptr);
             },
             "Registry: class 'FirstRow' is registered without a way to make it"},
        Case{"TableFieldTwice",
             [](Registry& r) {
               // The two accessors below reach different members, so the repeated name alone is
               // what gets refused.
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
               r.AddMade<RegRow, void>("FirstRow", [] { return std::make_shared<RegRow>(0); })
                   .fieldAt<float>("value", [](RegRow& c) -> float& { return c.values[0]; })
                   .fieldAt<float>("value", [](RegRow& c) -> float& { return c.values[1]; });
             },
             "Registry: class 'FirstRow' registers the field 'value' twice"},
        Case{"EnumerationTwice",
             [](Registry& r) {
               r.Add<RegBase>("RegBase").field(SCENE_FIELD(RegBase, speed));
               r.AddEnum<RegColour>("RegColour", {{"Red", 0}});
               // Other labels do not make it another enumeration: the name decides.
               r.AddEnum<RegColour>("RegColour", {{"Blue", 0}});
             },
             "Registry: the enumeration 'RegColour' is registered twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// A table's rows make one C++ class under their own names, each bound to its row, with fields
// that reach the row's own member; a copy keeps its row, and the type keeps its first name.
TEST(Registry, ATableMakesOneClassUnderANamePerRow) {
  Registry r;
  const char* names[] = {"FirstRow", "SecondRow"};
  // Both lambdas capture row by value because the registry calls them after this loop has ended; a
  // captured reference would dangle by then.
  for (int row : {0, 1})
    r.AddMade<RegRow, void>(names[row], [row] { return std::make_shared<RegRow>(row); })
        .fieldAt<float>("value", [row](RegRow& c) -> float& { return c.values[row]; });
  EXPECT_TRUE(r.errors().empty());
  for (int row : {0, 1}) {
    SCOPED_TRACE(names[row]);
    const ClassInfo* info = r.Find(names[row]);
    ASSERT_NE(info, nullptr);
    auto made = info->create();
    auto& c = static_cast<RegRow&>(*made);
    EXPECT_EQ(c.row, row);
    const FieldInfo* value = info->FindField("value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, FieldKind::Float);
    *static_cast<float*>(value->address(*made)) = 5;
    // For row 1 the write puts 5 in values[1] and leaves values[0] at 0. An accessor bound to the
    // wrong row would fail both checks.
    EXPECT_EQ(c.values[row], 5);
    EXPECT_EQ(c.values[1 - row], 0);
    // The copy is a temporary that lives to the end of this full expression, long enough to read
    // its row.
    EXPECT_EQ(static_cast<RegRow&>(*info->copy(*made)).row, row);
  }
  // Two names share the type RegRow, so a lookup by type has to settle on one of them: the first
  // registered.
  EXPECT_EQ(r.Of<RegRow>()->name, "FirstRow");
}

TEST(Registry, TheGameRegistersEveryClassWithoutAMistake) {
  testing_support::RegisterEverything();
  EXPECT_EQ(Registry::Get().errors(), std::vector<std::string>{});
}

// With a mistake in the registry no scene loads: the game stops at start-up with that line.
// (A death test forks: native only, the browser build's suite under Node has no processes.)
#if GTEST_HAS_DEATH_TEST
TEST(RegistryDeathTest, AMistakeStopsTheFirstSceneLoadWithItsLine) {
  testing_support::RegisterEverything();
  // The block runs in a child process, so the bad registration never reaches the registry that the
  // other tests share. Exit code 3 means the scene was refused; had it loaded, the child would
  // exit with 0 and the test would fail.
  EXPECT_EXIT(
      {
        Registry::Get().Add<RegOther>("SoundSource");
        World world;
        world.SetSceneFolder(SOURCE_DIR "/scenes");
        std::exit(world.OpenSceneNow("test_minimal") ? 0 : 3);
      },
      testing::ExitedWithCode(3), "ERROR: Registry: the class name 'SoundSource' is registered twice\n");
}
#endif
