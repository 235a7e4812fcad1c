#include "dressup/photo_of_the_look.h"

#include <utility>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/photo.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "platform/world.h"
#include "screens/managers.h"

void PhotoOfTheLook::OnCameraButtonClicked() {
  // One photo at a time: taps while the print is still on screen do nothing.
  if (busy_) return;
  busy_ = true;

  std::vector<std::pair<eng::ui::Panel*, float>> hidden;
  for (auto& ref : leaveOut)
    if (auto* panel = ref ? ref->GetComponent<eng::ui::Panel>() : nullptr) {
      hidden.emplace_back(panel, panel->alpha());
      panel->SetAlpha(0);
    }
  eng::PhotoOutcome outcome = eng::Photos(world()).KeepPhoto(world());
  for (auto& [panel, alpha] : hidden) panel->SetAlpha(alpha);

  if (auto* sound = screens::Sound())
    if (auto* source = sound->gameObject().GetComponent<eng::AudioSource>(); source && shutterSound)
      source->PlayOneShot(shutterSound);
  if (flash) {
    flash->SetActive(true);
    if (auto* panel = flash->GetComponent<eng::ui::Panel>()) panel->SetAlpha(1);
    eng::ui::TweenAlpha::Begin(flash.get(), kFlashSeconds, 0.0f);
  }
  if (outcome.kept) {
    eng::Debug::Log("Photo saved: " + outcome.place);
    ShowPrint();
  } else {
    eng::Debug::Log("Photo not saved: " + outcome.problem);
    if (failedSign) {
      failedSign->SetActive(true);
      failedSign->localScale = {0.2f, 0.2f, 1};
      eng::ui::TweenScale::Begin(failedSign.get(), 0.35f, {1, 1, 1});
    }
  }
  Invoke("PutPrintAway", kShowSeconds);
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
    if (eng::Object* copy = world().Instantiate(subject, holder)) {
      copy->localPosition = {at.x, at.y, 0};
      copy->SetActive(true);
    }
  }
  print->localPosition = {0, 0, 0};
  print->localScale = {1, 1, 1};
  print->SetActive(true);
  eng::ui::TweenScale::Begin(print.get(), kShrinkSeconds, {printScale, printScale, 1});
  eng::ui::TweenPosition::Begin(print.get(), kShrinkSeconds, printCorner);
}

void PhotoOfTheLook::ClearHolders() {
  for (auto& holder : holders) {
    if (!holder) continue;
    std::vector<eng::Object*> copies;
    for (auto& child : holder->children()) copies.push_back(child.get());
    for (auto* c : copies) world().DestroyImmediate(c);
  }
}

void PhotoOfTheLook::PutPrintAway() {
  if (print) print->SetActive(false);
  ClearHolders();
  if (failedSign) failedSign->SetActive(false);
  if (flash) flash->SetActive(false);
  busy_ = false;
}
