/*
 * Fills the progress bar and, once Show is called, sends a known player home or opens the
 * first-open character choice. Btn_ClickToChar marks a character, through a rewarded advert where
 * one is needed; Btn_Select copies the marked one into the save with Apply, again through an
 * advert if it is still locked, and ChangeForm saves and moves on. idCharSelect and the two unlock
 * flags carry the state between the buttons.
 */
#include "core/loading/Form_Loading.h"

#include "core/save/DataManager.h"
#include "core/root/GameManager.h"
#include "core/hub/SceneManager.h"
#include "core/root/Services.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"
#include "core/helpers/Timer.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"

// Row 0 is the free character. An id outside 0 to 2 falls back to it, so the returned reference is
// always valid.
const Form_Loading::CharacterChoice& Form_Loading::Character(int idChar) {
  static const CharacterChoice table[kCharacterCount] = {
      {1, 0, 0, true, false, false},
      {456, 8, 1, true, false, true},
      {67, 11, 3, false, true, true},
  };
  if (idChar < 0 || idChar >= kCharacterCount) return table[0];
  return table[idChar];
}

void Form_Loading::Update() {
  if (!img_ProccessLoading) return;
  auto* rt = img_ProccessLoading->rectTransform();
  engine::Vector2 size = rt->sizeDelta();
  if (size.x < kBarWidth) {
    // Grows by 773 / 5 = 154.6 units a second, so a frame of 0.1 seconds adds 15.46. The width is
    // tested before the step, so the last step may go slightly past kBarWidth.
    size.x += kBarWidth * (engine::Time::deltaTime() / kBarSeconds);
    rt->SetSizeDelta(size);
  }
}

void Form_Loading::Show() {
  FormBase::Show();
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (root) root->isFirstOpen_FormHome = true;
  SceneManager* hub = SceneManager::ins;
  // A missing DataManager is treated like a new player: the choice opens, but nothing is recorded.
  if (data && !data->gameSave.isNew) {
    if (hub) hub->ChangeForm("Form_Home_reskin_2", 0);
    return;
  }
  if (data) {
    data->gameSave.isNew = false;
    data->gameSave.playTime += 1;
    data->gameSave.playTime_Session += 1;
    data->SaveGame();
  }
  if (twn_Logo) twn_Logo->PlayForward();
  if (twn_SelectCharacter) twn_SelectCharacter->PlayForward();
  if (obj_ProccessLoading) obj_ProccessLoading->SetActive(false);
  ShowSelectButton(true);
  Timer::Schedule(this, 0.8f, [this] {
    for (auto* c : {obj_Char1.get(), obj_Char2.get(), obj_Char3.get()})
      if (c) c->SetActive(true);
  });
}

void Form_Loading::PlayClick() {
  GameManager* root = GameManager::ins;
  if (root && root->soundManager && root->soundManager->sound_Click) root->soundManager->sound_Click->PlaySound(0, -1);
}

// Adds one full list of mini-games for each count in victoryAllCount: level 3 with 2 victories and
// 10 listed games gives 3 + 2 * 10 = 23.
int Form_Loading::TotalLevel() {
  DataManager* data = DataManager::ins;
  GameManager* root = GameManager::ins;
  if (!data) return 0;
  const int days = root ? static_cast<int>(root->listMiniGame.size()) : 0;
  return data->gameSave.level + data->gameSave.victoryAllCount * days;
}

void Form_Loading::ReportReward(const std::string& placement) {
  Services::Call(Services::Get().analytics.ads_reward_complete, placement, TotalLevel());
}

void Form_Loading::ShowSelectButton(bool show) {
  if (obj_Select) obj_Select->SetActive(show);
  if (obj_LoadingAds) obj_LoadingAds->SetActive(!show);
}

void Form_Loading::Mark(int idChar) {
  idCharSelect = idChar;
  engine::GameObject* marks[kCharacterCount] = {obj_SelectChar1.get(), obj_SelectChar2.get(), obj_SelectChar3.get()};
  for (int i = 0; i < kCharacterCount; ++i)
    if (marks[i]) marks[i]->SetActive(i == idChar);
}

// Character 0 needs no flag. The flags live in this form only; the unlock kept in the save is
// written by Apply.
bool Form_Loading::IsUnlocked(int idChar) const {
  if (idChar == 1) return isSkin2Unlock;
  if (idChar == 2) return isSkin3Unlock;
  return true;
}

