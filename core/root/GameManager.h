#pragma once
// The persistent root of a run: created with the loading scene, kept across every scene
// change. Holds the catalogues and popup templates, the build switches, the play state
// handed to the next mini-game and the run's real-time counters.
#include <string>
#include <vector>

#include "core/root/Data_Minigame.h"
#include "core/root/Data_Skin.h"
#include "core/root/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class SoundManager;

class GameManager : public engine::Behaviour {
 public:
  static engine::Ref<GameManager> ins;

  MiniGame levelCheat = MiniGame::None;  // marketing override of the season's mini-game
  bool isBuildMarketing = false;
  bool isHideUI = false;
  bool isSkipAds = false;
  bool isUndying = false;
  std::vector<Data_Minigame> listMiniGame;  // day order: entry i is day i of every season
  bool isIOS = false;
  bool isShowingBanner = false;
  bool isFirstOpen_FormHome = false;  // the loading form has been shown in this run

  // Popup templates, copied on first use by each scene's hub.
  engine::Prefab popup_Rate;
  engine::Prefab popup_EndGame;
  engine::Prefab popup_Revive;
  engine::Prefab popup_Settings;
  engine::Prefab popup_Skin;
  engine::Prefab popup_Offer;
  engine::Prefab popup_WinAll;
  engine::Prefab popup_Minigame;

  std::vector<Data_Skin> listSkins_Hair;  // index = hair skin id
  std::vector<Data_Skin> listSkins_Body;  // index = body skin id
  std::vector<std::string> listUniform;    // texture names
  std::vector<std::string> listColorSkin;  // texture names, by Data_Skin::idColorSkin

  // Play state, written just before the change to the transit scene.
  MiniGame formGamePlay = MiniGame::RedLightGreenLight_reskin;
  bool isPlay_PopupChallenges = false;
  int levelMinigame = 0;

  engine::Ref<SoundManager> soundManager;

  int timeAOA = 30;
  int timeOffer = 0;        // whole real seconds since the root started
  int timeCheckPoint = 0;   // real seconds counted during the first launch
  int levelMax = 0;
  int checkPoint = 0;

  void Awake() override;
  void Start() override;

  // Shows or hides the banner to match the record's no-ads flag.
  void CheckBanner();

 private:
  engine::Routine CountTime();
};
