#include "meta/Card_Star.h"
