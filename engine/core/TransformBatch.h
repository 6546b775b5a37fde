#pragma once
// Local writes to many transforms of one subtree (a skeleton's bones) in one pass. The subtree
// is kept as a flat depth-first array of plain pointers, checked against the hierarchy epoch,
// so a cold frame reads the pointers in a row instead of one handle per transform. Everything
// reads as after the setters called one by one: local values, versions, hasChanged and the
// world matrices.
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class TransformBatch {
 public:
  // Lays out the subtree of `top`, top first; null leaves it empty.
  void Reset(Transform* top);
  // False when empty or once a parent-child link has changed anywhere since Reset (the
  // pointers it holds may be gone): Reset again before use.
  bool current() const { return !nodes_.empty() && epoch_ == Transform::hierarchyEpoch(); }
  int size() const { return static_cast<int>(nodes_.size()); }
  Transform* at(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  // -1 when it is not in the subtree.
  int IndexOf(const Transform* t) const;

  // As the transform's SetLocalRotation / SetLocalPosition, but the change hooks wait for
  // Commit.
  void SetLocalRotation(int index, const Quaternion& q);
  void SetLocalPosition(int index, const Vector3& p);
  // Calls the change hooks of the written transforms.
  void Commit();

 private:
  void Add(Transform* t);
  void Wrote(int index);

  std::vector<Transform*> nodes_;
  std::vector<std::uint32_t> written_;
  unsigned epoch_ = 0;
};

}  // namespace engine
