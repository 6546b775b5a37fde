#pragma once
// Scalar maths for game code. Angles are in degrees unless a name says radians.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

struct Mathf {
 private:
  // float if any of the types is a floating type, else int.
  template <typename A, typename B, typename C>
  using Common = std::conditional_t<std::is_floating_point_v<A> || std::is_floating_point_v<B> ||
                                        std::is_floating_point_v<C>,
                                    float, int>;

 public:
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), as the engine convention has it: use
  // Approximately() to compare, not Epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }

  static constexpr float Abs(float f) { return f < 0 ? -f : f; }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // Mixed argument types (Max(0, speed), Clamp(x, 0, 1.5)) pick float as soon as one argument
  // is a floating type, else int, instead of being ambiguous between the two overloads.
  template <typename A, typename B>
    requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && !std::is_same_v<A, B>) ||
            (std::is_same_v<A, B> && std::is_arithmetic_v<A> && !std::is_same_v<A, float> && !std::is_same_v<A, int>)
  static constexpr auto Min(A a, B b) {
    using R = Common<A, B, B>;
    return Min(static_cast<R>(a), static_cast<R>(b));
  }
  template <typename A, typename B>
    requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && !std::is_same_v<A, B>) ||
            (std::is_same_v<A, B> && std::is_arithmetic_v<A> && !std::is_same_v<A, float> && !std::is_same_v<A, int>)
  static constexpr auto Max(A a, B b) {
    using R = Common<A, B, B>;
    return Max(static_cast<R>(a), static_cast<R>(b));
  }
  // Of a list; an empty list gives 0.
  static constexpr float Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0;
    float m = *values.begin();
    for (float v : values) m = v < m ? v : m;
    return m;
  }
  static constexpr float Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0;
    float m = *values.begin();
    for (float v : values) m = v > m ? v : m;
    return m;
  }
  static constexpr int Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v < m ? v : m;
    return m;
  }
  static constexpr int Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v > m ? v : m;
    return m;
  }

  // 1 for zero and positive values, -1 for negative ones (never 0), as the engine convention has it.
  static constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  template <typename V, typename A, typename B>
    requires std::is_arithmetic_v<V> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
             (!(std::is_same_v<V, float> && std::is_same_v<A, float> && std::is_same_v<B, float>)) &&
             (!(std::is_same_v<V, int> && std::is_same_v<A, int> && std::is_same_v<B, int>))
  static constexpr auto Clamp(V value, A min, B max) {
    using R = Common<V, A, B>;
    return Clamp(static_cast<R>(value), static_cast<R>(min), static_cast<R>(max));
  }
  template <typename T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, float>) && (!std::is_same_v<T, int>)
  static constexpr auto Abs(T v) {
    return Abs(static_cast<std::conditional_t<std::is_floating_point_v<T>, float, int>>(v));
  }
  static constexpr float Clamp01(float value) { return value < 0 ? 0.0f : (value > 1 ? 1.0f : value); }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the engine convention has it.
  static float Round(float f) {
    float r = std::round(f);  // halves away from zero
    if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
    return r;
  }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  // Wraps t into [0, length).
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // Goes 0 -> length -> 0 as t goes 0 -> length -> 2 * length, and so on.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // The shortest difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // Lerp the short way round; t is clamped.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  // Hermite ease between from and to; t is clamped.
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // A critically damped spring towards target (Game Programming Gems 4, 1.10). A deltaTime of 0
  // or less leaves current and the velocity as they are. Without deltaTime, Time::deltaTime().
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      output = originalTo;
      currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
  }
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed = Infinity);

  // Equal within a relative 1e-6 (or a few denormals near zero).
  static constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  static int NextPowerOfTwo(int value);
  static int ClosestPowerOfTwo(int value);

  // Classic gradient noise in [0, 1] (about 0.5 on integer points), deterministic.
  static float PerlinNoise(float x, float y);
};

}  // namespace engine
