/*
 * Closes a finished mini-game: it records the result, pays gold, moves the level on and leads to
 * the next game, the win-all popup or home. SetEndGame supplies the outcome first; Show then does
 * all the bookkeeping and saves, and the buttons act on the state it leaves, chiefly gold and
 * isWinAll. Two modes run in parallel throughout, chosen by isPlay_PopupChallenges: the season
 * keeps its progress in the save itself, a challenge in the record of its own mini-game.
 */
#include "meta/Popup_EndGame.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/helpers/Timer.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/core/Log.h"

namespace {

constexpr int kChallengeLevels = 5;
constexpr int kWinGold = 200;
constexpr int kLoseGold = 15;

int Days() {
  GameManager* root = GameManager::ins;
  return root ? static_cast<int>(root->listMiniGame.size()) : 0;
}

// Counts levels across seasons from 0: with 6 days, 2 finished seasons and level 3, it gives 3 + 2
// * 6 = 15.
int SeasonTotalLevel(const GameSave& save) { return save.level + save.victoryAllCount * Days(); }

// The same running count for a challenge, whose rounds have a fixed length: level 3 after 2 rounds
// gives 3 + 2 * 5 = 13.
int ChallengeTotalLevel(const MiniGame_Save& record) { return record.level + record.victoryAllCount * kChallengeLevels; }

// The entry for `index`, grown with "not played" entries when an older record is shorter.
int& Result(std::vector<int>& results, int index) {
  index = std::max(index, 0);
  // Growing may move the values, so a returned reference holds only until the list is next
  // resized.
  if (static_cast<std::size_t>(index) >= results.size()) results.resize(static_cast<std::size_t>(index) + 1, 0);
  return results[static_cast<std::size_t>(index)];
}

// A skin lent for one game through a video goes back.
void EndTrial(std::vector<Skin_Save>& skins, int& worn) {
  if (worn < 0 || worn >= static_cast<int>(skins.size())) return;
  Skin_Save& skin = skins[static_cast<std::size_t>(worn)];
  // A count above zero marks the loan; other skins stay on. A lent skin is locked again and the
  // character falls back to id 0.
  if (skin.amountVideAds <= 0) return;
  skin.amountVideAds = 0;
  skin.isUnlock = false;
  worn = 0;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

int Popup_EndGame::getGameIndex() {
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return 0;
  const std::string name = ToString(root->formGamePlay);
  const auto& records = data->gameSave.list_Minigames;
  // The record's place rather than its stored id, so that a record from an older catalogue
  // never points past the list.
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].keyID == name) return static_cast<int>(i);
  return 0;
}

MiniGame_Save* Popup_EndGame::ChallengeRecord() {
  DataManager* data = DataManager::ins;
  if (!data || data->gameSave.list_Minigames.empty()) return nullptr;
  // The index is valid: an empty list was ruled out above, and getGameIndex falls back to 0. The
  // pointer leads into the save itself, so changes made through it are kept by SaveGame, and it
  // must not be held across a resize of the list.
  return &data->gameSave.list_Minigames[static_cast<std::size_t>(getGameIndex())];
}

// Has to be called before Show, which reads both flags for its bookkeeping.
void Popup_EndGame::SetEndGame(bool win, bool loseItRevive) {
  isWin = win;
  isLoseItRevive = loseItRevive;
}

void Popup_EndGame::ShowNodes(int level, const std::vector<int>& results, int shown) {
  for (std::size_t j = 0; j < listNodeProccess.size(); ++j) {
    engine::ui::Image* node = listNodeProccess[j];
    if (!node) continue;
    const int k = static_cast<int>(j);
    node->gameObject()->SetActive(k < shown);
    const int result = j < results.size() ? results[j] : 0;
    // Nodes past the current level are black; up to it, 3 is green and anything lower red. At
    // level 2 with results 3, 1, 3 the nodes run green, red, green, then black. A missing result
    // counts as 0.
    const engine::Sprite* sprite = level < k ? sprite_NodeBlack : (result < 3 ? sprite_NodeRed : sprite_NodeGreen);
    // The sprite carries the node's colour.
    if (sprite) node->SetSprite(sprite);
  }
}

