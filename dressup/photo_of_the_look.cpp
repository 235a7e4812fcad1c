#include "dressup/photo_of_the_look.h"

#include <utility>

#include "core/play_settings.h"
#include "ambient/ambient.h"
#include "dressup/dressup_panel.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/services/album_file.h"
#include "platform/services/audio.h"
#include "platform/services/photo.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "platform/runtime/world.h"
#include "screens/managers.h"

namespace {
// Opens the eyes of every blinking girl: a photo caught mid-blink would keep her eyes closed
// for good. Gives the closed eyes it opened.
std::vector<eng::Object*> OpenEyes(eng::World& world) {
  std::vector<eng::Object*> opened;
  for (auto* blink : world.FindAllOf<BlinkAction>()) {
    eng::Object* eye = blink->blinkEye.get();
    if (!eye || !eye->activeFlag()) continue;
    eye->SetActivation(false);
    opened.push_back(eye);
  }
  return opened;
}

// The same on a copy of a girl (not yet shown), whose closed eyes are the copy of the
// original's, found by name.
void OpenEyesOfCopy(eng::Object* copy, eng::Object* o) {
  for (auto* blink : o->FindComponents<BlinkAction>()) {
    eng::Object* eye = blink->blinkEye.get();
    if (eye && !eye->IsDescendantOf(copy)) eye = copy->FindInSubtree(eye->name, false);
    if (eye) eye->SetActivation(false);
  }
  for (auto& child : o->children()) OpenEyesOfCopy(copy, child.get());
}
}  // namespace

void PhotoOfTheLook::OnCameraButtonClicked() {
  // One photo at a time: taps while the print is still on screen do nothing.
  if (busy_ || !PlaySettings::Of(world()).photos) return;  // a grown-up switched photos off
  busy_ = true;

  std::vector<std::pair<eng::ui::Panel*, float>> hidden;
  for (auto& ref : leaveOut)
    if (auto* panel = ref ? ref->FindComponent<eng::ui::Panel>() : nullptr) {
      hidden.emplace_back(panel, panel->alpha());
      panel->SetAlpha(0);
    }
  const std::vector<eng::Object*> closedEyes = OpenEyes(world());
  eng::PhotoOutcome outcome = eng::Photos(world()).KeepPhoto(world());
  for (auto& [panel, alpha] : hidden) panel->SetAlpha(alpha);
  // On the screen the blink goes on as it was (it opens her eyes again itself).
  for (auto* eye : closedEyes) eye->SetActivation(true);

  if (auto* sound = screens::Sound())
    if (auto* source = sound->sceneObject().FindComponent<eng::SoundSource>(); source && shutterSound)
      source->PlayOnce(shutterSound);
  if (flash) {
    flash->SetActivation(true);
    if (auto* panel = flash->FindComponent<eng::ui::Panel>()) panel->SetAlpha(1);
    eng::ui::AlphaTween::Begin(flash.get(), kFlashSeconds, 0.0f);
  }
  KeepLook();
  if (outcome.kept) {
    eng::Log::Info("Photo saved: " + outcome.place);
    ShowPrint();
  } else {
    eng::Log::Info("Photo not saved: " + outcome.problem);
    if (failedSign) {
      failedSign->SetActivation(true);
      failedSign->localScale = {0.2f, 0.2f, 1};
      eng::ui::ScaleTween::Begin(failedSign.get(), 0.35f, {1, 1, 1});
    }
  }
  CallLater("PutPrintAway", kShowSeconds);
}

// The look goes into the child's album, whether or not the picture could be kept: the album
// draws it again from the girl and her items. A full album makes room by letting its oldest go,
// so the camera always does what the child expects; a grown-up sees the count in the corner.
void PhotoOfTheLook::KeepLook() {
  auto* panel = world().FindFirstOf<DressupPanel>();
  if (!panel) return;
  const Look look = panel->WornLook();
  if (!look.OfAGirl()) return;
  size_t dropped = 0;
  const bool written = eng::Album(world()).Add(look.Kept(world().app().Now()), &dropped);
  eng::Log::Info("Look kept in the album: " + look.Words());
  if (dropped) eng::Log::Info("The album was full: its oldest look went to make room");
  if (!written) eng::Log::Info("The look stays in the album until the game ends");
}

// The print starts where the girl stands, full size, and shrinks into the corner.
void PhotoOfTheLook::ShowPrint() {
  if (!print) return;
  ClearHolders();
  for (size_t i = 0; i < subjects.size() && i < holders.size(); ++i) {
    eng::Object* subject = subjects[i].get();
    eng::Object* holder = holders[i].get();
    if (!subject || !holder) continue;
    // The screens lie at the origin at scale 1, so a subject's world position is its place.
    eng::Vec2 at = subject->WorldPosition();
    if (eng::Object* copy = world().CopyObject(subject, holder)) {
      copy->localPosition = {at.x, at.y, 0};
      copy->SetActivation(true);
      OpenEyesOfCopy(copy, copy);
    }
  }
  print->localPosition = {0, 0, 0};
  print->localScale = {1, 1, 1};
  print->SetActivation(true);
  eng::ui::ScaleTween::Begin(print.get(), kShrinkSeconds, {printScale, printScale, 1});
  eng::ui::PositionTween::Begin(print.get(), kShrinkSeconds, printCorner);
}

void PhotoOfTheLook::ClearHolders() {
  for (auto& holder : holders) {
    if (!holder) continue;
    // The pointers are gathered first because destroying a child changes the list being walked.
    std::vector<eng::Object*> copies;
    for (auto& child : holder->children()) copies.push_back(child.get());
    for (auto* c : copies) world().DestroyAtOnce(c);
  }
}

void PhotoOfTheLook::PutPrintAway() {
  if (print) print->SetActivation(false);
  ClearHolders();
  if (failedSign) failedSign->SetActivation(false);
  if (flash) flash->SetActivation(false);
  busy_ = false;
}
