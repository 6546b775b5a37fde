/*
 * Awake publishes the stick as ins, where RevivePlayer finds it for the new body.
 */
#include "minigames/perfect_match/PerfectMatch_DynamicJoystick.h"

namespace perfect_match {

engine::Ref<PerfectMatch_DynamicJoystick> PerfectMatch_DynamicJoystick::ins;

void PerfectMatch_DynamicJoystick::Awake() { ins = this; }

}  // namespace perfect_match
