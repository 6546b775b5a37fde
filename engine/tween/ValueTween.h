#pragma once
// The tween kinds: a value through a getter and a setter (positions, scales, colours,
// anchored positions, material values...), a rotation, and a path of straight segments.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/SafeCall.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(const Vector2& a, const Vector2& b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 LerpValue(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color LerpValue(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }

template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  ValueTween(Getter get, Setter set, T to, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), end_(to) {}

  // Starts from this value instead of the target's value at the start.
  ValueTween& From(T from) {
    from_ = from;
    hasFrom_ = true;
    return *this;
  }
  const T& startValue() const { return from_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (!hasFrom_ && get_) CallSafely("a tween getter", [&] { from_ = get_(); });
    end_ = relative() ? from_ + to_ : to_;
  }
  void Apply(float eased, int increments) override {
    T v = LerpValue(from_, end_, eased);
    if (increments != 0) v = v + (end_ - from_) * static_cast<float>(increments);
    if (set_) CallSafely("a tween setter", [&] { set_(v); });
  }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_;
  T end_;
  bool hasFrom_ = false;
};

// The shortest turn from the rotation at the start to the end rotation.
class RotationTween : public Tween {
 public:
  RotationTween(Transform* t, Quaternion to, bool local, float duration);

 protected:
  void Startup() override;
  void Apply(float eased, int increments) override;

 private:
  Transform* t_;
  Quaternion from_, to_;
  bool local_;
};

// Along straight segments from where the target is at the start through each point, at
// an even speed. With a look-ahead the target turns to face the point that far ahead
// (a fraction of the whole path), in all three axes.
class PathTween : public Tween {
 public:
  PathTween(Transform* t, std::vector<Vector3> points, bool local, float duration);
  PathTween& SetLookAhead(float fraction) {
    lookAhead_ = fraction;
    return *this;
  }
  // Total length, once started.
  float length() const { return total_; }

 protected:
  void Startup() override;
  void Apply(float eased, int increments) override;

 private:
  Vector3 PointAt(float fraction) const;
  Transform* t_;
  std::vector<Vector3> points_;
  std::vector<Vector3> path_;
  std::vector<float> cumulative_;
  float total_ = 0;
  float lookAhead_ = -1;
  bool local_;
};

}  // namespace engine
