#pragma once
// What every mini-game scene is built from, so that a game's builder only adds its own world
// and interface:
//
//   MiniGameScene s = BeginMiniGameScene(MiniGame::SutDat_Reskin);
//   auto* go = MakeButton("Btn_Jump", s.ui, "Jump", ..., [] { PlayClick(); ... });
//   SlideIn(s.form, go->gameObject(), Vector2(0, -900));
#include "core/hub/Form_GamePlay.h"
#include "core/root/GameEnums.h"
#include "core/scenes/HubObjects.h"
#include "engine/math/Vector2.h"

namespace shell {

struct MiniGameScene {
  HubObjects hub;
  Form_GamePlay* form = nullptr;
  engine::Transform* ui = nullptr;  // the form's object: the game's interface goes under it
};

struct MiniGameSceneOptions {
  // Plays without the run's start (a test scene): opened directly, the kit builds the root
  // instead of sending the player to the loading scene.
  bool isNoChangeLoading = false;
};

// Builds the hub and, under the form canvas, the game-play form named after the game with the
// game's form id, as the hub's current and game-play form. A scene opened directly (no root)
// goes to the loading scene, unless the options say otherwise.
MiniGameScene BeginMiniGameScene(MiniGame game, const MiniGameSceneOptions& options = {});

// The form id of a mini-game's game-play form.
FormUI FormOf(MiniGame game);

// Slides an element of the form in from `away` (reference pixels off its place) as the form
// opens; the hub slides it back out while a popup covers the form.
void SlideIn(FormBase* form, engine::GameObject* element, engine::Vector2 away);

// The shell's button click (the root's click sound); nothing without the root.
void PlayClick();

}  // namespace shell
