#pragma once
// The player's body in the circles game: joins the first circle it stands in, leaves it when it
// walks out, punches with the button and is knocked by bots.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace team_up {

class TeamUp_Bot;
class TeamUp_Circle;

// A body's coloured mesh: the first active child from the fifth on.
engine::MeshRenderer* FindBodyMesh(engine::Transform* t);
// Distance on the floor, heights aside.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);
// Turns `t` towards `direction` by at most 100 radians a second of this frame, as a puncher does.
void TurnTowards(engine::Transform* t, const engine::Vector3& direction);

class TeamUp_Player : public engine::Behaviour {
 public:
  static constexpr float kPunchSeconds = 0.44f;
  static constexpr float kForceInTeam = 150, kForceOther = 70;

  bool isRun = false;
  engine::Ref<engine::GameObject> otherObject;
  static inline engine::Ref<TeamUp_Player> instance;
  engine::Ref<engine::Animator> animator;
  engine::Ref<TeamUp_Circle> closestCircle;
  bool hasTeam = false;
  engine::Ref<engine::MeshRenderer> than;
  bool isPushing = false;
  bool biNga = false;
  // The circle it joined: it leaves that one, whatever circle passes by meanwhile.
  engine::Ref<TeamUp_Circle> teamCircle;

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;

  void Onclick_btnAttack();
  engine::Routine PlayerFalls();

  void SetTeam(TeamUp_Circle* circle);
  // Teamless again for a new wave: no circle is told (they all go).
  void LeaveTeamSilently();
  void ShowDeathMark();
  engine::Rigidbody* body() const;

 private:
  engine::Routine Punch(engine::Ref<engine::Rigidbody> victim, engine::Vector3 direction, engine::Ref<TeamUp_Bot> bot);
  engine::Routine AirPunch();
  engine::Routine FallAndRise();
};

}  // namespace team_up
