#include "core/helpers/Brisko/Config.h"

namespace Brisko {

float Config::GetDelayByGateValue(float /*value*/) { return 0; }

}  // namespace Brisko
