/*
 * Finds which colliders overlap in UI space and tells an object's components when a trigger starts
 * touching it. A collider joins the world's PhysicsSystem when activated and gets a serial there.
 * RunContacts drops destroyed colliders, tests every sensor against the others and compares the
 * result with the pairs left by its previous run. New pairs are delivered only after the whole
 * scan, so handlers cannot disturb it. Overlaps picks its test by what WorldShape reports, a quad
 * or a circle.
 */
#include "platform/contacts/physics.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"

namespace eng::ui {

// Every collider of a world and the overlaps seen at the end of the last frame.
struct PhysicsSystem {
  // The weak pointer tells when a collider is gone; the raw one is then only the key to erase from
  // `members` and is not dereferenced.
  std::vector<std::pair<std::weak_ptr<Component>, const Component*>> colliders;
  std::unordered_set<const Component*> members;
  std::set<std::pair<uint64_t, uint64_t>> touching;  // (trigger serial, other serial)
  uint64_t nextSerial = 0;
};

namespace {
PhysicsSystem& Physics(World& w) { return w.Service<PhysicsSystem>(); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

bool PointInQuad(const Vec2 q[4], Vec2 p) {
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    if (c > 0) pos = true;
    if (c < 0) neg = true;
  }
  // Outside means crosses of both signs, so either winding works. A point on an edge gives 0
  // there, sets neither flag and counts as inside.
  return !(pos && neg);
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = Dot(ab, ab);
  float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
  Vec2 d = p - (a + ab * t);
  return std::sqrt(Dot(d, d));
}

bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]) {
  // Separating axes: the edge normals of both quads.
  for (const Vec2* q : {a, b}) {
    for (int i = 0; i < 4; ++i) {
      Vec2 e = q[(i + 1) % 4] - q[i];
      Vec2 n{-e.y, e.x};
      float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
      for (int k = 0; k < 4; ++k) {
        float pa = Dot(a[k], n), pb = Dot(b[k], n);
        amin = std::min(amin, pa);
        amax = std::max(amax, pa);
        bmin = std::min(bmin, pb);
        bmax = std::max(bmax, pb);
      }
      // The normals are not unit length, but both quads are projected on the same one, so the
      // ranges compare. Touching counts: 0..100 and 100..200 overlap.
      if (amax < bmin || bmax < amin) return false;
    }
  }
  return true;
}

bool CircleQuad(Vec2 c, float r, const Vec2 q[4]) {
  // Catches a small circle deep inside a large quad, where no edge is within the radius.
  if (PointInQuad(q, c)) return true;
  for (int i = 0; i < 4; ++i)
    if (DistanceToSegment(c, q[i], q[(i + 1) % 4]) <= r) return true;
  return false;
}

void Deliver(Object& receiver, ContactShape& trigger) {
  auto comps = receiver.components();
  for (auto& c : comps) {
    // Checked before each component, because the previous handler may have destroyed the trigger
    // or switched the receiver off.
    if (!IsAlive(&trigger) || !receiver.activeInTree()) return;
    if (c->isRunning()) c->OnContact(trigger);
  }
}
}  // namespace

const std::string& ContactShape::tag() const { return object()->tag; }

void ContactShape::OnActivated() {
  auto& sys = Physics(world());
  // Enabling again finds the collider in `members` and adds no second entry. A fresh copy has a
  // non-zero serial but is not a member, hence both tests.
  if (serial_ == 0 || sys.members.count(this) == 0) {
    if (sys.members.insert(this).second) sys.colliders.emplace_back(weak_from_this(), this);
  }
  // A copy carries its source's serial: every collider gets its own at its first enabling.
  if (serial_ == 0 || copiedSerial_ != this) {
    serial_ = ++sys.nextSerial;
    copiedSerial_ = this;
  }
}

namespace {
// A collider scaled to nothing (a tool closed by its scale tween) touches nothing.
bool Degenerate(const ContactShape& c) { return std::fabs(c.object()->WorldMatrix().Det()) < 1e-6f; }
}  // namespace

