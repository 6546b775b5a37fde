#pragma once
// A pointer that sits between the player and one enemy, facing the enemy, until that enemy dies.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace arena {

class Move_EnemyController;

class Move_TargetFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> mat1;
  engine::Ref<engine::SpriteRenderer> mat2;
  engine::Ref<engine::Transform> _player;
  engine::Ref<engine::Transform> _target;
  engine::Ref<Move_EnemyController> _e;
  bool isFollowing = false;

  void Init(Move_EnemyController* target, const engine::Material* mat);
  void Update() override;
};

}  // namespace arena
