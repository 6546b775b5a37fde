#pragma once
// A stub of the character test scene: one instance at a time, nothing else yet.
#include "prototypes/FirstInstance.h"

namespace prototypes {

class LevelController_Velos : public FirstInstance<LevelController_Velos> {};

}  // namespace prototypes
