/*
 * Sets up the part that mini-game scenes share. BeginMiniGameScene registers the sprites, builds a
 * root if the options ask for one, then the hub objects, and last the game-play form, which it
 * wires into the hub. A game's builder then places its interface under the returned ui transform
 * and hands single elements to SlideIn, which records their tweens on the form.
 */
#include "core/scenes/MiniGameKit.h"

#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/scenes/RootObject.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"

namespace shell {

MiniGameScene BeginMiniGameScene(MiniGame game, const MiniGameSceneOptions& options) {
  RegisterShellSprites();
  // A root that is already there is kept, so a scene reached from the loading scene does not get a
  // second one.
  if (options.isNoChangeLoading && !GameManager::ins) BuildRootObject(ShellRootData());
  MiniGameScene s;
  s.hub = BuildHubObjects();
  engine::World* world = engine::World::current();
  // The form's fields are set before it wakes: its Awake decides about the root.
  if (world) world->BeginBatch();
  engine::GameObject* root = MakeLayer(ToString(game), s.hub.formCanvas->transform());
  s.form = root->AddComponent<Form_GamePlay>();
  s.form->idForm = FormOf(game);
  s.form->miniGame = game;
  s.form->isNoChangeLoading = options.isNoChangeLoading;
  // Still inside the batch, so the hub already points at the form when the form's Awake runs.
  s.hub.hub->form_GamePlay = s.form;
  s.hub.hub->formCurrent = s.form;
  s.ui = root->transform();
  if (world) world->EndBatch();
  return s;
}

FormUI FormOf(MiniGame game) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // new game here.
  switch (game) {
    case MiniGame::RedLightGreenLight_reskin: return FormUI::RedLightGreenLight;
    case MiniGame::Scene_Tach_Keo: return FormUI::Scene_Tach_Keo;
    case MiniGame::TugOfWar_Reskin_2: return FormUI::TugOfWar;
    case MiniGame::Skorvane_ios: return FormUI::Skorvane;
    case MiniGame::Quelmar_ios: return FormUI::Quelmar;
    case MiniGame::SutDat_Reskin: return FormUI::Gameplay_Sut_Dat;
    case MiniGame::BrenvikAddAsset_reskin: return FormUI::BrenvikAddAsset;
    case MiniGame::Skorvane_End_ios: return FormUI::Skorvane_End;
    case MiniGame::Skorvane_dark_ios: return FormUI::Skorvane_dark;
    case MiniGame::Scene_PerfectMatch: return FormUI::Scene_PerfectMatch;
    case MiniGame::Scene_TeamUp1: return FormUI::Scene_TeamUp1;
    case MiniGame::BrenvikBothPlayMode: return FormUI::BrenvikBothPlayMode;
    case MiniGame::None: break;
  }
  return FormUI::None;
}

void SlideIn(FormBase* form, engine::GameObject* element, engine::Vector2 away) {
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(element->transform());
  if (!rt) return;
  auto* slide = element->AddComponent<engine::TweenAnchoredPosition>();
  // The element must already stand in its final place, which is read here as the end point. Placed
  // at (0, -700) with away (0, -900), it starts from (0, -1600).
  slide->to = rt->anchoredPosition();
  slide->from = slide->to + away;
  slide->duration = 0.4f;
  slide->ease = engine::Ease::OutBack;
  slide->playOnEnable = true;
  form->twn_Pos.push_back(slide);
}

void PlayClick() {
  GameManager* root = GameManager::ins;
  if (root && root->soundManager && root->soundManager->sound_Click) root->soundManager->sound_Click->PlaySound(0, -1);
}

}  // namespace shell
