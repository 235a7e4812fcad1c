// The menu manager: start-up, pushing, popping, popups, the back key, both ways of showing menus,
// the stack kept across a reload of the scene, and callers that break its limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "tests/fixture.h"

using eng::LogLevel;

namespace {
// The scene loader creates the menus, so a test cannot hand them its list; they reach the running
// test's notes through this pointer. It is null between tests, and Note then drops the text.
std::vector<std::string>* g_notes = nullptr;
void Note(const std::string& s) {
  if (g_notes) g_notes->push_back(s);
}

// A menu that writes down its hooks and lifecycle moments, by its object's name.
class CoreTestMenu : public BaseMenuVellin {
 public:
  void OnCreated() override { Note(Who() + " OnCreated"); }
  void BeforeFirstFrame() override { Note(Who() + " BeforeFirstFrame"); }
  void MenuWillAppear() override { Note(Who() + " WillAppear"); }
  void MenuDidAppear() override { Note(Who() + " DidAppear"); }
  void MenuWillDisappear() override { Note(Who() + " WillDisappear"); }
  void MenuDidDisappear() override { Note(Who() + " DidDisappear"); }
  // The engine calls this and OnDeactivated when the object's active state changes, while the four
  // hooks above come from the menu manager. Their order in the notes tells whether a hook ran
  // before or after the object was switched.
  void OnActivated() override { Note(Who() + " on"); }
  void OnDeactivated() override { Note(Who() + " off"); }

 private:
  std::string Who() const { return object() ? object()->name : "?"; }
};

// Menus Main, Chars, Spa, Dress and the popup Quit; templates kept apart from the camera, which
// is scaled so that a copy's local scale of 1 is the manager's doing.
std::string MenuScene(const std::string& mode, const std::string& initialState = "MainMenuPanel") {
  // Each template is inactive and scaled to 0.25. A copy left alone would keep 0.25, and one that
  // held its world size under the camera's 0.5 would read 0.5, so neither can pass for 1.
  auto menu = [](const std::string& id, const std::string& name, const std::string& state, bool popup) {
    return R"({ "id": ")" + id + R"(", "name": ")" + name + R"(", "active": false, "scale": 0.25, "components": [ { "class": "CoreTestMenu", "fields": { "state": ")" +
           state + R"(", "isPopup": )" + (popup ? "true" : "false") + " } } ] }";
  };
  // The "@" entries in the manager's list refer to the ids given to the templates. The order of
  // that list is the order in which the menus are registered, which the first test reads from the
  // log.
  return R"({ "objects": [
    { "name": "GameManager", "tag": "GameManager", "components": [ { "class": "GameManagerVellin",
        "fields": { "initialState": ")" + initialState + R"(" } } ] },
    { "name": "Camera", "tag": "Camera", "scale": 0.5 },
    { "name": "Screens", "children": [ )" +
         menu("main", "Main", "MainMenuPanel", false) + ", " + menu("chars", "Chars", "CharacterSelectionPanel", false) +
         ", " + menu("spa", "Spa", "Spa", false) + ", " + menu("dress", "Dress", "Dressup", false) + ", " +
         menu("quit", "Quit", "Quit", true) + R"( ] },
    { "name": "MenuManager", "components": [ { "class": "MenuManagerVellin", "fields": { "mode": ")" + mode +
         R"(", "menus": [ "@main", "@chars", "@spa", "@dress", "@quit" ] } } ] } ] })";
}

class MenuManagerTest : public testing_support::WorldTest {
 protected:
  MenuManagerTest() {
    testing_support::RegisterOnce([] { eng::Registry::Get().Add<CoreTestMenu, BaseMenuVellin>("CoreTestMenu"); });
    g_notes = &notes;
  }
  // Runs before the notes and the inherited world are destroyed, so a menu switched off during
  // teardown finds null and does not write into a dead list.
  ~MenuManagerTest() override { g_notes = nullptr; }

