#pragma once
// What the capture tools read from their text fields: whole numbers, and season counts kept
// to the one range that every season index of the game can take.
#include <cstddef>
#include <optional>
#include <string>

#include "core/root/GameEnums.h"

namespace CheatInput {

// The highest season count a capture tool may set: one less than the number of mini-games.
inline constexpr int kMaxSeasonCount = static_cast<int>(std::size(kEveryMiniGame)) - 1;

// The text as a whole number: optional spaces around an optionally signed run of digits.
// Numbers too large for an int are held at the int's limits; anything else gives nothing.
std::optional<int> WholeNumber(const std::string& text);
// A season count held to 0 .. kMaxSeasonCount.
int ClampSeasonCount(int count);

}  // namespace CheatInput
