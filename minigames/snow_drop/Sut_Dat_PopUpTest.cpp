/*
 * Stores the chosen level counted from zero, so button 3 stores 2, and saves it before the scene
 * is loaded again.
 */
#include "minigames/snow_drop/Sut_Dat_PopUpTest.h"

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/core/World.h"

namespace sut_dat {

void Sut_Dat_PopUpTest::Click_On_Btn_SS(int a) {
  if (GameManager::ins) GameManager::ins->levelMinigame = a - 1;
  if (DataManager::ins) DataManager::ins->SaveGame();
  if (engine::World* w = engine::World::current()) w->LoadScene(kSceneIndex);
}

}  // namespace sut_dat
