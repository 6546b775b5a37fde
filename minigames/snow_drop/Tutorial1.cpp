#include "minigames/snow_drop/Tutorial1.h"
