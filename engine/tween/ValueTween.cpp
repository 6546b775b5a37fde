/*
 * Implements the rotation and path tweens. Both read the transform in Startup, so they leave from
 * where it stands when the tween starts, and Apply then writes the state for an eased fraction.
 * The path tween also measures its segments in Startup, and PointAt relies on those lengths to
 * keep the speed even.
 */
#include "engine/tween/ValueTween.h"

#include "engine/core/Transform.h"

namespace engine {

RotationTween::RotationTween(Transform* t, Quaternion to, bool local, float duration)
    : Tween(duration), t_(t), to_(to), local_(local) {}

void RotationTween::Startup() { from_ = local_ ? t_->localRotation() : t_->rotation(); }

// Unclamped, so an overshooting ease turns past the end rotation and back. The loop increment is
// not used.
void RotationTween::Apply(float eased, int) {
  Quaternion q = Quaternion::SlerpUnclamped(from_, to_, eased);
  if (local_)
    t_->SetLocalRotation(q);
  else
    t_->SetRotation(q);
}

PathTween::PathTween(Transform* t, std::vector<Vector3> points, bool local, float duration)
    : Tween(duration), t_(t), points_(std::move(points)), local_(local) {}

void PathTween::Startup() {
  path_.clear();
  // The current position comes first, so after Startup the path has at least one point, and a
  // single given point already makes a segment.
  path_.push_back(local_ ? t_->localPosition() : t_->position());
  for (const Vector3& p : points_) path_.push_back(p);
  cumulative_.assign(path_.size(), 0);
  total_ = 0;
  for (std::size_t i = 1; i < path_.size(); ++i) {
    total_ += Vector3::Distance(path_[i - 1], path_[i]);
    // Distance from the start to point i: segments of 3 and 1 give 0, 3, 4.
    cumulative_[i] = total_;
  }
}

Vector3 PathTween::PointAt(float f) const {
  if (path_.empty()) return Vector3();
  // All points coincide or there is just one, so there is no length to divide by.
  if (total_ <= 0) return f >= 1 ? path_.back() : path_.front();
  if (f <= 0) return path_.front();
  if (f >= 1) return path_.back();
  float d = f * total_;
  // Finds the segment holding distance d. With lengths 0, 3, 4 and f = 0.875, d is 3.5, i stops at
  // 2 and u is 0.5.
  std::size_t i = 1;
  while (i + 1 < path_.size() && cumulative_[i] < d) ++i;
  float seg = cumulative_[i] - cumulative_[i - 1];
  float u = seg > 0 ? (d - cumulative_[i - 1]) / seg : 1;
  return Vector3::LerpUnclamped(path_[i - 1], path_[i], u);
}

void PathTween::Apply(float eased, int increments) {
  if (path_.empty()) return;
  // Each increment shifts the whole path by its start-to-end vector, so a loop begins where the
  // previous one ended.
  Vector3 offset = increments ? (path_.back() - path_.front()) * static_cast<float>(increments) : Vector3();
  Vector3 p = PointAt(eased) + offset;
  if (local_)
    t_->SetLocalPosition(p);
  else
    t_->SetPosition(p);
  if (lookAhead_ < 0 || total_ <= 0) return;
  float ahead = eased + (lookAhead_ > 0 ? lookAhead_ : 0.0001f);
  Vector3 dir = PointAt(ahead < 1 ? ahead : 1) + offset - p;
  if (dir.sqrMagnitude() < 1e-10f) {
    // At the end: keep facing along the last segment.
    std::size_t n = path_.size();
    dir = n >= 2 ? path_[n - 1] - path_[n - 2] : Vector3();
  }
  if (dir.sqrMagnitude() < 1e-10f) return;
  Quaternion q = Quaternion::LookRotation(dir);
  if (local_)
    t_->SetLocalRotation(q);
  else
    t_->SetRotation(q);
}

}  // namespace engine
