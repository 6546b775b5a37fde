/*
 * Changes the spin axis; the sliding is inherited from Craft_TrapCy unchanged.
 */
#include "minigames/runner/Craft_TrapSaw.h"

#include "engine/core/Transform.h"

namespace runner {

void Craft_TrapSaw::Spin(float degrees) {
  Trans_Rotate->Rotate(engine::Vector3(0, 0, degrees), engine::Space::Self);
}

}  // namespace runner
