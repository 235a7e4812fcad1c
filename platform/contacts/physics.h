// 2D trigger colliders in UI space and contact events. After each frame's movements, every
// pair that begins to overlap, one of them a trigger, raises one contact event on the
// components of the other object, naming the trigger's collider. Staying inside raises nothing
// more until the pair has parted and meets again: a stroke is an entry.
#pragma once
#include <cstdint>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

namespace eng::ui {

class ContactShape : public Component {
 public:
  bool isSensor = false;
  Vec2 offset{0, 0};
  // A tool can carry a large collider to grab it by and a small one at its working end:
  // `touchable` colliders take touches, `collides` ones take part in contacts.
  bool touchable = true;
  bool collides = true;
  const std::string& tag() const;  // its object's tag
  // True when the UI-space point lies inside.
  virtual bool Contains(Vec2 uiPoint) const = 0;
  // Corners (box) or centre + radius (circle) in UI space.
  virtual void WorldShape(Vec2 corners[4], Vec2& centre, float& radius, bool& isCircle) const = 0;
  // Where the collider's centre is in UI space.
  Vec2 WorldCentre() const { return object()->WorldMatrix().Apply(offset); }
  void OnActivated() override;
  uint64_t serial() const { return serial_; }

 private:
  uint64_t serial_ = 0;
  const ContactShape* copiedSerial_ = nullptr;  // which collider the serial was given to
};

class BoxShape : public ContactShape {
 public:
  Vec2 size{100, 100};
  bool Contains(Vec2 uiPoint) const override;
  void WorldShape(Vec2 corners[4], Vec2& centre, float& radius, bool& isCircle) const override;
};

class CircleShape : public ContactShape {
 public:
  float radius = 50;
  bool Contains(Vec2 uiPoint) const override;
  void WorldShape(Vec2 corners[4], Vec2& centre, float& radius, bool& isCircle) const override;
};

bool Overlaps(const ContactShape& a, const ContactShape& b);

// The frame's contact phase: raises a contact event for every pair that began to overlap since
// the last frame, ordered by the colliders' first enabling (the other's, then the trigger's).
void RunContacts(World& world);

}  // namespace eng::ui

namespace eng {
using ui::ContactShape;
}
