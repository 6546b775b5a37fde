#pragma once
// The runner scene's controller: picks the course by level, starts the run, counts the clock
// down, and turns the player's death, revive and finish and the time-up into the shell's
// popups.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace runner {

class Craft_GameManager : public engine::Behaviour {
 public:
  static inline engine::Ref<Craft_GameManager> Ins;

  engine::Ref<engine::Transform> fallCheck;
  engine::Prefab EfxBlood;
  bool isStartGame = false;
  bool isGamePlaying = false;
  engine::Ref<engine::ui::CanvasGroup> TutObj;
  engine::Ref<engine::ui::CanvasGroup> TimeObj;
  engine::Ref<engine::ui::Text> txtTime;
  float timeValue = 40;
  std::string strTime;
  engine::Ref<engine::Transform> transSpawn;
  engine::Prefab botPrefab;
  engine::Ref<engine::Transform> transMap;
  std::vector<engine::Prefab> lstMaps;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void StartGame();
  void Game_Start();
  void Anim_Start_Complete();
  void Game_Finish();
  void Game_TimeUp();
  void Game_Dead(bool revive);
  void Game_Revive();
  void KillAll();
  void ShowPopup_EndGame(bool isWin);
  void SetMap();
  void HideTut();

  void IE_BotSpawn();
  engine::Transform* GetRandomPos() const;
  static std::vector<engine::Ref<engine::Transform>> DeepClone(const std::vector<engine::Ref<engine::Transform>>& list);

  // The clock's text for a number of seconds left.
  static std::string TimeText(float seconds);
  // The run has been started once (by a tap, the space key or the intro).
  bool hasStarted() const { return hasStarted_; }

 private:
  engine::Routine Endgame(bool isWin);
  engine::Routine ReviveOffer();
  engine::Routine FadeTut();
  bool hasStarted_ = false;
  bool isRed_ = false;
};

}  // namespace runner
