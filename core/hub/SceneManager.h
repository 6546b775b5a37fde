#pragma once
// The hub of one scene: shows the scene's form when the scene starts (after the start-up
// wait in the loading scene), changes scenes, blocks input with a full-screen blocker, opens
// the popups from the root's templates, stands the game clock while paused and lets the back
// key close the popup on top. Mini-games reach the shell through it.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/root/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"

namespace engine::ui {
class Canvas;
}

class FormBase;
class Form_GamePlay;
class GameManager;
class PopupBase;

class SceneManager : public engine::Behaviour {
 public:
  // The hub of the current scene; empty once that hub is gone.
  static engine::Ref<SceneManager> ins;

  // The pending load of the next scene; while set the hub's per-frame work stops.
  std::shared_ptr<engine::AsyncOperation> async;
  // The form that was current when the last scene change began.
  static inline FormUI formLast = FormUI::None;

  bool isPause = false;  // the game clock stands while set

  engine::Ref<engine::GameObject> obj_BlockInput;

  // This scene's popups, empty until first opened.
  engine::Ref<PopupBase> popup_Rate;
  engine::Ref<PopupBase> popup_EndGame;
  engine::Ref<PopupBase> popup_Revive;
  engine::Ref<PopupBase> popup_Settings;
  engine::Ref<PopupBase> popup_Skin;
  engine::Ref<PopupBase> popup_Offer;
  engine::Ref<PopupBase> popup_WinAll;
  engine::Ref<PopupBase> popup_Minigame;

  // The scene's forms by kind (most are empty in a given scene).
  engine::Ref<FormBase> form_Loading;
  engine::Ref<FormBase> form_Home;
  engine::Ref<FormBase> Form_Loading2;
  engine::Ref<Form_GamePlay> form_GamePlay;

  engine::Ref<engine::ui::Canvas> formCanvas;
  engine::Ref<engine::ui::Canvas> popupCanvas;  // popups are made under it

  engine::Ref<FormBase> formCurrent;  // shown when the scene starts

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Loads the scene named formNext `time` seconds of game time from now; a scene changes
  // at most once, so later requests are ignored.
  void ChangeForm(const std::string& formNext, float time);

  // An untimed block, on until BlockInput(false).
  void BlockInput(bool isBlock);
  // A timed block of `second` seconds of game time (counted down in half seconds).
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
  void BlockInput(T second) {
    BlockInputSeconds(static_cast<float>(second));
  }

  // Plays the current form's position tweens backwards (hide) or forwards (show).
  void HideForm(bool isHide, bool includeGold);

  void ShowPopup_Rate();
  void ShowPopup_EndGame(bool isWin, bool isLoseItRevive);
  void ShowPopup_Revive(std::function<void()> c, std::function<void()> fail);
  void ShowPopup_Settings();
  void ShowPopup_Skin();
  void ShowPopup_Offer();
  void ShowPopup_WinAll();
  void ShowPopup_Minigame();

  bool isBlockerShowing() const;

 private:
  void BlockInputSeconds(float second);
  void ShowBlocker(bool show);
  engine::Routine CountBlock();
  engine::Routine WaitStartUp();

  // The popup in `field`, made from the template on first use; null when it cannot be made.
  PopupBase* GetPopup(engine::Ref<PopupBase>& field, engine::Prefab GameManager::*popupTemplate, const char* name);
  // Readies an existing or new popup for Show: full size, drawn above its siblings, inactive.
  static void Prepare(PopupBase* popup);
  void ShowPopup(engine::Ref<PopupBase>& field, engine::Prefab GameManager::*popupTemplate, const char* name);

  bool isChangeForm = false;
  bool isSkipCheck_RemoteConfig = false;
  bool isOpenForm_NoShowAOA = false;
  bool isShowAOAFirstOpen = false;
  float timeBlock = 0;
  bool isBlockInput = false;
};
