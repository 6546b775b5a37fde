#include "engine/anim/SkeletonClip.h"

#include <cmath>

namespace engine {

void SkeletonClip::Sample(float time, AnimationSample& out) const {
  if (!out.hasSkeleton) return;
  out.pose = SkeletonPose{};
  if (pose_) pose_(time, out.pose);
  out.poseWritten = true;
}

SkeletonPose SkeletonClip::PoseAt(float time) const {
  float len = length();
  if (len <= 0) time = 0;
  else if (loop()) time = time - std::floor(time / len) * len;
  else time = Mathf::Clamp(time, 0.0f, len);
  SkeletonPose pose;
  if (pose_) pose_(time, pose);
  return pose;
}

}  // namespace engine
