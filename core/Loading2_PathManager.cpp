#include "core/Loading2_PathManager.h"