void Form_Loading::Unlock(int idChar) {
  if (idChar == 1) isSkin2Unlock = true;
  if (idChar == 2) isSkin3Unlock = true;
}

// Has no time limit of its own: the button returns when an advert becomes available, or earlier if
// the player clicks a character that needs none.
engine::Routine Form_Loading::WaitAdvertAvailable() {
  co_await engine::WaitUntil([] { return Services::Ask(Services::Get().ads.isRewardedVideoAvailable); });
  ShowSelectButton(true);
}

void Form_Loading::Btn_ClickToChar(int idChar) {
  PlayClick();
  if (idChar < 0 || idChar >= kCharacterCount) return;
  if (!Character(idChar).needsAdvert || IsUnlocked(idChar)) {
    Mark(idChar);
    ShowSelectButton(true);
    return;
  }
  ShowSelectButton(false);
  StartRoutine(WaitAdvertAvailable());
  // The advert may finish after this form is gone, so its callbacks hold a Ref and test it before
  // touching the form.
  engine::Ref<Form_Loading> self(this);
  Services::ShowRewardedAd(
      kPlacement,
      [self, idChar] {
        if (!self) return;
        engine::GameObject* badge = idChar == 1 ? self->iconSkin2Unlock.get() : self->iconSkin3Unlock.get();
        if (badge) badge->SetActive(false);
        self->Unlock(idChar);
        self->Mark(idChar);
        // The two characters have always been reported under slightly different names.
        self->ReportReward(idChar == 1 ? "Select Character_FirstOpen" : kPlacement);
      },
      [self, idChar] {
        // Without the reward the character is still marked but stays locked, so Btn_Select asks
        // for an advert again.
        if (self) self->Mark(idChar);
      });
}

// Changes the save in memory only; ChangeForm writes it out and has to follow.
void Form_Loading::Apply(int idChar) {
  DataManager* data = DataManager::ins;
  if (!data) return;
  const CharacterChoice& c = Character(idChar);
  GameSave& save = data->gameSave;
  save.user_number = c.user_number;
  save.idSkin_Hair = c.idSkin_Hair;
  save.idSkin_Body = c.idSkin_Body;
  save.isMan = c.isMan;
  save.isWoman = c.isWoman;
  // The free character leaves the skin lists alone. Character 1 unlocks hair 8 and body 1, each
  // only if its list is long enough.
  if (!c.needsAdvert) return;
  if (c.idSkin_Hair >= 0 && c.idSkin_Hair < static_cast<int>(save.listSkins_Hair.size()))
    save.listSkins_Hair[static_cast<std::size_t>(c.idSkin_Hair)].isUnlock = true;
  if (c.idSkin_Body >= 0 && c.idSkin_Body < static_cast<int>(save.listSkins_Body.size()))
    save.listSkins_Body[static_cast<std::size_t>(c.idSkin_Body)].isUnlock = true;
}

void Form_Loading::Btn_Select() {
  PlayClick();
  const int id = idCharSelect;
  if (id < 0 || id >= kCharacterCount) return;
  if (!Character(id).needsAdvert) {
    Apply(id);
    ChangeForm();
    return;
  }
  if (IsUnlocked(id)) {
    Apply(id);
    ReportReward(kPlacement);
    ChangeForm();
    return;
  }
  // There is no failure action: without the reward the form stays as it is and the player can
  // choose again.
  engine::Ref<Form_Loading> self(this);
  Services::ShowRewardedAd(
      kPlacement,
      [self, id] {
        if (!self) return;
        self->Unlock(id);
        self->Apply(id);
        self->ReportReward(kPlacement);
        self->ChangeForm();
      },
      nullptr);
}

void Form_Loading::ChangeForm() {
  DataManager* data = DataManager::ins;
  GameManager* root = GameManager::ins;
  if (data) data->SaveGame();
  if (root) {
    // A cheat level wins over the first entry of the list; with neither, formGamePlay keeps its
    // value.
    if (root->levelCheat != MiniGame::None)
      root->formGamePlay = root->levelCheat;
    else if (!root->listMiniGame.empty())
      root->formGamePlay = root->listMiniGame[0].scene;
    root->levelMinigame = data ? data->gameSave.victoryAllCount : 0;
  }
  if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Loading2", 0);
}
