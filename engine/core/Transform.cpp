/*
 * Keeps local position, rotation and scale as the stored truth and derives world values by walking
 * up the parents. Setters that take world values convert them into the parent's space, store them
 * and call Changed, which stamps the transform from one counter shared by all transforms.
 * version() compares those stamps along the parent chain to tell whether the cached world matrix
 * is stale, so a change never has to visit the children. A separate counter tracks changes to the
 * hierarchy itself.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
Vector3 Div(const Vector3& a, const Vector3& b) {
  // A zero scale has no inverse; that axis gives 0 instead of an infinity or NaN that would spread
  // through later positions.
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return Vector3(d(a.x, b.x), d(a.y, b.y), d(a.z, b.z));
}
}  // namespace

namespace {
unsigned hierarchyCounter = 0;
}  // namespace

void Transform::Touch() {
  // Stamps only grow, so the newest change in a chain always has the highest one, which is what
  // version() relies on.
  version_ = ++changeCounter_;
  hasChanged = true;
}

void Transform::Changed() {
  Touch();
  OnTransformChanged();
}

unsigned Transform::hierarchyEpoch() { return hierarchyCounter; }
void Transform::HierarchyChanged() { ++hierarchyCounter; }

unsigned Transform::changeCount() { return changeCounter_; }

unsigned Transform::version() const {
  // With the counter unmoved since the last check, no transform anywhere has changed and the
  // stored answer holds.
  if (checkedAt_ != changeCounter_) {
    // Siblings share a parent checked a moment ago: its answer is read without a call.
    const Transform* p = parent_;
    const unsigned up = !p ? 0 : p->checkedAt_ == changeCounter_ ? p->chainVersion_ : p->version();
    // The highest stamp among this transform and its ancestors. With an own stamp of 5 and a
    // parent chain at 9 the result is 9; if 5 was stored, an ancestor has moved and the matrix
    // must be rebuilt.
    const unsigned v = std::max(version_, up);
    if (v != chainVersion_) {
      chainVersion_ = v;
      worldCurrent_ = false;
    }
    checkedAt_ = changeCounter_;
  }
  return chainVersion_;
}

const Matrix4x4& Transform::MakeWorld() const {
  // The local TRS matrix's columns (as Matrix4x4::TRS makes them), then the parent's upper
  // 3 x 4 times them: both are affine (bottom row 0 0 0 1), so that is all there is.
  const Quaternion& q = localRotation_;
  const Vector3& s = localScale_;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Four columns of three: the rotation's axes, each multiplied by its scale, then the position.
  // In the 4 x 4 result, column c starts at element 4 * c, so the position lands in elements 12 to
  // 14.
  const float b[12] = {(1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x,
                       2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y,
                       2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z,
                       localPosition_.x, localPosition_.y, localPosition_.z};
  float* r = world_.m;
  if (!parent_) {
    for (int c = 0; c < 4; ++c) {
      r[4 * c] = b[3 * c];
      r[4 * c + 1] = b[3 * c + 1];
      r[4 * c + 2] = b[3 * c + 2];
      r[4 * c + 3] = c == 3 ? 1.0f : 0.0f;
    }
  } else {
    // Four rows at once; the parent's bottom row (0 0 0 1) gives this one's.
    typedef float Column __attribute__((vector_size(16)));
    const float* a = parent_->localToWorldMatrix().m;
    Column a0, a1, a2, a3;
    // Copied with memcpy because the float array need not have the 16-byte alignment that the
    // vector type requires.
    std::memcpy(&a0, a, sizeof a0);
    std::memcpy(&a1, a + 4, sizeof a1);
    std::memcpy(&a2, a + 8, sizeof a2);
    std::memcpy(&a3, a + 12, sizeof a3);
    // The first three columns are directions with a fourth component of 0, so the parent's
    // translation a3 is added only to the last one.
    for (int c = 0; c < 3; ++c) {
      const Column col = a0 * b[3 * c] + a1 * b[3 * c + 1] + a2 * b[3 * c + 2];
      std::memcpy(r + 4 * c, &col, sizeof col);
    }
    const Column t = a0 * b[9] + a1 * b[10] + a2 * b[11] + a3;
    std::memcpy(r + 12, &t, sizeof t);
  }
  // Stays true until version() finds a different stamp in the chain.
  worldCurrent_ = true;
  return world_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // no cycles
  // Read before parent_ changes, since all three are worked out through the old parent.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->childList_.PushBack(this);
  HierarchyChanged();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // Undoes the new parent's scale: a world scale of 2 under a parent of scale 4 becomes 0.5
    // locally. Written straight to the field, so it relies on the Changed call below for its
    // stamp.
    localScale_ = parent_ ? Div(scale, parent_->lossyScale()) : scale;
  }
  // Needed even when the local values stay the same: the new stamp makes this transform and
  // everything below it recompute under the new parent.
  Changed();
  OnParentChanged();
  if (World* w = World::current()) w->OnHierarchyChanged(gameObject());
}

// Leaves the child's own parent_ untouched; SetParent overwrites it right afterwards.
void Transform::RemoveChild(Transform* child) {
  childList_.Remove(child);
  HierarchyChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children()[static_cast<std::size_t>(index)];
}

// Takes one name per step and looks only at direct children, the first match in sibling order
// winning. "Arm/Hand" finds the child Arm, then Hand beneath it; a trailing slash is ignored, and
// an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children())
      if (c->gameObject()->name == part && !c->gameObject()->IsDestroyRequested()) { next = c; break; }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    World* w = World::current();
    return w ? w->RootIndexOf(gameObject()) : 0;
  }
  int i = parent_->childList_.IndexOf(this);
  // A transform missing from its parent's list is reported as one past the last child.
  return i < 0 ? parent_->childCount() : i;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  // Negative indices are raised to 0 before the cast, which would otherwise turn them into huge
  // values and move the entry to the end. MoveTo clamps the upper side.
  parent_->childList_.MoveTo(this, static_cast<std::size_t>(std::max(index, 0)));
  Changed();
}

void Transform::SetAsLastSibling() {
  // With 3 children this asks for index 3; MoveTo takes the entry out first and clamps to 2, the
  // last place.
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
  // Multiplied axis by axis, so the skew that a rotated child gets under an unevenly scaled parent
  // isn't represented; the matrix does contain it.
  return parent_ ? Mul(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
  // products don't commute.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
  Changed();
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f, Vector3(0, 1, 0))); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  // Scale, then rotation, then offset: with scale 2, no rotation and position (1, 0, 0), the point
  // (1, 0, 0) becomes (3, 0, 0).
  Vector3 local = localRotation_ * Mul(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Outer spaces are undone first, then this one's steps in reverse: (3, 0, 0) minus 1, divided by
  // 2, is (1, 0, 0) again.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Div(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  // Only rotation is undone, so scale doesn't alter the length of the direction.
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  // Unlike TransformPoint it leaves out the position, as suits offsets and sizes; scale still
  // applies.
  Vector3 local = localRotation_ * Mul(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World) SetPosition(position() + delta);
  else SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // The offset from the point is turned by q and the orientation by the same q, so the side facing
  // the point keeps facing it.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Closer than about 1e-6 there is no usable direction, so the rotation stays as it was.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
