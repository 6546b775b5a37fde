/*
 * Holds the one process-wide build identity, created on first use.
 */
#include "engine/core/Build.h"

namespace engine {
BuildIdentity& Build::identity() {
  static BuildIdentity id;
  return id;
}
}  // namespace engine
