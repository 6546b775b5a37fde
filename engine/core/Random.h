#pragma once
// The one shared random generator of the current world (seeded by --seed and tests).
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // min <= n < maxExclusive; min when the range is empty.
  static int RangeExclusive(int min, int maxExclusive);
  // min <= n <= maxInclusive.
  static int RangeInclusive(int min, int maxInclusive);
  // min <= x <= max.
  static float Range(float min, float max);
  // 0 <= x <= 1.
  static float value();
  static std::uint32_t Next();
};

}  // namespace engine
