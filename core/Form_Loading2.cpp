/*
 * Shows this form, then requests the change to the gameplay form.
 */
#include "core/Form_Loading2.h"

#include "core/GameManager.h"
#include "core/SceneManager.h"

void Form_Loading2::Show() {
  FormBase::Show();
  GameManager* root = GameManager::ins;
  SceneManager* hub = SceneManager::ins;
  // With either manager missing, the form shows but requests no change.
  if (!root || !hub) return;
  hub->ChangeForm(ToString(root->formGamePlay), kDelay);
}
