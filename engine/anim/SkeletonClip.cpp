#include "engine/anim/SkeletonClip.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::atomic<std::uint64_t> nextClipId{1};

// The last poses made, by clip and time: a crowd playing one clip in step asks for the same
// pose many times a frame. Per thread, since clips are shared between worlds.
struct PoseMemo {
  std::uint64_t clip = 0;
  std::uint32_t time = 0;
  SkeletonPose pose;
};
constexpr std::size_t kMemoSize = 32;
thread_local PoseMemo memo[kMemoSize];

}  // namespace

SkeletonClip::SkeletonClip(std::string name, float length, bool loop, PoseFunction pose)
    : AnimationClip(std::move(name), length, loop), pose_(std::move(pose)), id_(nextClipId++) {}

void SkeletonClip::Sample(float time, AnimationSample& out) const {
  if (!out.hasSkeleton) return;
  out.poseWritten = true;
  std::uint32_t bits;
  std::memcpy(&bits, &time, sizeof bits);
  PoseMemo& m = memo[((id_ << 32 ^ bits) * 0x9E3779B97F4A7C15ull) >> 59];  // the top 5 bits: 32 slots
  if (m.clip == id_ && m.time == bits) {
    out.pose = m.pose;
    return;
  }
  out.pose = SkeletonPose{};
  if (pose_) pose_(time, out.pose);
  m.clip = id_;
  m.time = bits;
  m.pose = out.pose;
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