  // Loads the scene, listens to the state-change event (written down as "event <state>") and
  // runs the first frame.
  MenuManagerVellin* Start(const std::string& sceneText) {
    Load(sceneText);
    // Has to come between loading and the first frame: the initial state is pushed in that frame,
    // and a later subscriber would miss its event.
    ListenToEvents();
    Frames(1);
    return MenuManagerVellin::Instance();
  }
  void ListenToEvents() {
    // The subscription sits on the game manager, which outlives scene loads, so one call covers a
    // test that changes scenes. A second call would count each event twice.
    GameManagerVellin::Instance()->SubscribeGameStateChanged([this](GameState g) {
      ++events;
      Note("event " + GameStateName(g));
    });
  }
  // A path that leads to no object counts as not shown, and so does an active menu under an
  // inactive parent.
  bool Shown(const std::string& path) {
    auto* o = Find(path);
    return o && o->activeInTree();
  }
  NavigationStack Stack(MenuManagerVellin* mm) { return *mm->navigationStack; }

  std::vector<std::string> notes;
  int events = 0;
};

using G = GameState;

TEST_F(MenuManagerTest, FirstStartRegistersInOrderHidesAllAndPushesTheInitialState) {
  // The initial state is the second menu of the list, so a manager that simply opened the first
  // one would fail here.
  MenuManagerVellin* mm = Start(MenuScene("Objects", "CharacterSelectionPanel"));
  ASSERT_NE(mm, nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (std::vector<std::string>{"[Singleton] Using instance already created: GameManager",
                                      "Creating Menu MainMenuPanel", "Creating Menu CharacterSelectionPanel",
                                      "Creating Menu Spa", "Creating Menu Dressup", "Creating Menu Quit",
                                      "[Singleton] Using instance already created: MenuManager"}));
  EXPECT_EQ(Stack(mm), NavigationStack{G::CharacterSelectionPanel});
  EXPECT_EQ(events, 1);
  // A menu's first-frame call comes after its appear hooks and the state event, so those cannot
  // rely on what BeforeFirstFrame sets up.
  EXPECT_EQ(notes.back(), "Chars BeforeFirstFrame");
  for (auto* name : {"Main", "Spa", "Dress", "Quit"}) EXPECT_FALSE(Shown(std::string("Screens/") + name)) << name;
  EXPECT_TRUE(Shown("Screens/Chars"));
  EXPECT_EQ(mm->NavigationStackPeek(), G::CharacterSelectionPanel);
}

TEST_F(MenuManagerTest, ObjectsModePushHidesThenReportsThenShows) {
  MenuManagerVellin* mm = Start(MenuScene("Objects"));
  notes.clear();
  mm->PushMenu(G::CharacterSelectionPanel);
  // The event falls between hiding and showing: a handler finds the old menu already inactive and
  // the new one not yet active. In this mode the object is switched between its Will and Did
  // hooks.
  EXPECT_EQ(notes, (std::vector<std::string>{"Main WillDisappear", "Main off", "Main DidDisappear",
                                             "event CharacterSelectionPanel", "Chars WillAppear", "Chars on",
                                             "Chars DidAppear"}));
  EXPECT_EQ(Stack(mm), (NavigationStack{G::MainMenuPanel, G::CharacterSelectionPanel}));

  // The same object comes back and keeps its state: created once, started once.
  Frames(1);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "Chars BeforeFirstFrame"), 1);
  mm->PopMenu();
  mm->PushMenu(G::CharacterSelectionPanel);
  Frames(1);
  notes.clear();
  mm->PopMenu();
  // A pop keeps the order of a push, with the state below as the one reported and shown. Chars and
  // Main have both started before, so no BeforeFirstFrame appears.
  EXPECT_EQ(notes, (std::vector<std::string>{"Chars WillDisappear", "Chars off", "Chars DidDisappear",
                                             "event MainMenuPanel", "Main WillAppear", "Main on", "Main DidAppear"}));
}

