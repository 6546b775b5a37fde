/*
 * Fish levels count from zero: LV1 is 0, LV3 is 2.
 */
#pragma once

namespace prototypes {

enum class FishLV { LV1 = 0, LV2 = 1, LV3 = 2 };

}  // namespace prototypes
