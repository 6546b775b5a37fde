/*
 * Destroys the whole game object that carries it, not just the component.
 */
#include "minigames/snow_drop/Sut_Dat_GroundControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace sut_dat {

void Sut_Dat_GroundControl::Fall() { engine::Destroy(gameObject()); }

}  // namespace sut_dat
