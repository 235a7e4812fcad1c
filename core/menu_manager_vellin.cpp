#include "core/menu_manager_vellin.h"

#include <algorithm>
#include <string>

#include "core/game_manager_vellin.h"
#include "platform/contract/log.h"
#include "platform/runtime/world.h"

void MenuManagerVellin::OnCreated() {
  // Also brings the game state manager into being when the scene holds none.
  if (GameManagerVellin* gm = GameManagerVellin::Instance())
    subscription_ = gm->GameStateChanged.Subscribe([this](GameState g) { HandleGameStateChanged(g); }, this);
}

void MenuManagerVellin::BeforeFirstFrame() {
  PopulateMenuHashTable();
  InitializeNavigationStack();
  HideAllMenus();
  if (!navigationStack->empty()) {
    // Coming back to this scene: show where the player was, without an event.
    ShowMenu(GetMenuForState(navigationStack->back()));
  } else {
    GameManagerVellin* gm = GameManagerVellin::Instance();
    PushMenu(gm ? gm->initialState : GameState::MainMenuPanel);
  }
}

void MenuManagerVellin::EachFrame() {
  // With one state left (the root screen) the key belongs to that screen; otherwise it is ours,
  // taken so that the screen beneath does not act on the same press.
  if (navigationStack->size() > 1 && world().input.TakeBackKey()) PopMenu();
}

void MenuManagerVellin::OnDestroyed() {
  GameManagerVellin* gm = GameManagerVellin::Instance();  // none once the shutdown has begun
  if (!gm) return;
  gm->GameStateChanged.Unsubscribe(subscription_);
  gm->navigationManager->Save(world().sceneName(), navigationStack);
}

void MenuManagerVellin::PopulateMenuHashTable() {
  menuTable.clear();
  createdMenus.clear();
  for (auto& ref : menus) {
    BaseMenuVellin* menu = ref.get();
    if (!menu) continue;
    eng::Log::Info("Creating Menu " + GameStateName(menu->state));
    if (menuTable.count(menu->state)) {
      eng::Log::Error("[MenuManager] Two menus stand for " + GameStateName(menu->state) + "; '" +
                           menu->sceneObject().name + "' is not registered.");
      continue;
    }
    menuTable[menu->state] = menu;
    menu->sceneObject().SetActivation(true);
    menu->sceneObject().SetActivation(false);
  }
}

void MenuManagerVellin::InitializeNavigationStack() {
  GameManagerVellin* gm = GameManagerVellin::Instance();
  std::shared_ptr<NavigationStack> saved = gm ? gm->navigationManager->TakeBack(world().sceneName()) : nullptr;
  navigationStack = saved ? saved : std::make_shared<NavigationStack>();
}

void MenuManagerVellin::HideAllMenus() {
  for (auto& [state, ref] : menuTable) HideMenu(ref.get());
}

BaseMenuVellin* MenuManagerVellin::GetMenuForState(GameState g) const {
  auto it = menuTable.find(g);
  return it == menuTable.end() ? nullptr : it->second.get();
}

void MenuManagerVellin::InformGameManager(GameState g) {
  if (GameManagerVellin* gm = GameManagerVellin::Instance()) gm->ChangeGameStateTo(g);
}

void MenuManagerVellin::HandleGameStateChanged(GameState /*g*/) {}

// The operations below do not trust their callers' limits: a broken limit writes an error and
// leaves the stack and the menus as they were.
void MenuManagerVellin::PushMenu(GameState g) {
  BaseMenuVellin* bm = GetMenuForState(g);
  if (!bm) {
    eng::Log::Error("[MenuManager] PushMenu(" + GameStateName(g) +
                         "): no menu is registered for this state; nothing changed.");
    return;
  }
  if (!bm->isPopup && !navigationStack->empty()) HideMenu(GetMenuForState(navigationStack->back()));
  navigationStack->push_back(g);
  InformGameManager(g);
  ShowMenu(bm);
}

