/*
 * Hands its three ids to the picker, if one is set.
 */
#include "minigames/arena/PickerStage.h"

#include "minigames/arena/Move_SelectWeapon.h"

namespace arena {

void PickerStage::Start() {
  if (picker) picker->Setup(ids[0], ids[1], ids[2]);
}

}  // namespace arena
