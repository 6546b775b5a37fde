/*
 * Runs one scene from start to hand-over. Start either shows the current form at once or lets
 * WaitStartUp hold it back until the save, the minimum wait and the remote settings are ready;
 * ChangeForm later begins the load that stops Update. Two independent blocks, the isBlockInput
 * flag and the timeBlock count, share one blocker object, which is hidden only when both are over.
 * Popups pass through GetPopup, Prepare and Show, in that order, and are reused once made.
 */
#include "core/hub/SceneManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/save/DataManager.h"
#include "core/hub/FormBase.h"
#include "core/root/GameManager.h"
#include "core/hub/IPopupEndGame.h"
#include "core/hub/IPopupRevive.h"
#include "core/hub/PopupBase.h"
#include "core/root/Services.h"
#include "core/helpers/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Canvas.h"

engine::Ref<SceneManager> SceneManager::ins;

namespace {

bool AppOpenAdAvailable() { return Services::Ask(Services::Get().appOpen.IsAdAvailable); }

void ShowAppOpenAd() { Services::Call(Services::Get().appOpen.ShowAdIfAvailable); }

}  // namespace

void SceneManager::Awake() { ins = this; }

void SceneManager::OnDestroy() {
  // A newer hub may have taken over already; leave it alone.
  if (ins.get() == this) ins.reset();
}

void SceneManager::Start() {
  // Without the root the scene's form has already asked for the loading scene.
  if (!GameManager::ins) return;
  isChangeForm = false;
  BlockInput(true);
  // Form_Loading::Show sets this flag on the root, so a later hub that finds it set shows its form
  // without the start-up wait.
  if (GameManager::ins->isFirstOpen_FormHome) {
    isSkipCheck_RemoteConfig = true;
    BlockInput(false);
    if (formCurrent) formCurrent->Show();
    else engine::Log::Warning("SceneManager: the scene has no current form to show");
    return;
  }
  StartRoutine(WaitStartUp());
  // Caps the wait for remote settings: after 5 seconds WaitStartUp goes on without them, though it
  // still needs the loaded save and timeOffer.
  Timer::Schedule(this, 5, [this] { isSkipCheck_RemoteConfig = true; });
}

engine::Routine SceneManager::WaitStartUp() {
  co_await engine::WaitUntil([this] {
    DataManager* data = DataManager::ins;
    GameManager* root = GameManager::ins;
    const bool loaded = data && data->isLoaded;
    const bool fiveSeconds = root && root->timeOffer >= 5;
    const bool remote = isSkipCheck_RemoteConfig || Services::Ask(Services::Get().remoteConfig.is_fetch_with_firebase);
    return loaded && fiveSeconds && remote;
  });

  isShowAOAFirstOpen = false;
  if (DataManager* data = DataManager::ins) {
    // Read before the form is shown, since Form_Loading::Show clears isNew for a new player.
    // AOA_FirstOpen counts for new players, AOA_SessionStart for the others.
    const bool isNew = data->gameSave.isNew;
    if ((data->AOA_FirstOpen && isNew) || (data->AOA_SessionStart && !isNew)) {
      engine::Log::Warning("AOA_RemoteConfig ok");
      Timer::Schedule(this, 3, [this] {
        engine::Log::Warning("AOA_Doi load AOA lau qua");
        isOpenForm_NoShowAOA = true;
      });
      // Waits about 3 seconds at most, until the timer sets the flag. Availability is asked again
      // afterwards because the flag alone can end the wait.
      co_await engine::WaitUntil([this] { return isOpenForm_NoShowAOA || AppOpenAdAvailable(); });
      if (AppOpenAdAvailable()) {
        isShowAOAFirstOpen = true;
        engine::Log::Warning("AOA_Goi ham show AOA");
        ShowAppOpenAd();
      }
    }
  }

  BlockInput(false);
  if (formCurrent) formCurrent->Show();
  else engine::Log::Warning("SceneManager: the scene has no current form to show");

  if (!isShowAOAFirstOpen) {
    // No time limit: the wait ends with this hub when the loading scene goes.
    co_await engine::WaitUntil(AppOpenAdAvailable);
    engine::Log::Warning("AOA_Goi ham show AOA lan 2");
    ShowAppOpenAd();
  }
}

void SceneManager::Update() {
  if (async) return;
  // Written each frame, so isPause decides the time scale and a value set elsewhere lasts only
  // until the next Update. Once a load is pending the scale is left as it is.
  if (GameManager::ins) engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);

  if (engine::Input::GetBackKeyDown() && !isBlockerShowing() && popupCanvas) {
    // The last popup found counts as the top one, which fits Prepare moving a popup to the end of
    // its siblings. If that one refuses the back key, those beneath it stay open too.
    std::vector<PopupBase*> open = popupCanvas->gameObject()->GetComponentsInChildren<PopupBase>(false);
    if (!open.empty() && open.back()->isCloseByEscape) open.back()->Close(true);
  }
}

void SceneManager::ChangeForm(const std::string& formNext, float time) {
  if (isChangeForm || async) return;
  // Cleared only in Start, so the first request wins even while its delay is running and async is
  // still empty.
  isChangeForm = true;
  formLast = formCurrent ? formCurrent->idForm : FormUI::None;
  BlockInput(time + 0.5f);
  // The name is captured by copy because the caller's string may be gone when the timer fires.
  Timer::Schedule(this, time, [this, formNext] {
    if (engine::World* world = engine::World::current()) async = world->LoadSceneAsync(formNext);
  });
}

void SceneManager::BlockInput(bool isBlock) {
  isBlockInput = isBlock;
  // Lifting the untimed block leaves the blocker up while a timed one still runs; CountBlock hides
  // it later.
  if (isBlock) ShowBlocker(true);
  else if (timeBlock <= 0) ShowBlocker(false);
}

