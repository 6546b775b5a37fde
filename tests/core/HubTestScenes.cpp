/*
 * Assembles the hub test scenes: first the root with its popup templates, then the hub objects and
 * an optional form set as the hub's current one. The same builder serves direct calls and
 * registered scenes, which run it anew at each load.
 */
#include "HubTestScenes.h"

#include "core/scenes/RootObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace hubtest {

Shell BuildShell(const ShellOptions& options) {
  Shell s;
  if (options.withRoot) {
    RootObjectData d;
    d.popup_Rate = PopupPrefab<TestPopup>("Popup_Rate");
    d.popup_EndGame = PopupPrefab<TestEndPopup>("Popup_EndGame", false);
    d.popup_Revive = PopupPrefab<TestRevivePopup>("Popup_Revive", false);
    d.popup_Settings = PopupPrefab<TestPopup>("Popup_Settings");
    d.popup_Skin = PopupPrefab<TestPopup>("Popup_Skin");
    d.popup_Offer = PopupPrefab<TestPopup>("Popup_Offer", false);
    d.popup_WinAll = PopupPrefab<TestPopup>("Popup_WinAll", true, true);
    d.popup_Minigame = PopupPrefab<TestPopup>("Popup_Minigame");
    GameManager* made = BuildRootObject(d);
    // When an earlier root is kept, neither `firstOpenDone` nor `editRoot` is applied to it.
    if (GameManager::ins && GameManager::ins.get() != made) {
      // A later scene's copy destroys itself on waking; the first root keeps the run.
      s.root = GameManager::ins;
    } else {
      s.root = made;
      made->isFirstOpen_FormHome = options.firstOpenDone;
      if (options.editRoot) options.editRoot(*made);
    }
  }
  engine::World* world = engine::World::current();
  world->BeginBatch();
  s.h = BuildHubObjects();
  if (options.withForm) {
    engine::GameObject* go = engine::ui::CreateUIObject("Form_Test", s.h.formCanvas->transform());
    s.form = go->AddComponent<TestForm>();
    s.form->idForm = FormUI::Form_Home_reskin_2;
    // Set before the batch ends, so the hub already has its current form by then.
    s.h.hub->formCurrent = s.form;
  }
  world->EndBatch();
  return s;
}

void RegisterShellScene(const std::string& name, Shell* out, ShellOptions options) {
  // Counts on through the whole process, so scenes registered by different tests get different
  // indices.
  static int nextIndex = 500;
  // The options are copied, but `out` is a bare pointer and must outlive every load of the scene.
  engine::SceneRegistry::Register(name, nextIndex++, [out, options] {
    Shell s = BuildShell(options);
    if (out) *out = s;
  });
}

void PressBack(test::TestWorld& t) {
  engine::Input::PushKey(engine::KeyCode::Escape, true);
  t.Frames(1);
  engine::Input::PushKey(engine::KeyCode::Escape, false);
  t.Frames(1);
}

}  // namespace hubtest
