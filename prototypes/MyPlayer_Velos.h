#pragma once
// A stub of the character test scene: one instance at a time, nothing else yet.
#include "prototypes/FirstInstance.h"

namespace prototypes {

class MyPlayer_Velos : public FirstInstance<MyPlayer_Velos> {};

}  // namespace prototypes