void SceneManager::BlockInputSeconds(float second) {
  ShowBlocker(true);
  // Keeps the longer time: with 2 seconds left, a request for 0.5 leaves the count at 2.
  timeBlock = std::max(timeBlock, second);
  // Every call runs its own chain on the shared count, so two chains count down twice as fast.
  StartRoutine(CountBlock());
}

// Works in half-second steps, so a single chain rounds the time up: 1.2 goes to 0.7, 0.2 and -0.3,
// and the block ends after 1.5 seconds with the count reset to 0.
engine::Routine SceneManager::CountBlock() {
  while (true) {
    co_await engine::Wait(0.5);
    timeBlock -= 0.5f;
    if (timeBlock <= 0) {
      timeBlock = 0;
      if (!isBlockInput) ShowBlocker(false);
      co_return;
    }
  }
}

void SceneManager::ShowBlocker(bool show) {
  if (obj_BlockInput) obj_BlockInput->SetActive(show);
}

bool SceneManager::isBlockerShowing() const { return obj_BlockInput && obj_BlockInput->activeSelf(); }

void SceneManager::HideForm(bool isHide, bool /*includeGold*/) {
  if (!formCurrent) return;
  for (auto& tween : formCurrent->twn_Pos) {
    if (!tween) continue;
    if (isHide) tween->PlayBackward();
    else tween->PlayForward();
  }
}

// The member pointer picks the template on the root. The field is filled only once a PopupBase has
// been found, so a failed attempt is tried afresh on the next call.
PopupBase* SceneManager::GetPopup(engine::Ref<PopupBase>& field, engine::Prefab GameManager::*popupTemplate,
                                  const char* name) {
  if (field) return field;
  GameManager* root = GameManager::ins;
  if (!root) {
    engine::Log::Error(std::string("SceneManager: no root to make ") + name + " from");
    return nullptr;
  }
  engine::Transform* parent = popupCanvas ? popupCanvas->transform() : nullptr;
  if (!parent) engine::Log::Warning(std::string("SceneManager: no popup canvas for ") + name);
  engine::GameObject* made = engine::Instantiate(root->*popupTemplate, parent);
  PopupBase* popup = made ? made->GetComponent<PopupBase>() : nullptr;
  if (!popup) {
    engine::Log::Error(std::string("SceneManager: the template of ") + name + " makes no popup");
    // Without this, a template that has no PopupBase would leave a stray object in the scene.
    if (made) engine::Destroy(made);
    return nullptr;
  }
  field = popup;
  return popup;
}

void SceneManager::Prepare(PopupBase* popup) {
  engine::Transform* t = popup->transform();
  t->SetLocalScale(engine::Vector3(1, 1, 1));
  t->SetAsLastSibling();
  // Also switches off a popup that is open, so Show starts from an inactive object either way.
  popup->gameObject()->SetActive(false);
}

void SceneManager::ShowPopup(engine::Ref<PopupBase>& field, engine::Prefab GameManager::*popupTemplate,
                             const char* name) {
  PopupBase* popup = GetPopup(field, popupTemplate, name);
  if (!popup) return;
  Prepare(popup);
  popup->Show();
}

void SceneManager::ShowPopup_Rate() { ShowPopup(popup_Rate, &GameManager::popup_Rate, "Popup_Rate"); }

void SceneManager::ShowPopup_EndGame(bool isWin, bool isLoseItRevive) {
  // Taken before GetPopup fills the field: a popup made just now may already be active and must
  // not be mistaken for an open one.
  const bool existed = static_cast<bool>(popup_EndGame);
  PopupBase* popup = GetPopup(popup_EndGame, &GameManager::popup_EndGame, "Popup_EndGame");
  if (!popup) return;
  // Already open: a mini-game may report its end more than once.
  if (existed && popup->gameObject()->activeSelf()) return;
  Prepare(popup);
  // The outcome goes in before Show so that it is there when the popup opens. A popup without the
  // interface still opens, with a warning.
  if (auto* end = dynamic_cast<IPopupEndGame*>(popup)) end->SetEndGame(isWin, isLoseItRevive);
  else engine::Log::Warning("SceneManager: Popup_EndGame takes no outcome");
  popup->Show();
}

// Has no check for an open popup: a second call hands over the new actions and shows it again.
void SceneManager::ShowPopup_Revive(std::function<void()> c, std::function<void()> fail) {
  PopupBase* popup = GetPopup(popup_Revive, &GameManager::popup_Revive, "Popup_Revive");
  if (!popup) return;
  if (auto* revive = dynamic_cast<IPopupRevive*>(popup)) revive->SetReborn(std::move(c), std::move(fail));
  else engine::Log::Warning("SceneManager: Popup_Revive takes no actions");
  Prepare(popup);
  popup->Show();
}

void SceneManager::ShowPopup_Settings() { ShowPopup(popup_Settings, &GameManager::popup_Settings, "Popup_Settings"); }

void SceneManager::ShowPopup_Skin() { ShowPopup(popup_Skin, &GameManager::popup_Skin, "Popup_Skin"); }

void SceneManager::ShowPopup_Offer() { ShowPopup(popup_Offer, &GameManager::popup_Offer, "Popup_Offer"); }

void SceneManager::ShowPopup_WinAll() {
  // Open already: showing it again would pay the season or the challenge twice.
  if (popup_WinAll && popup_WinAll->gameObject()->activeSelf()) return;
  ShowPopup(popup_WinAll, &GameManager::popup_WinAll, "Popup_WinAll");
}

void SceneManager::ShowPopup_Minigame() { ShowPopup(popup_Minigame, &GameManager::popup_Minigame, "Popup_Minigame"); }
