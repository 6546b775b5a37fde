#pragma once
// Shuffling with a generator of its own, apart from the game's shared one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <ranges>

class PluginExtension {
 public:
  // Fisher-Yates from the last element down; seeded with seed when given, else from the clock.
  template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
  static void Shuffle(R&& items, std::optional<std::uint32_t> seed = std::nullopt) {
    std::mt19937 gen(seed ? *seed : ClockSeed());
    auto first = std::ranges::begin(items);
    for (auto k = static_cast<std::ptrdiff_t>(std::ranges::size(items)); k >= 2; --k) {
      // Multiply-shift keeps the draws the same on every platform.
      auto j = static_cast<std::ptrdiff_t>((static_cast<std::uint64_t>(gen()) * static_cast<std::uint64_t>(k)) >> 32);
      std::ranges::iter_swap(first + (k - 1), first + j);
    }
  }

 private:
  static std::uint32_t ClockSeed();
};
