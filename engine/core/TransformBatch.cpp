/*
 * Writes local values straight into the transforms laid out by Reset and holds back their
 * OnTransformChanged hooks until Commit, so a hook finds the whole pass written. Versions are
 * stamped at each write, not at Commit.
 */
#include "engine/core/TransformBatch.h"

namespace engine {

void TransformBatch::Reset(Transform* top) {
  nodes_.clear();
  written_.clear();
  epoch_ = Transform::hierarchyEpoch();
  if (top) Add(top);
}

void TransformBatch::Add(Transform* t) {
  nodes_.push_back(t);
  for (Transform* c : t->children()) Add(c);
}

int TransformBatch::IndexOf(const Transform* t) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i] == t) return static_cast<int>(i);
  return -1;
}

void TransformBatch::Wrote(int index) {
  nodes_[static_cast<std::size_t>(index)]->Touch();
  written_.push_back(static_cast<std::uint32_t>(index));
}

void TransformBatch::SetLocalRotation(int index, const Quaternion& q) {
  nodes_[static_cast<std::size_t>(index)]->localRotation_ = q;
  Wrote(index);
}

void TransformBatch::SetLocalPosition(int index, const Vector3& p) {
  nodes_[static_cast<std::size_t>(index)]->localPosition_ = p;
  Wrote(index);
}

void TransformBatch::Commit() {
  // An index written twice since the last Commit is listed twice, and its hook runs twice.
  for (std::uint32_t i : written_) nodes_[i]->OnTransformChanged();
  written_.clear();
}

}  // namespace engine
