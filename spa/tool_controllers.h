// The contact controllers that sit on the spa tools. A tool dragged over the character meets
// its contact zones; each controller counts the strokes over the zone of its own tag, fades
// the picture layers, grows the shared progress bar and, once the treatment is done, sends
// the bar and the tool away. The spa screen is told by the scene (the tools' tween ends).
#pragma once
#include <vector>

#include "platform/contacts/physics.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/registry.h"

// Soap: rubbed over "soap_collider"; the bubbles layer fills up.
class SoapColliderController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  eng::Ref<eng::Object> pbFill;
  bool stopOnTriggerEnter = false;
  float counter = 0;

  void BeforeFirstFrame() override;
  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void HideIndicator();
  void ActivateIndicator();
};

// Face-mask brush: painted over "brush_collider".
class BrushColliderController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  eng::Ref<eng::Object> pbFill;
  bool stopOnTriggerEnter = false;
  float counter = 0;

  void BeforeFirstFrame() override;
  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void HideIndicator();
  void ActivateIndicator();
};

// Towel: wiped over the shower's zone; it fades the face mask out.
class TowelColliderController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  eng::Ref<eng::Object> pbFill;
  eng::Ref<eng::Object> maskPanel;
  bool stopOnTriggerEnter = false;
  float counter = 0;
  float VALUE = 0.15f;  // one stroke
  std::vector<eng::Binding> onStroke;  // called on every counted stroke (the scene's rub sound)

  void BeforeFirstFrame() override;
  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void HideIndicator();
  void ActivateIndicator();
};

// The drop of shampoo that the bottle pours, rubbed in over "shampoo_collider".
class ShampooDropColliderController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  eng::Ref<eng::Object> pbFill;
  bool stopOnTriggerEnter = false;
  float counter = 0;

  void BeforeFirstFrame() override;
  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void DeactivateShampooDrop();
  void HideIndicator();
  void ActivateIndicator();
};

// Shower: a first pass rubbed over "shower_collider" washes the soap off; after the shampoo
// one more touch starts the second pass, which then runs by itself and ends the spa.
class ShowerColliderController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  eng::Ref<eng::Object> pbFill;
  eng::Ref<eng::Object> facePanel;
  eng::Ref<eng::Object> rightArrow;
  bool stopOnTriggerEnter = false;       // the first pass has completed
  bool isSecondTimeShowerDone = false;   // the second pass has begun
  float counter = 0;
  eng::Ref<eng::Object> buttonBg;
  eng::Ref<eng::Object> shampooOnHead;

  void BeforeFirstFrame() override;
  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void FirstPassDone();
  void RemoveShower();
  void HideIndicator();
  void ActivateIndicator();
};

// Shampoo bottle: the first touch of "shampoo_collider" starts the pour.
class ShampooColliderController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  eng::Ref<eng::Object> pbFill;
  bool stopOnTriggerEnter = false;  // the pour has begun
  float counter = 0;                // unused by the bottle

  void BeforeFirstFrame() override;
  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void HideIndicator();
  void ActivateIndicator();
};
