/*
 * Start does all the work: a decided match removes the object before the animator is touched,
 * otherwise a delayed destroy is booked.
 */
#include "minigames/tug_of_war/G8_DestroyEffect.h"

#include "engine/core/World.h"
#include "minigames/tug_of_war/G8_GameManager.h"

namespace tug_of_war {

void G8_DestroyEffect::Start() {
  G8_GameManager* gm = G8_GameManager::Ins.get();
  if (gm && (gm->isWin || gm->isLose)) {
    engine::Destroy(gameObject());
    return;
  }
  if (anim) anim->SetFloat("animSpeed", 2);
  engine::Destroy(gameObject(), 0.5);
}

}  // namespace tug_of_war
