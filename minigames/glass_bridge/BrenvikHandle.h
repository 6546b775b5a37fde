#pragma once
// The glass bridge's hub: the fourteen events its components talk through, the choice of play
// mode, tutorial and control scheme at the scene's start, the level rules, and the lights,
// goal and revive flags of a play.
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "minigames/glass_bridge/BrenvikEvent.h"
#include "minigames/glass_bridge/BrenvikSetting.h"
#include "minigames/glass_bridge/Singleton.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace Brenvik3 {

class UserData;

class BrenvikHandle : public Singleton<BrenvikHandle> {
 public:
  float gravity = -9.81f;
  bool canStartGame = false;
  bool canTurnOffLight = true;
  bool isGoal = false;
  engine::Ref<engine::GameObject> cameraGlow;
  bool isTouching = false;
  bool canCallRevive = true;
  bool isTutorial = false;
  engine::Ref<engine::GameObject> fakeJoy;
  engine::Ref<engine::GameObject> canvasMain;
  engine::Ref<engine::GameObject> canvasTutorial;
  engine::Ref<engine::GameObject> bots;
  engine::Ref<engine::GameObject> canvasTutSetting;
  engine::Ref<engine::GameObject> canvasControl;
  engine::Ref<engine::GameObject> canvasSelect;
  bool isGameOver = false;
  engine::Ref<engine::GameObject> buttonJump;
  engine::Ref<engine::ui::Button> buttonClosePanelSetting1;
  engine::Ref<engine::ui::Button> buttonClosePanelSetting2;
  engine::Ref<engine::ui::Button> buttonSetting;
  int countGroundPerLevel = 2;
  int countMaxGround = 7;
  int countBotPerLevel = 2;
  int countMaxBot = 7;
  bool isNewGamePlay = false;

  // The bus, one per process; emptied when a hub goes.
  static inline BrenvikEvent<> OnBrenvikStart{"OnBrenvikStart"};
  static inline BrenvikEvent<engine::Transform*> OnGlassBroke{"OnGlassBroke"};
  static inline BrenvikEvent<> OnGoal{"OnGoal"};
  static inline BrenvikEvent<> OnPlayerFall{"OnPlayerFall"};
  static inline BrenvikEvent<> OnOverLimitTimeStay{"OnOverLimitTimeStay"};
  static inline BrenvikEvent<> OnGameOver{"OnGameOver"};
  static inline BrenvikEvent<> OnPlayerReviveComplete{"OnPlayerReviveComplete"};
  static inline BrenvikEvent<> OnTriggerLight{"OnTriggerLight"};
  static inline BrenvikEvent<> On1stTouch{"On1stTouch"};
  static inline BrenvikEvent<int> OnCurrentGroundChange{"OnCurrentGroundChange"};
  static inline BrenvikEvent<> OnDragJoy{"OnDragJoy"};
  static inline BrenvikEvent<> On10secLeft{"On10secLeft"};
  static inline BrenvikEvent<> OnSettingClose{"OnSettingClose"};
  static inline BrenvikEvent<> OnHintAllGlass{"OnHintAllGlass"};
  static void RemoveAllListeners();

  void OnCreate() override;
  void OnRemove() override;
  void Start() override;
  void Update() override;

  void StartGame();
  engine::Routine DelayStartGame();
  // Rows and bots of a play at the run's level; sets the record's level in memory.
  static LevelData SetupLevelData(UserData* data);
  void TurnOffLight();
  void OnPlayerGotGoal();
  void OnPlayerRevive();
  void HandleOnGameOver();
  void PlayerFallHandle() {}
  void SaveSetting() {}
  void OnCloseSelectControl();
  void ActiveCanvasControl();
  void DeactiveCanvasControl();
  // Scheme 1: joystick and jump button; scheme 2: joystick and swipe.
  void ApplyControlScheme();

  // The run's mini-game level (0 without the root).
  static int Level();

 private:
  engine::Vector3 gravityBefore_;
  bool gravitySet_ = false;
};

}  // namespace Brenvik3
