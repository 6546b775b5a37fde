#pragma once
// Small scenes for the hub and form tests: the root with test popups as its templates, the
// hub objects and one form that notes when it is shown.
#include <functional>
#include <string>

#include "core/hub/FormBase.h"
#include "core/root/GameManager.h"
#include "core/hub/IPopupEndGame.h"
#include "core/hub/IPopupRevive.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/scenes/HubObjects.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace hubtest {

class TestForm : public FormBase {
 public:
  int shows = 0;
  double shownAt = -1;  // real seconds
  void Show() override {
    FormBase::Show();
    ++shows;
    shownAt = engine::Time::realtimeSinceStartup();
  }
};

class TestPopup : public PopupBase {
 public:
  int shows = 0;
  int closes = 0;
  void Show() override {
    PopupBase::Show();
    ++shows;
  }
  void Close(bool showUIForm) override {
    ++closes;
    PopupBase::Close(showUIForm);
  }
};

class TestEndPopup : public TestPopup, public IPopupEndGame {
 public:
  bool isWin = false;
  bool isLoseItRevive = false;
  void SetEndGame(bool win, bool loseItRevive) override {
    isWin = win;
    isLoseItRevive = loseItRevive;
  }
};

class TestRevivePopup : public TestPopup, public IPopupRevive {
 public:
  std::function<void()> _c, _fail;
  void SetReborn(std::function<void()> c, std::function<void()> fail) override {
    _c = std::move(c);
    _fail = std::move(fail);
  }
};

template <class T>
engine::Prefab PopupPrefab(std::string name, bool closeByEscape = true, bool hireUIForm = false) {
  return engine::Prefab(name, [name, closeByEscape, hireUIForm] {
    engine::GameObject* go = engine::ui::CreateUIObject(name);
    auto* p = go->AddComponent<T>();
    p->idPopup = PopupUIFromName(name).value_or(PopupUI::None);
    p->isCloseByEscape = closeByEscape;
    p->isHireUIForm = hireUIForm;
    return go;
  });
}

struct Shell {
  GameManager* root = nullptr;
  HubObjects h;
  TestForm* form = nullptr;
};

struct ShellOptions {
  bool withRoot = true;
  bool firstOpenDone = true;  // the loading form was shown earlier in the run
  bool withForm = true;
  // Runs on the root before anything wakes further (remote switches, templates).
  std::function<void(GameManager&)> editRoot;
};

// Builds the shell objects into the current world.
Shell BuildShell(const ShellOptions& options = {});

// Registers a scene that builds a shell and keeps what it built in `out`.
void RegisterShellScene(const std::string& name, Shell* out, ShellOptions options = {});

// Presses and releases the back key over two frames.
void PressBack(test::TestWorld& t);

}  // namespace hubtest