bool Overlaps(const ContactShape& a, const ContactShape& b) {
  if (Degenerate(a) || Degenerate(b)) return false;
  Vec2 qa[4], qb[4], ca, cb;
  float ra, rb;
  bool circA, circB;
  a.WorldShape(qa, ca, ra, circA);
  b.WorldShape(qb, cb, rb, circB);
  if (circA && circB) {
    Vec2 d = ca - cb;
    return Dot(d, d) <= (ra + rb) * (ra + rb);
  }
  if (circA) return CircleQuad(ca, ra, qb);
  if (circB) return CircleQuad(cb, rb, qa);
  return QuadsOverlap(qa, qb);
}

void BoxShape::WorldShape(Vec2 q[4], Vec2& centre, float& radius, bool& isCircle) const {
  Affine2 m = object()->WorldMatrix();
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  // The corners go round the outline in order, because the overlap tests take q[i] to q[i + 1] as
  // an edge.
  q[0] = m.Apply({offset.x - hx, offset.y - hy});
  q[1] = m.Apply({offset.x + hx, offset.y - hy});
  q[2] = m.Apply({offset.x + hx, offset.y + hy});
  q[3] = m.Apply({offset.x - hx, offset.y + hy});
  centre = m.Apply(offset);
  radius = 0;
  isCircle = false;
}

bool BoxShape::Contains(Vec2 p) const {
  // Must come before Inverse(): a matrix with a determinant of 0 has none.
  if (Degenerate(*this)) return false;
  Vec2 local = object()->WorldMatrix().Inverse().Apply(p);
  return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

void CircleShape::WorldShape(Vec2 q[4], Vec2& centre, float& r, bool& isCircle) const {
  Affine2 m = object()->WorldMatrix();
  centre = m.Apply(offset);
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  // Uneven scaling still gives a circle, sized by the larger axis: radius 50 with axis lengths 2
  // and 1 becomes 100.
  r = radius * std::max(sx, sy);
  for (int i = 0; i < 4; ++i) q[i] = centre;
  isCircle = true;
}

bool CircleShape::Contains(Vec2 p) const {
  if (Degenerate(*this)) return false;
  Vec2 q[4], c;
  float r;
  bool circ;
  WorldShape(q, c, r, circ);
  Vec2 d = p - c;
  return Dot(d, d) <= r * r;
}

void RunContacts(World& world) {
  auto& sys = Physics(world);
  std::vector<std::shared_ptr<Component>> live;
  live.reserve(sys.colliders.size());
  std::erase_if(sys.colliders, [&](const auto& item) {
    auto c = item.first.lock();
    if (!c || c->destroyed()) {
      sys.members.erase(item.second);
      return true;
    }
    // A collider that is switched off stays listed but drops out of this frame's pairs, so coming
    // back on top of a trigger raises a new contact.
    if (c->isRunning() && static_cast<ContactShape*>(c.get())->collides) live.push_back(c);
    return false;
  });
  std::vector<ContactShape*> triggers, all;
  for (auto& c : live) {
    auto* col = static_cast<ContactShape*>(c.get());
    all.push_back(col);
    if (col->isSensor) triggers.push_back(col);
  }
  struct Contact {
    uint64_t otherSerial, triggerSerial;
    std::weak_ptr<Component> other, trigger;
  };
  std::set<std::pair<uint64_t, uint64_t>> now;
  std::vector<Contact> begun;
  for (auto* t : triggers) {
    for (auto* x : all) {
      if (x == t || x->object() == t->object()) continue;
      if (!Overlaps(*t, *x)) continue;
      // Two overlapping sensors make two keys, one each way, so each object hears of the other's
      // trigger.
      auto key = std::make_pair(t->serial(), x->serial());
      now.insert(key);
      if (!sys.touching.count(key)) begun.push_back({x->serial(), t->serial(), x->weak_from_this(), t->weak_from_this()});
    }
  }
  sys.touching = std::move(now);
  // A fixed order, whatever order the colliders were enabled in.
  std::sort(begun.begin(), begun.end(), [](const Contact& a, const Contact& b) {
    return a.otherSerial != b.otherSerial ? a.otherSerial < b.otherSerial : a.triggerSerial < b.triggerSerial;
  });
  for (auto& c : begun) {
    auto other = c.other.lock();
    auto trig = c.trigger.lock();
    // An earlier handler may have destroyed either one. The locked pointers keep both components
    // in memory until Deliver returns.
    if (!other || !trig || !IsAlive(other.get()) || !IsAlive(trig.get())) continue;
    Deliver(*other->object(), *static_cast<ContactShape*>(trig.get()));
  }
}

}  // namespace eng::ui