void Popup_EndGame::ShowResult(bool win) {
  gold = win ? kWinGold : kLoseGold;
  SetText(txt_GoldReward, "+" + std::to_string(gold) + "$");
  // The full amount after the video, including the gold that Show pays in any case.
  SetText(txt_MultiGoldReward, std::to_string(gold * 5));
  SetActive(obj_TitleWin, win);
  SetActive(obj_BtnWin, win);
  SetActive(obj_TitleFail, !win);
  SetActive(obj_BtnFail, !win);
}

void Popup_EndGame::Show() {
  PopupBase::Show();
  isWinAll = false;
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  // Hidden on each opening, since an earlier one may have revealed them; a timer brings back the
  // one that fits the outcome.
  SetActive(obj_BtnTouchToContinue, false);
  SetActive(obj_BtnRetry, false);
  if (!root || !data) return;
  root->checkPoint += 1;
  GameSave& save = data->gameSave;
  const bool challenge = root->isPlay_PopupChallenges;
  MiniGame_Save* record = challenge ? ChallengeRecord() : nullptr;

  // After a given-up revive the revive popup has counted the death already.
  if (!isLoseItRevive) {
    if (challenge) {
      if (record) record->dieCount_levelCur += 1;
    } else {
      save.dieCount_levelCur += 1;
    }
  }

  // A loan ends with the game, won or lost.
  EndTrial(save.listSkins_Hair, save.idSkin_Hair);
  EndTrial(save.listSkins_Body, save.idSkin_Body);

  // The timers fire seconds later, perhaps when the popup is gone, so the callbacks hold a
  // reference they can test instead of `this`.
  engine::Ref<Popup_EndGame> self(this);
  auto revealContinue = [self] {
    if (self) SetActive(self->obj_BtnTouchToContinue, true);
  };
  auto revealRetry = [self] {
    if (self) SetActive(self->obj_BtnRetry, true);
  };

  if (challenge) {
    SetActive(obj_BoxReward_ModePopupMinigame, true);
    SetActive(obj_BoxReward_ModeSeason, false);
    if (record) {
      SetText(txt_Day, "LEVEL " + std::to_string(record->level + 1));
      // Must come before ShowNodes, which colours the current node by it, and before the level
      // moves, or the result would land in the next level's slot.
      Result(record->listWinMinigame, record->level) = isWin ? 3 : 1;
      ShowNodes(record->level, record->listWinMinigame, kChallengeLevels);
    }
    ShowResult(isWin);
    data->ChangeGold(gold, "EndGame_PopupMinigame", true);
    if (isWin) {
      if (record) {
        // Decided before the level moves: a win at level 3 steps to 4 and a win at level 4 also
        // ends at 4, so afterwards the two could not be told apart.
        isWinAll = record->level == kChallengeLevels - 1;
        record->winMiniGameCount += 1;
        record->level = std::min(record->level + 1, kChallengeLevels - 1);
        record->dieCount_levelCur = 0;
      }
      Timer::Schedule(this, 2.5f, revealContinue);
    } else {
      SetText(txt_NextDay, record && record->level == kChallengeLevels - 1 ? "SKIP CHALLENGE" : "NEXT LEVEL");
      Timer::Schedule(this, 2, revealRetry);
    }
  } else {
    const int days = Days();
    SetActive(obj_BoxReward_ModeSeason, true);
    SetActive(obj_BoxReward_ModePopupMinigame, false);
    SetText(txt_Day, save.victoryAllCount == 0 ? "DAY " + std::to_string(save.level + 1)
                                                : "DAY " + std::to_string(save.level + 1) + " - SEASON " +
                                                      std::to_string(save.victoryAllCount + 1));
    // Sent while the level still names the day just played; the + 1 makes the zero-based count
    // start at 1.
    Services::Call(Services::Get().analytics.total_level, SeasonTotalLevel(save) + 1, isWin);
    Result(save.listWinMinigame, save.level) = isWin ? 3 : 1;
    ShowNodes(save.level, save.listWinMinigame, days);
    ShowResult(isWin);
    data->ChangeGold(gold, "EndGame_Season", true);
    const bool lastDay = save.level + 1 >= days;
    if (isWin) {
      isWinAll = lastDay;
      save.winMiniGameCount += 1;
      // With 7 days, level 5 becomes 6 and level 6 stays 6. With no days listed, min gives -1 and
      // the outer max brings it back to 0.
      save.level = std::max(std::min(save.level + 1, days - 1), 0);
      save.dieCount_levelCur = 0;
      root->levelMax = std::max(root->levelMax, save.level);
      save.piggyBank += 200;
      Timer::Schedule(this, 2.5f, revealContinue);
    } else {
      SetText(txt_NextDay, lastDay ? "SKIP CHALLENGE" : "NEXT DAY");
      Timer::Schedule(this, 2, revealRetry);
    }
  }

  if (data->enable_PopupRate && save.starRate < 0 && !isLoseItRevive)
    if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_Rate();

  SendAnalytics();
  // Comes last so that the gold, result, level and death count changed above are all in what is
  // stored.
  data->SaveGame();
}

