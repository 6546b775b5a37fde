#pragma once
// Tuning switches of the drain effect; nothing reads them yet.
namespace Brisko {

class Config {
 public:
  static inline bool is1stTouch = false;
  static inline float FLOAT_RATIO_ITEM_DRAIN = 1;

  static float GetDelayByGateValue(float value);
};

}  // namespace Brisko
