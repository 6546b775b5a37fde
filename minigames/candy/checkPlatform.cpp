/*
 * Switches on at most one of the two objects; on other platforms both stay as they were.
 */
#include "minigames/candy/checkPlatform.h"

#include "engine/core/Build.h"

namespace candy {

void checkPlatform::Start() {
  const engine::Platform p = engine::Build::platform();
  if (p == engine::Platform::AndroidLike && lobby) lobby->SetActive(true);
  else if (p == engine::Platform::AppleLike && random) random->SetActive(true);
}

}  // namespace candy
