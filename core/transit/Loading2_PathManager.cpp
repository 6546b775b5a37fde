#include "core/transit/Loading2_PathManager.h"
