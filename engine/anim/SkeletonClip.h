#pragma once
// A clip that poses a skeleton: a function of time giving each bone's local rotation and the
// hips' offset. On an animator without a skeleton it writes nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class SkeletonClip : public AnimationClip {
 public:
  // Starts from the rest pose (identity rotations, no offset) at every sample. It must depend
  // on the time alone: a pose made once is given again for the same time.
  using PoseFunction = std::function<void(float time, SkeletonPose& pose)>;

  SkeletonClip(std::string name, float length, bool loop, PoseFunction pose);

  void Sample(float time, AnimationSample& out) const override;
  // The pose at a time (wrapped or clamped like a state would).
  SkeletonPose PoseAt(float time) const;

 private:
  PoseFunction pose_;
  std::uint64_t id_;  // names the clip in the pose memo; never reused, unlike an address
};

}  // namespace engine