TEST_F(MenuManagerTest, PopupStaysOverTheMenuAndTheBackKeyPopsIt) {
  MenuManagerVellin* mm = Start(MenuScene("Objects"));
  mm->PushMenu(G::Quit);
  EXPECT_EQ(Stack(mm), (NavigationStack{G::MainMenuPanel, G::Quit}));
  EXPECT_TRUE(Shown("Screens/Main"));
  EXPECT_TRUE(Shown("Screens/Quit"));
  Frames(1);

  events = 0;
  notes.clear();
  BackKey();
  EXPECT_EQ(Stack(mm), NavigationStack{G::MainMenuPanel});
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(Shown("Screens/Quit"));
  EXPECT_TRUE(Shown("Screens/Main"));  // it stayed active; only its hooks ran
  // Main gets its appear hooks without an "on", because the popup never switched it off. A menu
  // must therefore not count on OnActivated to learn that it is on top again.
  EXPECT_EQ(notes, (std::vector<std::string>{"Quit WillDisappear", "Quit off", "Quit DidDisappear",
                                             "event MainMenuPanel", "Main WillAppear", "Main DidAppear"}));

  // One state left: the root screen owns the key.
  notes.clear();
  BackKey();
  EXPECT_EQ(Stack(mm), NavigationStack{G::MainMenuPanel});
  EXPECT_TRUE(notes.empty());
  // The key is ignored quietly on the last state, whereas calling PopMenu there writes an error,
  // as the test of broken limits shows.
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(MenuManagerTest, PopToStateHidesDownToTheTargetAndReportsOnlyIt) {
  MenuManagerVellin* mm = Start(MenuScene("Objects"));
  mm->PushMenu(G::CharacterSelectionPanel);
  mm->PushMenu(G::Spa);
  mm->PushMenu(G::Dressup);
  notes.clear();
  mm->PopMenuToState(G::MainMenuPanel);
  // Dress alone has an "off", since Spa and Chars were switched off when they were covered; their
  // disappear hooks run a second time all the same. The target gets its disappear hooks too before
  // it is shown. Three states leave the stack, yet there is one event, for the target.
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Dress WillDisappear", "Dress off", "Dress DidDisappear", "Spa WillDisappear",
                       "Spa DidDisappear", "Chars WillDisappear", "Chars DidDisappear", "Main WillDisappear",
                       "Main DidDisappear", "event MainMenuPanel", "Main WillAppear", "Main on", "Main DidAppear"}));
  EXPECT_EQ(Stack(mm), NavigationStack{G::MainMenuPanel});

  // The current state as the target: hidden and shown again, one event.
  notes.clear();
  events = 0;
  mm->PopMenuToState(G::MainMenuPanel);
  EXPECT_EQ(notes, (std::vector<std::string>{"Main WillDisappear", "Main off", "Main DidDisappear",
                                             "event MainMenuPanel", "Main WillAppear", "Main on", "Main DidAppear"}));
  EXPECT_EQ(events, 1);
}

TEST_F(MenuManagerTest, BackButtonOfAnyMenuPopsTheTop) {
  MenuManagerVellin* mm = Start(MenuScene("Objects"));
  mm->PushMenu(G::Spa);
  // Chars is neither shown nor on the stack, yet its button pops Spa: the call acts on the top,
  // whichever menu makes it.
  Find("Screens/Chars")->FindComponent<BaseMenuVellin>()->BackBtnPressed();
  EXPECT_EQ(Stack(mm), NavigationStack{G::MainMenuPanel});
}

