/*
 * Hides the border when the start event fires; nothing here shows it again.
 */
#include "minigames/glass_bridge/ManageEnviGlass.h"

#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void ManageEnviGlass::Start() {
  BrenvikHandle::OnBrenvikStart.AddListener(this, [this] { DeactiveBorder(); });
}

void ManageEnviGlass::DeactiveBorder() {
  if (border) border->SetActive(false);
}

}  // namespace Brenvik3
