/*
 * Keeps a clip's events sorted, and merges and writes the samples that clips produce. An animator
 * has clips fill samples, folds them together with BlendTowards, and then writes the outcome with
 * ApplyValues; the pose is left for the caller to apply.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

Vector4 Lerp4(const Vector4& a, const Vector4& b, float t) {
  return Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
}

}  // namespace

AnimationClip& AnimationClip::AddEvent(float time, std::string method) {
  AnimationEvent e{Mathf::Clamp(time, 0.0f, length_), std::move(method)};
  // upper_bound puts an event after those already at the same time, so equal times keep the order
  // they were added in.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

void AnimationSample::BlendTowards(const AnimationSample& other, float t) {
  t = Mathf::Clamp01(t);
  if (other.poseWritten) {
    // Without a pose of its own this sample takes the other's whole, whatever t is.
    pose = poseWritten ? SkeletonPose::Blend(pose, other.pose, t) : other.pose;
    poseWritten = true;
  }
  // Only values held before the merge are searched, so entries appended below are not blended
  // again.
  std::size_t mine = values.size();
  for (const AnimatedValue& v : other.values) {
    AnimatedValue* match = nullptr;
    for (std::size_t i = 0; i < mine; ++i)
      if (values[i].SameTarget(v)) {
        match = &values[i];
        break;
      }
    if (!match) {
      values.push_back(v);
      continue;
    }
    if (v.kind == AnimatedValue::Kind::LocalRotation) {
      // Rotations go by Slerp, since a plain lerp of the components would not keep unit length.
      Quaternion q = Quaternion::Slerp(Quaternion(match->value.x, match->value.y, match->value.z, match->value.w),
                                       Quaternion(v.value.x, v.value.y, v.value.z, v.value.w), t);
      match->value = Vector4(q.x, q.y, q.z, q.w);
    } else {
      // From 2 towards 6 at t = 0.25 this gives 3.
      match->value = Lerp4(match->value, v.value, t);
    }
  }
}

void AnimationSample::ApplyValues(GameObject* rootObject) const {
  for (const AnimatedValue& v : values) {
    switch (v.kind) {
      case AnimatedValue::Kind::LocalPosition:
        if (v.target) v.target->SetLocalPosition(Vector3(v.value.x, v.value.y, v.value.z));
        break;
      case AnimatedValue::Kind::LocalRotation:
        if (v.target) v.target->SetLocalRotation(Quaternion(v.value.x, v.value.y, v.value.z, v.value.w));
        break;
      case AnimatedValue::Kind::LocalScale:
        if (v.target) v.target->SetLocalScale(Vector3(v.value.x, v.value.y, v.value.z));
        break;
      case AnimatedValue::Kind::Setter:
        if (v.setter && *v.setter) CallSafely("an animated value's setter", [&] { (*v.setter)(rootObject, v.value); });
        break;
    }
  }
}

}  // namespace engine
