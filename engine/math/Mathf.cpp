/*
 * Rounds integers to powers of two and computes repeatable 2D gradient noise. For the noise, a
 * point's cell indexes a constant shuffled table, the entries pick a gradient for each of the four
 * corners, and the corner values are blended with a smooth weight. Nothing is written at run time,
 * so equal inputs give equal results.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace engine {

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 0) return 0;
  if (value > (1 << 30)) return 1 << 30;  // the largest an int holds
  // Subtracting 1 first keeps exact powers unchanged: 8 becomes 7, the shifts leave 7, and adding
  // 1 gives 8. For 5, binary 100 is filled to 111 and gives 8.
  unsigned v = static_cast<unsigned>(value) - 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  int next = NextPowerOfTwo(value);
  if (next < value) return next;  // capped at 2^30
  // For 5 the distances to 4 and 8 are 1 and 3, giving 4; 6 is a tie and gives 8.
  int prev = next >> 1;
  return (value - prev < next - value) ? prev : next;  // ties go up
}

namespace {

// Our own permutation of 0..255: a Fisher-Yates shuffle driven by a fixed xorshift, made at
// compile time, doubled so that lookups need no wrapping.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  // Must not be zero, or the xorshift would stay at zero. Another value reorders the table and so
  // changes the noise.
  std::uint32_t s = 0x9E3779B9u;
  for (int i = 255; i > 0; --i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    int j = static_cast<int>(s % static_cast<std::uint32_t>(i + 1));
    std::uint8_t t = p[static_cast<std::size_t>(i)];
    p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(j)];
    p[static_cast<std::size_t>(j)] = t;
  }
  std::array<std::uint8_t, 512> d{};
  for (int i = 0; i < 512; ++i) d[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i & 255)];
  return d;
}

constexpr std::array<std::uint8_t, 512> kPerm = MakePermutation();

// Its slope is zero at 0 and 1, so neighbouring cells join without creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// One of eight unit gradients, dotted with (x, y).
float Grad(int hash, float x, float y) {
  constexpr float d = 0.70710678f;
  switch (hash & 7) {
    case 0: return x;
    case 1: return -x;
    case 2: return y;
    case 3: return -y;
    case 4: return d * (x + y);
    case 5: return d * (x - y);
    case 6: return d * (-x + y);
    default: return d * (-x - y);
  }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  // Masking after the floor also wraps negative cells: x = -0.25 gives cell 255 and xf = 0.75. The
  // pattern repeats every 256 units.
  int xi = static_cast<int>(static_cast<long long>(fx) & 255);
  int yi = static_cast<int>(static_cast<long long>(fy) & 255);
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  auto at = [](int i) { return static_cast<int>(kPerm[static_cast<std::size_t>(i)]); };
  // The largest index is 255 + 255 + 1 = 511, the last entry of the doubled table.
  int aa = at(at(xi) + yi), ab = at(at(xi) + yi + 1);
  int ba = at(at(xi + 1) + yi), bb = at(at(xi + 1) + yi + 1);
  float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  float n = LerpUnclamped(x1, x2, v);  // within about +-0.71
  return Clamp01(0.5f + n * 0.70710678f);
}

}  // namespace engine