void MenuManagerVellin::PopMenu() {
  if (navigationStack->size() < 2) {
    eng::Log::Error("[MenuManager] PopMenu needs two states on the navigation stack but it holds " +
                         std::to_string(navigationStack->size()) + "; nothing changed.");
    return;
  }
  HideMenu(GetMenuForState(navigationStack->back()));
  navigationStack->pop_back();
  GameState top = navigationStack->back();
  InformGameManager(top);
  ShowMenu(GetMenuForState(top));
}

void MenuManagerVellin::PopMenuToState(GameState g) {
  if (std::find(navigationStack->begin(), navigationStack->end(), g) == navigationStack->end()) {
    eng::Log::Error("[MenuManager] PopMenuToState(" + GameStateName(g) +
                         "): that state is not on the navigation stack; nothing changed.");
    return;
  }
  HideMenu(GetMenuForState(navigationStack->back()));
  while (navigationStack->back() != g) {
    navigationStack->pop_back();
    HideMenu(GetMenuForState(navigationStack->back()));
  }
  InformGameManager(g);  // once: the states passed on the way are not reported
  ShowMenu(GetMenuForState(g));
}

GameState MenuManagerVellin::NavigationStackPeek() const {
  if (navigationStack->empty()) {
    eng::Log::Error("[MenuManager] NavigationStackPeek on an empty navigation stack; answering MainMenuPanel.");
    return GameState::MainMenuPanel;
  }
  return navigationStack->back();
}

void MenuManagerVellin::PurgeNavigationStack() {
  navigationStack->clear();
  if (GameManagerVellin* gm = GameManagerVellin::Instance()) gm->navigationManager->Drop(world().sceneName());
}

void MenuManagerVellin::ShowMenu(BaseMenuVellin* bm) {
  if (!bm) return;
  if (mode == Mode::Objects) {
    bm->MenuWillAppear();
    bm->sceneObject().SetActivation(true);
    bm->MenuDidAppear();
    return;
  }
  if (mode != Mode::Prefabs) return;
  const GameState key = bm->state;
  auto it = createdMenus.find(key);
  BaseMenuVellin* live = it == createdMenus.end() ? nullptr : it->second.get();  // destroyed: none
  if (live) {
    live->MenuWillAppear();
    live->sceneObject().SetActivation(true);
    live->MenuDidAppear();
    return;
  }
  // A fresh copy of the template, first where the template is, then moved under the camera
  // keeping its place on screen. The template is inactive, so the copy is created (OnCreated, then
  // BeforeFirstFrame next frame) only when it is activated below.
  eng::World& w = world();
  eng::Object* copy = w.CopyObject(bm->object(), bm->sceneObject().parent());
  if (!copy) return;
  BaseMenuVellin* c = copy->FindComponent<BaseMenuVellin>();
  eng::Object* camera = w.FindTagged(CAMERA_TAG);
  if (!camera) eng::Log::Warning("[MenuManager] No object tagged \"Camera\" to hold the menus; the copy stays at the root.");
  copy->MoveUnder(camera, true);
  copy->localScale = {1, 1, 1};
  if (!c) {
    w.DestroyAtOnce(copy);
    return;
  }
  c->MenuWillAppear();
  copy->SetActivation(true);
  c->MenuDidAppear();
  createdMenus[key] = c;
}

void MenuManagerVellin::HideMenu(BaseMenuVellin* bm) {
  if (!bm) return;
  if (mode == Mode::Objects) {
    bm->MenuWillDisappear();
    bm->sceneObject().SetActivation(false);
    bm->MenuDidDisappear();
    return;
  }
  if (mode != Mode::Prefabs) return;
  auto it = createdMenus.find(bm->state);
  if (it == createdMenus.end()) return;
  BaseMenuVellin* c = it->second.get();
  createdMenus.erase(it);
  if (!c) return;  // its copy was destroyed by someone else
  c->MenuWillDisappear();
  c->MenuDidDisappear();
  world().DestroyAtOnce(c->object());
}
