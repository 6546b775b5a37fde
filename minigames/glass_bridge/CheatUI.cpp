/*
 * Toggles canvas alpha and forces wins through the player, passing over any canvas or player that
 * is missing.
 */
#include "minigames/glass_bridge/CheatUI.h"

#include "core/root/GameManager.h"
#include "engine/ui/CanvasGroup.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"

namespace Brenvik3 {

void CheatUI::Start() { isCheat = false; }

void CheatUI::Cheat() {
  // Only alpha changes; whether a canvas takes touches stays as it was.
  const float alpha = isCheat ? 0.0f : 1.0f;
  for (auto* g : {cvgCanvasMain.get(), cvgCanvasCheat.get(), cvgCanvasControl.get(), cvgCanVasTut.get()})
    if (g) g->alpha = alpha;
  for (auto& g : OtherCanvas)
    if (g) g->alpha = alpha;
  isCheat = !isCheat;
}

void CheatUI::CheatWin() {
  if (ManagePlayerGlass* player = ManagePlayerGlass::Instance()) player->SetPlayerWon();
}

void CheatUI::CheatSS() {
  // Raised first, so the win runs with the higher level already in place.
  if (GameManager::ins) GameManager::ins->levelMinigame += 1;
  CheatWin();
}

}  // namespace Brenvik3
