/*
 * Hands a push of dir and force to the Craft_IPush on the object entering the trigger; an object
 * with no such component is ignored.
 */
#include "minigames/runner/Craft_PushTrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "minigames/runner/Craft_IPush.h"

namespace runner {

void Craft_PushTrap::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  Craft_IPush* body = other->gameObject()->GetComponent<Craft_IPush>();
  if (!body) return;
  engine::Log::Info(other->gameObject()->name + "_");
  body->AddImpact(dir, force);
}

}  // namespace runner
