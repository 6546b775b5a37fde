#pragma once
// A curve of float keys over time, for eases and authored motion.
//
// Between two keys the value is the cubic Hermite spline of their values and tangents (the
// left key's outTangent and the right key's inTangent, in value units per unit of time); an
// infinite tangent on either side makes a step that holds the left key's value. Before the first
// key and after the last, the end values are held (WrapMode::Clamp, the default); Loop and
// PingPong repeat the keyed range instead. An empty curve evaluates to 0.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (of keys sharing a time, the first is kept).
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd): both keys carry the
  // line's slope as in- and out-tangent. Equal times give one key.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-shaped ease: flat (zero tangents) at both ends; equal times give one key.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A flat line.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The curve's value at time. Does not allocate.
  float Evaluate(float time) const;

  // Adds a key in time order and returns its index, or -1 (nothing added) if a key already has
  // that time.
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  int AddKey(const Keyframe& key);
  // Replaces key index by key, moved to its place in time order; returns its new index, or -1
  // (nothing changed) if index is out of range or another key has the key's time.
  int MoveKey(int index, const Keyframe& key);
  // Does nothing for an index out of range.
  void RemoveKey(int index);
  void ClearKeys() { keys_.clear(); }

  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Replaces every key, sorted as by the constructor.
  void SetKeys(std::vector<Keyframe> keys);
  const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
