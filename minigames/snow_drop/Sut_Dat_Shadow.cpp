#include "minigames/snow_drop/Sut_Dat_Shadow.h"
