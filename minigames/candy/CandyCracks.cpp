/*
 * Compares materials by address, late in the frame, after the controller's Update may have swapped
 * them; any look besides look1 and look2, or none, hides both sets.
 */
#include "minigames/candy/CandyCracks.h"

#include "engine/render/MeshRenderer.h"

namespace candy {

void CandyCracks::LateUpdate() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  const engine::Material* look = renderer ? renderer->sharedMaterial() : nullptr;
  const bool second = look && look == look2;
  const bool first = second || (look && look == look1);
  if (lines1 && lines1->activeSelf() != first) lines1->SetActive(first);
  if (lines2 && lines2->activeSelf() != second) lines2->SetActive(second);
}

}  // namespace candy
