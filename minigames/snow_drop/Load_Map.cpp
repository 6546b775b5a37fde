#include "minigames/snow_drop/Load_Map.h"
