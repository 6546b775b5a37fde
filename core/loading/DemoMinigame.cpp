/*
 * On each enable, looks up the root's chosen mini-game and puts its picture on the image, leaving
 * the image alone when there is none.
 */
#include "core/loading/DemoMinigame.h"

#include "core/root/GameManager.h"

// The numbers follow the order of listDemo, not the enum values: Scene_Tach_Keo is 1 in the enum
// but picture 2.
std::optional<int> DemoMinigame::PictureOf(MiniGame game) {
  switch (game) {
    case MiniGame::RedLightGreenLight_reskin: return 0;
    case MiniGame::Scene_Tach_Keo: return 2;
    case MiniGame::TugOfWar_Reskin_2: return 1;
    case MiniGame::Skorvane_ios: return 3;
    case MiniGame::Quelmar_ios: return 6;
    case MiniGame::SutDat_Reskin: return 8;
    case MiniGame::BrenvikAddAsset_reskin: return 7;
    case MiniGame::Skorvane_End_ios: return 5;
    case MiniGame::Skorvane_dark_ios: return 4;
    case MiniGame::Scene_PerfectMatch: return 9;
    default: return std::nullopt;
  }
}

void DemoMinigame::OnEnable() {
  GameManager* root = GameManager::ins;
  if (!root || !Img) return;
  auto picture = PictureOf(root->formGamePlay);
  // A shorter listDemo is tolerated.
  if (!picture || *picture >= static_cast<int>(listDemo.size())) return;
  Img->SetSprite(listDemo[static_cast<std::size_t>(*picture)]);
}
