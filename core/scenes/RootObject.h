#pragma once
// The persistent root object of the loading scene: GameManager, DataManager and the menu
// music's SoundManager (off until the root has loaded the record), with the button click
// on a child object.
#include <string>
#include <vector>

#include "core/root/Data_Minigame.h"
#include "core/root/Data_Skin.h"
#include "core/sound/Data_Sound.h"
#include "engine/core/Prefab.h"

class GameManager;

struct RootObjectData {
  std::vector<Data_Minigame> listMiniGame;
  std::vector<Data_Skin> listSkins_Hair;
  std::vector<Data_Skin> listSkins_Body;
  std::vector<std::string> listUniform;
  std::vector<std::string> listColorSkin;
  Data_Sound music;
  Data_Sound click;
  bool isBuildMarketing = false;
  bool isHideUI = false;
  bool isSkipAds = false;
  bool isUndying = false;
  engine::Prefab popup_Rate, popup_EndGame, popup_Revive, popup_Settings, popup_Skin, popup_Offer, popup_WinAll,
      popup_Minigame;
};

// Builds the root object in the current world and returns its GameManager.
GameManager* BuildRootObject(const RootObjectData& data);
// The shell's own root: the game's catalogues, the menu music and click, and the popups.
RootObjectData ShellRootData();
