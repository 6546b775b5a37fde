#pragma once
// Position, rotation and scale of an object, relative to its parent, and the ordered
// list of its children.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SlotList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like moving an object in an editor's hierarchy.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  const std::vector<Transform*>& children() const { return childList_.items(); }
  int childCount() const { return static_cast<int>(childList_.size()); }
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; Changed(); }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; Changed(); }
  void SetLocalScale(const Vector3& s) { localScale_ = s; Changed(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) { SetPosition(p); SetRotation(q); }

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& f);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3(0, 1, 0)) {
    if (target) LookAt(target->position(), worldUp);
  }

  // Grows with every change of this transform or of an ancestor (also a reparenting):
  // caches compare it with the value they saw.
  unsigned version() const;
  // Grows with every change of any transform: equal readings mean nothing moved in between.
  static unsigned changeCount();
  // The product of the TRS matrices up the chain, kept until this transform or a parent moves.
  const Matrix4x4& localToWorldMatrix() const {
    if (checkedAt_ != changeCounter_) version();
    return worldCurrent_ ? world_ : MakeWorld();
  }
  // Asks for the two cache lines that making and reading the matrix touch, ahead of a walk.
  void PrefetchWorld() const {
    __builtin_prefetch(&world_);
    __builtin_prefetch(&checkedAt_);
  }

  // Grows whenever a parent-child link changes anywhere (a reparenting, a new child, a
  // destruction): whoever keeps pointers into a subtree lays it out again when it moves.
  static unsigned hierarchyEpoch();

 protected:
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}

 private:
  friend class World;
  friend class GameObject;
  friend class TransformBatch;
  void Changed();
  // The bookkeeping of a change of this transform's own values: its version and hasChanged.
  void Touch();
  static void HierarchyChanged();
  const Matrix4x4& MakeWorld() const;
  void RemoveChild(Transform* child);

  // The matrix fills a cache line of its own and what it is made of (the parent link, the
  // local values, the versions) the next one: a frame that finds the caches cold and checks a
  // matrix, or makes it again, touches these two lines of the transform and no other.
  alignas(64) mutable Matrix4x4 world_;
  Transform* parent_ = nullptr;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{0, 0, 0, 1};
  Vector3 localScale_{1, 1, 1};
  // One counter for all transforms: a change stamps the transform with the next value, so the
  // latest change anywhere in a chain is its largest stamp, and a reparenting can never bring
  // back a version seen before.
  static inline unsigned changeCounter_ = 0;
  unsigned version_ = 0;  // the stamp of this transform's own last change
  // Derived values are checked when read, not marked when a parent moves: a move writes one
  // transform however much hangs below it. The chain's version (the largest stamp up to the
  // root) is worked out again once any transform has changed since, and the world matrix is
  // current while that version stays the one it was made at.
  mutable unsigned chainVersion_ = 0;
  mutable unsigned checkedAt_ = changeCounter_ - 1;  // the count at that working out; none yet
  mutable bool worldCurrent_ = false;

 public:
  // Set by every change of this transform's own values; whoever reads it clears it.
  bool hasChanged = false;

 private:
  std::size_t siblingSlot_ = 0;  // where this one is in the parent's list
  // Read it through children(): it may hold holes left by removals until then.
  SlotList<Transform, &Transform::siblingSlot_> childList_;
};

}  // namespace engine

#include "engine/core/GameObjectTemplates.h"
