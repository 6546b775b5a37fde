/*
 * Guards the entry to a mini-game scene and prepares its screen. Awake sends the app to the
 * loading form when there is no GameManager, unless isNoChangeLoading permits that. Show opens the
 * form through the base class first, then disables the sound manager and, with isHideUI, makes the
 * form canvas transparent.
 */
#include "core/hub/Form_GamePlay.h"

#include "core/root/GameManager.h"
#include "core/hub/SceneManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

void Form_GamePlay::Awake() {
  // Opened directly, without the run's start: restart the app properly.
  if (GameManager::ins || isNoChangeLoading) return;
  if (SceneManager::ins) {
    SceneManager::ins->ChangeForm(ToString(FormUI::Form_Loading), 0);
  } else if (engine::World* world = engine::World::current()) {
    engine::Log::Warning("Form_GamePlay: no SceneManager in the scene; loading Form_Loading directly");
    world->LoadSceneAsync(ToString(FormUI::Form_Loading));
  }
}

void Form_GamePlay::Show() {
  FormBase::Show();
  GameManager* root = GameManager::ins;
  // Without the root the form still counts as opened; only the sound and canvas steps are left
  // out.
  if (!root) return;
  if (root->soundManager) root->soundManager->Disable();
  if (root->isHideUI && SceneManager::ins && SceneManager::ins->formCanvas) {
    // Invisible, but its buttons still take taps.
    if (auto* group = SceneManager::ins->formCanvas->gameObject()->GetComponent<engine::ui::CanvasGroup>())
      group->alpha = 0;
  }
}
