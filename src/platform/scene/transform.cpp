/*
 * Works out world position, rotation and scale by walking up the parents on each call; no world
 * value is cached, so a change to a parent shows at once. Points go through full affine maps,
 * while rotation and lossyScale combine angles or scale factors alone. Parent, child and sibling
 * calls are passed to the game object, which keeps the tree.
 */
#include "platform/scene/transform.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"

namespace ka {
namespace {

// A 2D affine map (rotation, non-uniform scale, translation) plus depth.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
  float tx = 0, ty = 0;
  float tz = 0, sz = 1;

  // Scales first, then rotates, then moves: at 90 degrees with scale (2, 1), the point (1, 0)
  // lands at (0, 2) plus the position.
  static Affine Of(const Transform& t) {
    const float r = t.localRotation() * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vector3 s = t.localScale();
    const Vector3 p = t.localPosition();
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z, s.z};
  }
  // The product applies `o` first and this map second, so a parent's map stands on the left of its
  // child's.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + sz * o.tz, sz * o.sz};
  }
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z}; }
  Vector3 Inverse(Vector3 p) const {
    const float det = a * d - b * c;
    // A scale at or near 0 flattens the map and leaves nothing to divide by; only the translation
    // is undone then.
    if (std::fabs(det) < 1e-12f) return {p.x - tx, p.y - ty, p.z - tz};
    const float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, sz != 0.0f ? (p.z - tz) / sz : p.z - tz};
  }
};

std::uint64_t g_componentsGeneration = 1;

Affine WorldOf(const Transform& t) {
  Affine m = Affine::Of(t);
  for (const Transform* p = t.parent(); p; p = p->parent()) m = Affine::Of(*p) * m;
  return m;
}

}  // namespace

std::uint64_t Transform::componentsGeneration() { return g_componentsGeneration; }

// A changed component list also counts as a hierarchy change, so the parents hear of it too.
void Transform::ComponentsChanged() {
  ++g_componentsGeneration;
  HierarchyChanged();
}

void Transform::HierarchyChanged() {
  if (Transform* p = parent()) p->HierarchyChanged();
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return gameObject().childCount(); }
Transform& Transform::GetChild(int index) const { return gameObject().GetChild(index).transform(); }
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}
int Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject().SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { gameObject().SetAsLastSibling(); }

// Only the parents' maps matter, as an object's own rotation and scale do not move its origin.
// Under a parent at (10, 0) turned 90 degrees, local (2, 0) is world (10, 2).
Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? WorldOf(*p).Apply(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? WorldOf(*p).Inverse(world) : world);
}

// A plain sum, not wrapped to 360: 270 under 180 gives 450.
float Transform::rotation() const {
  float r = _localRotation;
  for (const Transform* p = parent(); p; p = p->parent()) r += p->_localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  SetLocalRotation(worldDegrees - (p ? p->rotation() : 0.0f));
}

// Multiplies axis by axis and ignores rotation: an unscaled child turned 90 degrees under a parent
// scaled (2, 1) still reports (2, 1).
Vector3 Transform::lossyScale() const {
  Vector3 s = _localScale;
  for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->_localScale);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldOf(*this).Apply(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldOf(*this).Inverse(world); }

}  // namespace ka
