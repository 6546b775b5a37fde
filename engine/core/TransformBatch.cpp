#include "engine/core/TransformBatch.h"

namespace engine {

void TransformBatch::Reset(Transform* top) {
  nodes_.clear();
  end_.clear();
  written_.clear();
  epoch_ = Transform::hierarchyEpoch();
  if (top) Add(top);
}

void TransformBatch::Add(Transform* t) {
  const std::size_t i = nodes_.size();
  nodes_.push_back(t);
  end_.push_back(0);
  for (Transform* c : t->children()) Add(c);
  end_[i] = static_cast<std::uint32_t>(nodes_.size());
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
  // The rule of Transform::MarkStale: a transform stale in both ways has a stale subtree
  // already, so its subtree is stepped over. A write inside a subtree marked before finds
  // its transform stale and costs one look.
  for (std::uint32_t first : written_) {
    const std::uint32_t end = end_[first];
    for (std::uint32_t i = first; i < end;) {
      Transform* t = nodes_[i];
      if (t->worldStale_ && t->versionStale_) {
        i = end_[i];
        continue;
      }
      t->worldStale_ = t->versionStale_ = true;
      ++i;
    }
  }
  for (std::uint32_t i : written_) nodes_[i]->OnTransformChanged();
  written_.clear();
}

}  // namespace engine
