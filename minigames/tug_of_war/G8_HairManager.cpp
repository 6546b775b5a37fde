/*
 * Pairs figures with pullers in order: j counts figures and i counts pullers, and i also steps
 * over the fallen. With only puller 0 fallen, figure 0 stands for puller 1 and figure 1 for puller
 * 2.
 */
#include "minigames/tug_of_war/G8_HairManager.h"

#include "minigames/tug_of_war/G8_PlayerController.h"

namespace tug_of_war {

void G8_HairManager::OnEnable() {
  std::size_t i = 0;
  for (std::size_t j = 0; j < characterFallGO.size(); ++j) {
    while (i < mappingCharacters.size() && mappingCharacters[i] && mappingCharacters[i]->isFell) ++i;
    // No pullers left: the remaining figures stay as they are.
    if (i >= mappingCharacters.size()) return;
    G8_PlayerController* puller = mappingCharacters[i].get();
    if (!puller || !puller->gameObject()->activeSelf()) {
      if (characterFallGO[j]) characterFallGO[j]->SetActive(false);
    } else if (!puller->hairStyleName.empty() && j < characterFalling.size() && characterFalling[j]) {
      engine::Transform* hair = characterFalling[j]->transform();
      engine::Transform* match = nullptr;
      for (int k = 0; k < hair->childCount() && !match; ++k)
        if (hair->GetChild(k)->gameObject()->name == puller->hairStyleName) match = hair->GetChild(k);
      // The figure takes the puller's style in place of its own.
      if (match) {
        // Child 0 is not switched off here; it stays as it is unless it is the match.
        for (int k = 1; k < hair->childCount(); ++k) hair->GetChild(k)->gameObject()->SetActive(false);
        match->gameObject()->SetActive(true);
      }
    }
    ++i;
  }
}

}  // namespace tug_of_war
