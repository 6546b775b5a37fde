/*
 * Evaluates a curve through keyframes by cubic Hermite interpolation between the two keys around a
 * time. The constructors, SetKeys, AddKey and MoveKey keep the keys sorted with no two at the same
 * time, and Evaluate relies on this for its binary search and for dividing by a segment's length.
 * Times outside the keys are first brought back into range by the wrap mode of that side.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

void SortKeys(std::vector<Keyframe>& keys) {
  // The sort is stable and unique keeps the first of each run, so of several keys given for one
  // time the earliest in the list wins.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
}

// Maps a time outside [start, end] back into it by the wrap mode.
float WrapTime(float t, float start, float end, WrapMode mode) {
  // Evaluate calls this with two or more keys, so length is above 0. For keys from 1 to 3 and t =
  // 3.5, Loop gives 1.5 and PingPong 2.5.
  float length = end - start;
  switch (mode) {
    case WrapMode::Loop: return start + Mathf::Repeat(t - start, length);
    case WrapMode::PingPong: return start + Mathf::PingPong(t - start, length);
    case WrapMode::Clamp: break;
  }
  return Mathf::Clamp(t, start, end);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { SortKeys(keys_); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(keys_); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  SortKeys(keys_);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below, so the curve becomes a single key.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // With both tangents equal to the slope, the cubic reduces to a straight line.
  float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, tangent, tangent), Keyframe(timeEnd, valueEnd, tangent, tangent)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // Flat tangents make it start and stop gently: from 0 to 10 over times 0 to 1, it is about 1.56
  // at 0.25.
  return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
  return AnimationCurve({Keyframe(timeStart, value, 0, 0), Keyframe(timeEnd, value, 0, 0)});
}

float AnimationCurve::Evaluate(float time) const {
  const std::size_t n = keys_.size();
  if (n == 0) return 0;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (n == 1) return first.value;
  // NaN fails every comparison, so it would pass the range checks and make the search below return
  // end().
  if (std::isnan(time)) return first.value;
  if (time < first.time) time = WrapTime(time, first.time, last.time, preWrapMode);
  else if (time > last.time) time = WrapTime(time, first.time, last.time, postWrapMode);
  // Wrapping can land exactly on an end. Returning here leaves time strictly inside, so the search
  // finds a key that has another before it.
  if (time <= first.time) return first.value;
  if (time >= last.time) return last.value;
  // The first key after time; the segment is [it - 1, it].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  // Tangents are per unit of time; scaling by dt fits them to s, which runs from 0 to 1.
  float m0 = k0.outTangent * dt;
  float m1 = k1.inTangent * dt;
  // An infinite tangent on either side holds k0's value until k1's time.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;  // a step
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

// Returns the new key's index, or -1 with the curve unchanged if a key already has that time.
int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // Checked before erasing, so a refused move loses nothing.
  for (int i = 0; i < length(); ++i)
    if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
  keys_.erase(keys_.begin() + index);
  // The index may change: with keys at 0, 1 and 2, moving key 0 to 1.5 returns 1.
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace engine
