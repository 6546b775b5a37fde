#pragma once
// A clip: what an animator state plays over time. Clips are shared, unchanging data; what
// they drive is found from the animator's object each time they are sampled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/math/Vector4.h"

namespace engine {

class GameObject;
class Transform;

// A method called by name (SendMessage on the animator's object) when the play head passes
// `time`, once per loop.
struct AnimationEvent {
  float time = 0;
  std::string method;
};

// A value set through a callback, for anything that is not a transform (a material colour,
// an image's alpha). The callback gets the animator's object and the value.
using AnimatedSetter = std::function<void(GameObject* root, const Vector4& value)>;

// One animated value of a sample.
struct AnimatedValue {
  enum class Kind { LocalPosition, LocalRotation, LocalScale, Setter };
  Kind kind = Kind::LocalPosition;
  Transform* target = nullptr;            // transform values
  const AnimatedSetter* setter = nullptr; // setter values; also their identity when blending
  Vector4 value;                          // xyz of a vector, xyzw of a quaternion, a float in x, rgba

  bool SameTarget(const AnimatedValue& o) const {
    return kind == o.kind && target == o.target && setter == o.setter;
  }
};

// What a clip writes at one time: the skeleton pose (when the animator has a skeleton) and
// animated values. Blending merges two samples value by value.
struct AnimationSample {
  Transform* root = nullptr;  // the animator's transform; clip paths start here
  bool hasSkeleton = false;
  bool poseWritten = false;
  SkeletonPose pose;
  std::vector<AnimatedValue> values;

  void Clear() {
    poseWritten = false;
    values.clear();
  }
  // This sample moved towards `other` by t (0 keeps this, 1 gives other). Values only one
  // side has are kept as they are.
  void BlendTowards(const AnimationSample& other, float t);
  // Writes the values (not the pose) to their targets.
  void ApplyValues(GameObject* rootObject) const;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop)
      : name_(std::move(name)), length_(length > 0 ? length : 0), loop_(loop) {}
  virtual ~AnimationClip() = default;

  const std::string& name() const { return name_; }
  // Seconds; a clip of length 0 shows its first frame and ends at once.
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  // Events in time order; a time outside the clip is clamped into it.
  AnimationClip& AddEvent(float time, std::string method);

  // Writes the clip at `time` seconds, already wrapped or clamped into [0, length].
  virtual void Sample(float time, AnimationSample& out) const = 0;

 protected:
  void SetLength(float length) { length_ = length > 0 ? length : 0; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
