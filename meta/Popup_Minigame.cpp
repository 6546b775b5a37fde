/*
 * Builds the challenge cards on the first showing, keeps them in listMinigames, and repaints them
 * from the saved challenge records at each later one. One index selects the catalogue entry, the
 * card and the record alike, so the catalogue and the saved list must keep the same order. A press
 * hands the card back, and its idCard gives that index again. Btn_PlayMiniGame then counts and
 * saves the play and leaves the game and level in GameManager before it asks for the loading form.
 */
#include "meta/Popup_Minigame.h"

#include <string>

#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/Card_Minigame.h"

namespace {

constexpr int kChallengeLevels = 5;

// Null outside the saved list, which Refresh shows as a locked card. The pointer leads into the
// vector, so it must not be kept across a change of the list's size.
MiniGame_Save* Record(int i) {
  DataManager* data = DataManager::ins;
  if (!data || i < 0 || i >= static_cast<int>(data->gameSave.list_Minigames.size())) return nullptr;
  return &data->gameSave.list_Minigames[static_cast<std::size_t>(i)];
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

void Popup_Minigame::Show() {
  PopupBase::Show();
  GameManager* root = GameManager::ins;
  if (!root) return;
  const int n = static_cast<int>(root->listMiniGame.size());
  if (!isLoaded) listMinigames.assign(static_cast<std::size_t>(n), engine::Ref<Card_Minigame>());
  engine::Transform* content = scroll && scroll->content ? scroll->content->transform() : transform();
  // Runs backwards because each card made or found unlocked is moved to the front. The first build
  // therefore ends in catalogue order; later only unlocked cards move, so with 0 and 2 unlocked
  // out of four the order becomes 0, 2, 1, 3.
  for (int i = n - 1; i >= 0; --i) {
    const Data_Minigame& entry = root->listMiniGame[static_cast<std::size_t>(i)];
    if (!isLoaded) {
      Card_Minigame* card = engine::Instantiate<Card_Minigame>(cardMinigameBase, content);
      if (card) {
        card->idCard = i;
        if (card->image) card->image->SetSprite(entry.spriteBanner);
        if (card->text_Name) card->text_Name->text = entry.nameMinigame;
        card->popupMinigame = engine::Ref<Popup_Minigame>(this);
        card->transform()->SetAsFirstSibling();
      }
      if (static_cast<std::size_t>(i) < listMinigames.size()) listMinigames[static_cast<std::size_t>(i)] = card;
    }
    Card_Minigame* card =
        static_cast<std::size_t>(i) < listMinigames.size() ? listMinigames[static_cast<std::size_t>(i)].get() : nullptr;
    if (card) Refresh(card, i);
  }
  isLoaded = true;
  if (scroll) {
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
  }
}

// Levels before the current one are green from a result of 3 and red below it; the current one is
// black until it has a result, then red. At level 2 with results 3, 1, 0 the nodes read green,
// red, black with the marker, black, black.
void Popup_Minigame::Refresh(Card_Minigame* card, int i) {
  const MiniGame_Save* record = Record(i);
  if (!record || !record->isUnlock) {
    SetActive(card->obj_Lock, true);
    SetActive(card->obj_Unlock, false);
    if (card->image) card->image->color = colorCardLock;
    return;
  }
  SetActive(card->obj_Unlock, true);
  SetActive(card->obj_Lock, false);
  if (card->image) card->image->color = engine::Color::white;
  const int level = record->level;
  for (std::size_t j = 0; j < card->listNodeProccess.size(); ++j) {
    engine::ui::Image* node = card->listNodeProccess[j];
    engine::GameObject* marker = j < card->listNodeCur.size() ? card->listNodeCur[j].get() : nullptr;
    const int k = static_cast<int>(j);
    const int result = j < record->listWinMinigame.size() ? record->listWinMinigame[j] : 0;
    const engine::Sprite* sprite = sprite_NodeBlack;
    if (k < level) sprite = result < 3 ? sprite_NodeRed : sprite_NodeGreen;
    else if (k == level) sprite = result < 1 ? sprite_NodeBlack : sprite_NodeRed;
    if (marker) marker->SetActive(k == level);
    if (!node) continue;
    if (sprite) node->SetSprite(sprite);
    node->gameObject()->SetActive(k < kChallengeLevels);
  }
  card->transform()->SetAsFirstSibling();
}

void Popup_Minigame::Btn_PlayMiniGame(Card_Minigame* card) {
  // The lock test is what the card last showed, as set by Refresh.
  if (!card || !card->obj_Unlock || !card->obj_Unlock->activeSelf()) return;
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  MiniGame_Save* record = Record(card->idCard);
  if (!root || !data || !record || card->idCard >= static_cast<int>(root->listMiniGame.size())) return;
  shell::PlayClick();
  // Popup_Revive reads this flag to charge a death to the challenge record instead of the season.
  root->isPlay_PopupChallenges = true;
  data->gameSave.playTime += 1;
  data->gameSave.playTime_Session += 1;
  data->SaveGame();
  const MiniGame game = root->listMiniGame[static_cast<std::size_t>(card->idCard)].scene;
  // A running number across completed rounds: level 2 after three victories gives 2 + 3 * 5 = 17.
  Services::Call(Services::Get().analytics.level_start, ToString(game),
                 record->level + record->victoryAllCount * kChallengeLevels);
  root->formGamePlay = game;
  // The saved level counts from 0 and this one from 1.
  root->levelMinigame = record->level + 1;
  if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Loading2", 0);
}

void Popup_Minigame::Btn_Close() {
  shell::PlayClick();
  Close(true);
}
