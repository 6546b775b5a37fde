#pragma once
// A stub of the character test scene: one instance at a time, nothing else yet.
#include "prototypes/FirstInstance.h"

namespace prototypes {

class AIPlayer_Velos : public FirstInstance<AIPlayer_Velos> {};

}  // namespace prototypes
