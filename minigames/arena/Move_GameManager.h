/*
 * Holds the fight state that the player and the weapon picker reach through the static Ins, which
 * is null until Awake and must be checked before use. The calls build on one another: Start fills
 * the roster, GetReadyGo permits StartGame, and SetWin closes the fight, reached from the
 * countdown or from CheckWin.
 */
#pragma once
// The arena's controller: the fight's set-up, the enemies' spawn, the tap to start, the
// countdown, the grace period, the choice of the player's hunters, the win and the hand-over
// to the shell's popups.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "minigames/arena/Move_AI_Config.h"
#include "minigames/arena/PosRegister.h"

namespace arena {

class Move_SelectWeapon_2;

class Move_GameManager : public engine::Behaviour {
 public:
  static inline engine::Ref<Move_GameManager> Ins;
  // Zero makes the player throw weapons; any other value makes the player fight with a melee
  // hitbox.
  int modeId = 0;
  bool isFinalGame = false;
  std::vector<engine::Ref<engine::GameObject>> listEnemy;
  engine::Prefab EnemyObj;
  engine::Prefab EfxBlood;
  engine::Prefab EfxBloodSplash;
  engine::Ref<engine::GameObject> Canvas;
  bool isStartGame = false;
  bool isGamePlaying = false;
  std::vector<std::shared_ptr<const Move_AI_Config>> AILevel;
  // Runs parallel to WeaponThrow: one id picks both the held prefab and the thrown one, so the two
  // lists must keep the same order.
  std::vector<engine::Prefab> Weapon;
  std::vector<engine::Prefab> WeaponThrow;
  std::vector<const engine::Sprite*> weaponIcon;
  engine::Ref<engine::ui::CanvasGroup> TutObj;
  engine::Ref<engine::ui::Text> txtTime;
  // Seconds left, not a fixed limit: the countdown lowers it as it runs.
  int maxTime = 60;
  engine::Ref<engine::Transform> posStart;
  engine::Ref<Move_SelectWeapon_2> selectWeaponObj2;
  std::vector<engine::Ref<engine::Transform>> List_Start;
  std::vector<engine::Ref<engine::Transform>> List_AI;
  std::vector<engine::Ref<engine::Transform>> List_PlayerStart;
  std::vector<PosRegister> listPosUsed;
  bool canReady = false;
  // True for the grace period after the start and after a revive.
  bool isSlient = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GetReadyGo();
  void StartGame();
  void CheckWin();
  void SetWin();
  void SetEnable(bool isShow);
  void ShowPopup_EndGame(bool isWin);
  void ShowPopup_Revive(std::function<void()> c);
  engine::Transform* GetRandomPos();
  static std::string GetTime(int t);
  void HideTut();
  void OnStart(int enemyCount);
  void SpawnEnemy(int indx);
  void RefreshPlayerHunter();
  static std::vector<engine::Ref<engine::Transform>> DeepClone(const std::vector<engine::Ref<engine::Transform>>& list);

  void CoolDown();
  void SetSlient();
  void RefreshHunterPlayer();
  // Includes the player, so 1 means the player stands alone.
  int GetCountAlive() const { return static_cast<int>(listEnemy.size()); }
  void FreePos(engine::GameObject* target);
  void RefreshPos();
  void Restart() {}

  engine::Routine ie_Slient();
  engine::Routine Ie_Cooldown();
  engine::Routine Ie_RefreshHunterPlayer();
  engine::Routine Endgame(bool isWin);
  engine::Routine FadeTut();

  // Won once; nothing reopens the fight after that.
  bool isWon() const { return isWon_; }

 private:
  // Kept so that the countdown can be stopped without ending the other routines.
  engine::Routine cooldown_;
  bool isWon_ = false;
};

}  // namespace arena