void Popup_EndGame::SendAnalytics() {
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return;
  const Services::Analytics& a = Services::Get().analytics;
  // An exception from an analytics callback must not reach Show, which would then skip its
  // SaveGame.
  try {
    const GameSave& save = data->gameSave;
    const std::string name = ToString(root->formGamePlay);
    const bool challenge = root->isPlay_PopupChallenges;
    const MiniGame_Save* record = challenge ? ChallengeRecord() : nullptr;
    if (isWin) {
      if (challenge) {
        if (record && a.level_complete) a.level_complete(name, record->dieCount_levelCur, ChallengeTotalLevel(*record));
      } else {
        if (a.OnSetUserProperty) a.OnSetUserProperty();
        if (a.level_complete) a.level_complete(name, save.dieCount_levelCur, SeasonTotalLevel(save));
      }
    } else {
      if (challenge) {
        if (record && a.level_fail) a.level_fail(name, ChallengeTotalLevel(*record));
      } else {
        if (a.level_fail) a.level_fail(name, SeasonTotalLevel(save));
      }
    }
    if (save.sessionCount == 0 && !challenge && a.check_point_xg && !root->listMiniGame.empty()) {
      // A saved level may lie beyond a shortened day list; clamping still names an existing entry.
      // The list is known not to be empty here, as clamp needs an upper bound of at least 0.
      const int day = std::clamp(save.level, 0, static_cast<int>(root->listMiniGame.size()) - 1);
      a.check_point_xg(root->checkPoint, ToString(root->listMiniGame[static_cast<std::size_t>(day)].scene), isWin);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Lỗi bắn firebase ở end game: ") + e.what());
  } catch (...) {
    engine::Log::Error("Lỗi bắn firebase ở end game");
  }
}

void Popup_EndGame::GoToMinigame() {
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return;
  GameSave& save = data->gameSave;
  save.playTime += 1;
  save.playTime_Session += 1;
  if (root->isPlay_PopupChallenges) {
    MiniGame_Save* record = ChallengeRecord();
    // A challenge keeps formGamePlay and passes on its level counted from 1. The season branch
    // picks the game by day and passes the number of finished seasons instead.
    root->levelMinigame = record ? record->level + 1 : 1;
    Services::Call(Services::Get().analytics.level_start, ToString(root->formGamePlay),
                   record ? ChallengeTotalLevel(*record) : 0);
  } else {
    if (root->listMiniGame.empty()) return;
    const int day = std::clamp(save.level, 0, static_cast<int>(root->listMiniGame.size()) - 1);
    MiniGame next = root->listMiniGame[static_cast<std::size_t>(day)].scene;
    if (root->levelCheat != MiniGame::None) next = root->levelCheat;
    // Stands after the levelCheat override, so a forced game is swapped as well. Season counts 0
    // and 2 get the dark variant, 1 and 3 keep the other.
    if (next == MiniGame::Skorvane_ios && save.victoryAllCount % 2 == 0) next = MiniGame::Skorvane_dark_ios;
    root->formGamePlay = next;
    root->levelMinigame = save.victoryAllCount;
    Services::Call(Services::Get().analytics.level_start, ToString(next), SeasonTotalLevel(save));
  }
  if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Loading2", 0);
}

void Popup_EndGame::NextDay() {
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return;
  GameSave& save = data->gameSave;
  if (root->isPlay_PopupChallenges) {
    MiniGame_Save* record = ChallengeRecord();
    // The last level has no successor: the win-all popup takes over, and neither the level nor the
    // result changes here.
    if (record && record->level == kChallengeLevels - 1) {
      if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_WinAll();
      return;
    }
    if (record) {
      // Show moves the level on a win alone, so after a loss the step happens here. The skipped
      // level is marked 2, which ShowNodes still paints red.
      Result(record->listWinMinigame, record->level) = 2;
      record->level = std::min(record->level + 1, kChallengeLevels);
      record->dieCount_levelCur = 0;
    }
  } else {
    const int days = Days();
    if (save.level + 1 >= days) {
      if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_WinAll();
      return;
    }
    Result(save.listWinMinigame, save.level) = 2;
    save.level = std::min(save.level + 1, days - 1);
    save.dieCount_levelCur = 0;
    root->levelMax = std::max(root->levelMax, save.level);
  }
  // Saved before GoToMinigame asks the hub to change forms, so the skip is already stored when the
  // next game loads.
  data->SaveGame();
  GoToMinigame();
}

// Shared detour for the buttons that leave the popup: after the final win the win-all popup
// replaces the step they asked for. Show clears isWinAll on opening, so after a loss the step
// runs.
void Popup_EndGame::WinAllOr(void (Popup_EndGame::*next)()) {
  if (isWinAll) {
    if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_WinAll();
    return;
  }
  (this->*next)();
}

void Popup_EndGame::GoHome() {
  if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Home_reskin_2", 0);
}

void Popup_EndGame::Btn_MultiReward() {
  shell::PlayClick();
  engine::Ref<Popup_EndGame> self(this);
  Services::ShowRewardedAd("MultiReward_EndGame", [self] {
    if (!self) return;
    DataManager* data = DataManager::ins;
    if (!data) return;
    // Four shares, because Show has already paid the first: a win makes 200 + 800 = 1000, a loss
    // 15 + 60 = 75.
    data->ChangeGold(self->gold * 4, "Multi Reward", true);
    Services::Call(Services::Get().analytics.ads_reward_complete, std::string("Multi Reward"),
                   SeasonTotalLevel(data->gameSave));
    self->WinAllOr(&Popup_EndGame::GoToMinigame);
  }, nullptr);
}

void Popup_EndGame::Btn_Next() {
  shell::PlayClick();
  engine::Ref<Popup_EndGame> self(this);
  Services::ShowInterstitial("Continue_EndGame", [self] {
    if (self) self->WinAllOr(&Popup_EndGame::GoToMinigame);
  });
}

void Popup_EndGame::Btn_ContinueNextDay() {
  shell::PlayClick();
  engine::Ref<Popup_EndGame> self(this);
  Services::ShowRewardedAd("NextDay_EndGame", [self] {
    if (self) self->NextDay();
  }, nullptr);
}

void Popup_EndGame::Btn_Restart() {
  shell::PlayClick();
  engine::Ref<Popup_EndGame> self(this);
  Services::ShowInterstitial("Retry_EndGame", [self] {
    // Needs no WinAllOr: this button's object is revealed after a loss, when the level has not
    // moved, so the same day or challenge level starts again.
    if (self) self->GoToMinigame();
  });
}

void Popup_EndGame::Btn_Home() {
  shell::PlayClick();
  engine::Ref<Popup_EndGame> self(this);
  Services::ShowInterstitial("Home_EndGame", [self] {
    // Going home after the final win also passes through the win-all popup first.
    if (self) self->WinAllOr(&Popup_EndGame::GoHome);
  });
}
