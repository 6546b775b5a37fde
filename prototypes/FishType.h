#pragma once

namespace prototypes {

enum class FishType { ENEMY = 0, PLAYER = 1 };

}  // namespace prototypes
