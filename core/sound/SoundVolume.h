#pragma once
// The two volume settings of the saved record as gain factors (setting x 0.01).
#include <optional>

struct SoundVolume {
  // Nothing while there is no save keeper.
  static std::optional<float> Music();
  static std::optional<float> Sound();
};
