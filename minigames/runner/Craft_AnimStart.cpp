/*
 * Binds the animation event's name to a handler that starts the run through the manager, then
 * switches this object off.
 */
#include "minigames/runner/Craft_AnimStart.h"

#include "engine/core/GameObject.h"
#include "minigames/runner/Craft_GameManager.h"

namespace runner {

void Craft_AnimStart::Awake() {
  Method("Event_Start", [this] { Event_Start(); });
}

void Craft_AnimStart::Event_Start() {
  if (Craft_GameManager* gm = gameManager.get()) gm->Anim_Start_Complete();
  gameObject()->SetActive(false);
}

}  // namespace runner
