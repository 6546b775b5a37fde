/*
 * Showing the form also schedules the change to the scene named by the root's formGamePlay;
 * without a root or hub it is merely shown.
 */
#include "core/transit/Form_Loading2.h"

#include "core/root/GameManager.h"
#include "core/hub/SceneManager.h"

void Form_Loading2::Show() {
  FormBase::Show();
  GameManager* root = GameManager::ins;
  SceneManager* hub = SceneManager::ins;
  if (!root || !hub) return;
  hub->ChangeForm(ToString(root->formGamePlay), kDelay);
}
