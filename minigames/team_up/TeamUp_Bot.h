#pragma once
// A bot of the circles game: heads for a circle on its agent, takes a spot when there is room,
// looks for another circle when it is full, and punches whoever stands between it and a place.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace team_up {

class TeamUp_Circle;
class TeamUp_Player;

class TeamUp_Bot : public engine::Behaviour {
 public:
  engine::Ref<TeamUp_Circle> target;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::MeshRenderer> than;
  bool hasTeam = false;
  bool isRun = false;
  bool starting = false;
  bool pushed = false;
  bool isPushing = false;
  bool push = false;
  engine::Vector3 choDung;
  int soThuTuTrongVong = -1;
  bool biNga = false;
  engine::Ref<TeamUp_Player> playerComponent;
  engine::Ref<TeamUp_Bot> otherBotComponent;
  // The circle it joined: it leaves that one, whatever its punches make it head for.
  engine::Ref<TeamUp_Circle> teamCircle;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void PunchPlayer();
  void SetTeam(TeamUp_Circle* circle);
  void LeaveTeamSilently();

 private:
  void LookForAnotherCircle();
  engine::Routine Punch(engine::Ref<engine::Rigidbody> victim, engine::Vector3 direction, engine::Ref<TeamUp_Bot> bot,
                        bool victimIsPlayer);
};

}  // namespace team_up
