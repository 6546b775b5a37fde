/*
 * Draws all numbers from the current world's Mersenne Twister, or from a fixed-seed fallback when
 * there is no world. Integer ranges scale one raw 32-bit draw per call, so a given seed and order
 * of calls repeats the same results.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/World.h"

namespace engine {
namespace {
std::mt19937& Gen() {
  static std::mt19937 fallback{12345};
  World* w = World::current();
  return w ? w->random : fallback;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Gen().seed(seed); }

std::uint32_t Random::Next() { return static_cast<std::uint32_t>(Gen()()); }

// Lemire's multiply-shift keeps results the same on every platform, unlike the
// standard distributions.
static std::uint32_t Below(std::uint32_t span) {
  // The top half of the 64-bit product is always below span: a draw of 0x80000000 with span 6
  // gives 3.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Random::Next()) * span) >> 32);
}

int Random::RangeExclusive(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, since the distance between two ints can exceed the int range.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeInclusive(int min, int maxInclusive) {
  if (maxInclusive <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - min + 1);
  // The full int range has a span of 2^32, which would become 0 in 32 bits; there a raw draw
  // already covers it.
  if (span > 0xffffffffull) return static_cast<int>(min + static_cast<std::int64_t>(Next()));
  return static_cast<int>(min + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
}

// Dropping 8 bits leaves 0 to 16777215, which a float holds exactly, so both 0 and 1 can come up.
float Random::value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
