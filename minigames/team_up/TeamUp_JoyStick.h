#pragma once
// A simpler mover the scene may use instead of the stick: the player walks the way the finger
// drags from where it went down, held inside the arena.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace team_up {

class TeamUp_JoyStick : public engine::Behaviour {
 public:
  static constexpr float kMinX = -2.28f, kMaxX = 2.18f, kMinZ = -0.55f, kMaxZ = 9.53f;

  static inline engine::Ref<TeamUp_JoyStick> instance;
  engine::Ref<engine::Transform> player;
  float speed = 2;
  bool touchStart = false;
  engine::Vector2 pointA, pointB;
  engine::Vector3 po;
  float x = 0, z = 0;

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void MovePlayer(engine::Vector2 direction);
};

}  // namespace team_up