TEST_F(MenuManagerTest, PrefabsModeMakesFreshCopiesUnderTheCameraAndDestroysThemAtOnce) {
  MenuManagerVellin* mm = Start(MenuScene("Prefabs"));
  eng::Object* camera = Find("Camera");
  ASSERT_EQ(camera->childCount(), 1u);
  eng::Ref<eng::Object> main = camera->ChildAt(0);  // a Ref: reads as none once destroyed
  EXPECT_EQ(main->name, "Main");
  EXPECT_TRUE(main->activeInTree());
  EXPECT_EQ(main->localScale.x, 1.0f);
  EXPECT_EQ(main->localScale.y, 1.0f);
  EXPECT_EQ(main->localScale.z, 1.0f);
  for (auto* name : {"Main", "Chars", "Spa", "Dress", "Quit"})
    EXPECT_FALSE(Find(std::string("Screens/") + name)->activeFlag()) << name;  // templates stay hidden
  ASSERT_EQ(mm->createdMenus.size(), 1u);
  EXPECT_EQ(mm->createdMenus.begin()->first, G::MainMenuPanel);
  // The map holds the menu component of the live copy, not that of the template it was made from.
  EXPECT_EQ(mm->createdMenus.begin()->second.get(), main->FindComponent<BaseMenuVellin>());

  notes.clear();
  events = 0;
  mm->PushMenu(G::CharacterSelectionPanel);
  EXPECT_FALSE(main);  // destroyed at once, not at the end of the frame
  // The order differs from the Objects mode: "off" follows DidDisappear, as it comes from
  // destroying the copy. WillAppear runs on the new copy before OnCreated, because the copy is
  // still inactive then, so that hook cannot use anything OnCreated prepares.
  EXPECT_EQ(notes, (std::vector<std::string>{"Main WillDisappear", "Main DidDisappear", "Main off",
                                             "event CharacterSelectionPanel", "Chars WillAppear", "Chars OnCreated",
                                             "Chars on", "Chars DidAppear"}));
  EXPECT_EQ(events, 1);
  ASSERT_EQ(camera->childCount(), 1u);
  EXPECT_EQ(camera->ChildAt(0)->name, "Chars");
  // The entry goes together with the copy, so the map keeps no menu that was destroyed.
  EXPECT_EQ(mm->createdMenus.count(G::MainMenuPanel), 0u);

  // A popup is laid over the live copy; popping it shows the existing copy again.
  mm->PushMenu(G::Quit);
  EXPECT_EQ(camera->childCount(), 2u);
  eng::Object* chars = camera->ChildAt(0);
  mm->PopMenu();
  EXPECT_EQ(camera->childCount(), 1u);
  // The same address shows that Chars was kept under the popup and not made again.
  EXPECT_EQ(camera->ChildAt(0), chars);

  // Going back to the main menu starts it from a fresh copy (created again).
  notes.clear();
  mm->PopMenu();
  Frames(1);
  // OnCreated and BeforeFirstFrame appear again for Main, unlike in the Objects mode, so whatever
  // a menu held in its fields is lost when another full menu covers it.
  EXPECT_EQ(notes, (std::vector<std::string>{"Chars WillDisappear", "Chars DidDisappear", "Chars off",
                                             "event MainMenuPanel", "Main WillAppear", "Main OnCreated", "Main on",
                                             "Main DidAppear", "Main BeforeFirstFrame"}));
  ASSERT_EQ(camera->childCount(), 1u);
  EXPECT_EQ(mm->createdMenus.size(), 1u);
}

TEST_F(MenuManagerTest, BrokenLimitsWriteAnErrorAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(MenuManagerVellin*)> prepare;
    std::function<void(MenuManagerVellin*)> call;
  };
  auto nothing = [](MenuManagerVellin*) {};
  const std::vector<Case> cases = {
      {"pop the only state", nothing, [](MenuManagerVellin* mm) { mm->PopMenu(); }},
      {"pop an empty stack", [](MenuManagerVellin* mm) { mm->PurgeNavigationStack(); },
       [](MenuManagerVellin* mm) { mm->PopMenu(); }},
      {"push a state without a menu", nothing, [](MenuManagerVellin* mm) { mm->PushMenu(G::Store); }},
      {"pop to a state not on the stack", [](MenuManagerVellin* mm) { mm->PushMenu(G::CharacterSelectionPanel); },
       [](MenuManagerVellin* mm) { mm->PopMenuToState(G::Spa); }},
      {"peek at an empty stack", [](MenuManagerVellin* mm) { mm->PurgeNavigationStack(); },
       [](MenuManagerVellin* mm) { EXPECT_EQ(mm->NavigationStackPeek(), G::MainMenuPanel); }},
  };
  // Each case runs its preparation first, then records stack, active flags and event count, then
  // makes the one call under test. What the preparation changes is thus part of the starting
  // point.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuManagerVellin* mm = nullptr;
    {
      eng::World fresh;  // each case in a game of its own
      fresh.SetSceneFolder(SOURCE_DIR "/scenes");
      eng::SceneLoader loader(fresh);
      ASSERT_TRUE(loader.PrepareText(MenuScene("Objects"), "menus.json")) << loader.error();
      loader.Build();
      int caseEvents = 0;
      GameManagerVellin::Instance()->SubscribeGameStateChanged([&](GameState) { ++caseEvents; });
      // This frame pushes the initial state, so each preparation starts from a stack holding
      // MainMenuPanel alone.
      fresh.Step(1.0f / 60);
      mm = MenuManagerVellin::Instance();
      c.prepare(mm);
      // A copy of the stack's contents; keeping the shared pointer would compare the stack with
      // itself.
      NavigationStack before = *mm->navigationStack;
      std::vector<bool> shown;
      for (auto& m : mm->menus) shown.push_back(m->sceneObject().activeFlag());
      int eventsBefore = caseEvents;
      // Drops the lines of start-up and preparation, so that the single error counted below
      // belongs to the call.
      log.Clear();

      // In the case of popping to Spa, the preparation leaves MainMenuPanel and
      // CharacterSelectionPanel on the stack and two events counted, the initial one and its own
      // push. After the call there must be one error, the same two states and still two events.
      c.call(mm);
      EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
      EXPECT_EQ(*mm->navigationStack, before);
      EXPECT_EQ(caseEvents, eventsBefore);
      for (size_t i = 0; i < mm->menus.size(); ++i) EXPECT_EQ(mm->menus[i]->sceneObject().activeFlag(), shown[i]);
      fresh.Step(1.0f / 60);  // and the game goes on
    }
  }
}

