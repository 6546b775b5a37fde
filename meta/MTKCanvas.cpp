/*
 * Holds one visibility flag, which OnChangeCanvas flips and pushes to the marked elements active
 * at that moment, while those enabled later read it through Ins. btnSelect writes the typed values
 * into the save and GameManager's levelCheat; Form_Home reads both when play is pressed, so a
 * choice shows at the next start from home.
 */
#include "meta/MTKCanvas.h"

#include <string>
#include <vector>

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "meta/CheatInput.h"
#include "meta/MKT_CanvasItem.h"

engine::Ref<MTKCanvas> MTKCanvas::Ins;

void MTKCanvas::Awake() {
  // A later overlay takes over; the earlier one stays as it is.
  Ins = this;
  engine::DontDestroyOnLoad(gameObject());
}

void MTKCanvas::OnEnable() {
  if (txtLvID) txtLvID->SetTextWithoutNotify("");
  if (txtsession) txtsession->SetTextWithoutNotify("");
}

void MTKCanvas::OnChangeCanvas() {
  isShowCanvas = !isShowCanvas;
  engine::Log::Info(std::string("Show Canvas: ") + (isShowCanvas ? "True" : "False"));
  // Gathered first and changed after the walk, because SetStatus may add a canvas group to an
  // object.
  std::vector<MKT_CanvasItem*> items;
  if (engine::World* world = engine::World::current())
    world->ForEachObject([&](engine::GameObject* go) {
      // Inactive elements can be passed over, as OnEnable gives them the current state when they
      // come back.
      if (!go->activeInHierarchy()) return;
      for (MKT_CanvasItem* item : go->GetComponents<MKT_CanvasItem>())
        if (item->enabled()) items.push_back(item);
    });
  engine::Log::Info(std::to_string(items.size()));
  for (MKT_CanvasItem* item : items) item->SetStatus(isShowCanvas);
  // The panel flips from its own state, not from isShowCanvas, since btnSelect also hides it.
  if (SettingObj) SettingObj->SetActive(!SettingObj->activeSelf());
}

std::optional<MiniGame> MTKCanvas::MiniGameOfNumber(int number) {
  switch (number) {
    case 0: return MiniGame::RedLightGreenLight_reskin;
    case 1: return MiniGame::Scene_Tach_Keo;
    case 2: return MiniGame::TugOfWar_Reskin_2;
    case 3: return MiniGame::Skorvane_ios;
    case 4: return MiniGame::Quelmar_ios;
    case 5: return MiniGame::SutDat_Reskin;
    case 6: return MiniGame::BrenvikAddAsset_reskin;
    case 7: return MiniGame::Skorvane_End_ios;
    case 8: return MiniGame::Skorvane_dark_ios;
    default: return std::nullopt;
  }
}

void MTKCanvas::btnSelect() {
  const std::optional<int> number = txtLvID ? CheatInput::WholeNumber(txtLvID->text()) : std::nullopt;
  const std::optional<int> season = txtsession ? CheatInput::WholeNumber(txtsession->text()) : std::nullopt;
  // Both fields must parse or neither is applied. A number outside 0 to 8 still sets the season
  // count but leaves levelCheat as it was.
  if (number && season) {
    DataManager* data = DataManager::ins;
    // Not saved here: the next save of the run keeps it.
    if (data) data->gameSave.victoryAllCount = CheatInput::ClampSeasonCount(*season);
    if (std::optional<MiniGame> game = MiniGameOfNumber(*number)) {
      if (GameManager::ins) GameManager::ins->levelCheat = *game;
      if (*number == 3 && data) data->gameSave.victoryAllCount = 0;
    }
  }
  if (SettingObj) SettingObj->SetActive(false);
}
