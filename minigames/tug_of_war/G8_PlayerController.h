#pragma once
// One character on the rope (a puller or a hanging figure), driven by animator flags: it
// pulls, steps back and forth with the pulls, slips, falls, dies, wins and dances. Dressed
// pullers get their hair from the season's level.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class PlayerSkinManager;
class SoundObject;

namespace tug_of_war {

class G8_MatchManager;

class G8_PlayerController : public engine::Behaviour {
 public:
  bool canScream = false;  // counted, and screams, on its first fall
  engine::Ref<SoundObject> soundController;
  bool isMyTeam = false;
  bool isEnemyTeam = false;
  engine::Ref<engine::Transform> hairContainer;  // children from index 1 on are the styles
  engine::Ref<PlayerSkinManager> playerSkinManager;
  bool isPlayer = false;  // dressed here
  std::string hairStyleName;
  engine::Ref<engine::Animator> anim;
  bool isDie = false;
  bool isFell = false;
  std::string ANIMATION_PULL;
  std::string ANIMATION_WIN;
  std::string ANIMATION_SLIP;
  std::string ANIMATION_STEP;
  std::string ANIMATION_DANCE;
  std::string ANIMATION_FALL;
  std::string ANIMATION_DIE;
  engine::Ref<G8_MatchManager> matchManager;

  void Awake() override;
  void Start() override;

  void SetSkin();
  void StartPulling();
  void MoveBackward();
  void MoveForward();
  void WinAnim();
  void DanceAnim();
  void Slip();
  void StandUpPull();
  void Falling();
  void Die();

 private:
  void Flag(const std::string& name, bool on);
};

}  // namespace tug_of_war