TEST_F(MenuManagerTest, ReloadedSceneTakesItsStackBackWithoutAnEvent) {
  ASSERT_TRUE(world.OpenSceneNow("test_core_menus"));
  GameManagerVellin* gm = GameManagerVellin::Instance();
  ListenToEvents();
  Frames(1);
  MenuManagerVellin* first = MenuManagerVellin::Instance();
  first->PushMenu(G::CharacterSelectionPanel);
  first->PushMenu(G::Spa);
  // Holding the pointer keeps this stack alive across the loads, so the comparisons below cannot
  // be met by a new stack at a reused address.
  std::shared_ptr<NavigationStack> stack = first->navigationStack;

  ASSERT_TRUE(world.OpenSceneNow("test_minimal"));  // the menu manager goes with its scene
  // The reference stays good through the later loads because the game manager that owns the map is
  // kept.
  auto& saved = gm->navigationManager->navigationStacks;
  ASSERT_EQ(saved.count("test_core_menus"), 1u);
  EXPECT_EQ(saved["test_core_menus"], stack);  // the very stack object
  // A menu manager that leaves with its scene does not end its accessor. If it did, Instance would
  // give nothing after the scene is opened again.
  EXPECT_FALSE(MenuManagerVellin::IsApplicationQuitting());

  events = 0;
  ASSERT_TRUE(world.OpenSceneNow("test_core_menus"));
  Frames(1);
  MenuManagerVellin* second = MenuManagerVellin::Instance();  // found by a fresh search
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->destroyed());
  EXPECT_EQ(GameManagerVellin::Instance(), gm);  // the scene's own manager left
  EXPECT_EQ(second->navigationStack, stack);
  // The three states are back as they were, with the initial state not pushed on top of them.
  EXPECT_EQ(*second->navigationStack, (NavigationStack{G::MainMenuPanel, G::CharacterSelectionPanel, G::Spa}));
  // Taking the stack back removes the saved entry, so a stack is either in use by a menu manager
  // or stored here, not both.
  EXPECT_EQ(saved.count("test_core_menus"), 0u);
  // The handler added during the first visit is still subscribed to the kept game manager, so zero
  // means that no event was sent, not that nobody listened.
  EXPECT_EQ(events, 0);
  // Only the top of the restored stack is shown; the states below it stay out of sight until a pop
  // reaches them.
  EXPECT_TRUE(Shown("Camera/Spa"));
  EXPECT_FALSE(Shown("Camera/Main"));
  EXPECT_FALSE(Shown("Camera/Chars"));

  // Saving again under the same name replaces the entry.
  ASSERT_TRUE(world.OpenSceneNow("test_minimal"));
  EXPECT_EQ(saved.size(), 1u);
}
}  // namespace
