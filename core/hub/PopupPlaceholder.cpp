/*
 * Passes the end-of-game outcome and revive actions into members; the close button plays a click,
 * if the sound is there, before closing.
 */
#include "core/hub/PopupPlaceholder.h"

#include <utility>

#include "core/root/GameManager.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"

void PopupPlaceholder::SetEndGame(bool win, bool loseItRevive) {
  isWin = win;
  isLoseItRevive = loseItRevive;
}

void PopupPlaceholder::SetReborn(std::function<void()> c, std::function<void()> fail) {
  // Replaces both earlier actions; nothing here calls them.
  reborn_ = std::move(c);
  fail_ = std::move(fail);
}

void PopupPlaceholder::BtnClose() {
  GameManager* root = GameManager::ins;
  if (root && root->soundManager && root->soundManager->sound_Click) root->soundManager->sound_Click->PlaySound(0, -1);
  Close(true);
}
