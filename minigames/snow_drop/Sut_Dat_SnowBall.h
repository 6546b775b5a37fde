#pragma once
// A falling snowball: its shadow grows on the landing point while it drops, it breaks the
// tiles and kills whoever its trigger touches, and it bursts into snow where it lands
// unless it clipped an obstacle on the way down.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class SoundObject;

namespace sut_dat {

class Sut_Dat_SnowBall : public engine::Behaviour {
 public:
  engine::Ref<SoundObject> Audio_SnowBallHitTheGround;
  bool isTouchVatCan = false;
  // The ball's visible model: shown while it falls, hidden once it has burst.
  engine::Ref<engine::GameObject> graphic;

  void OnActive(engine::Vector3 posInit, std::function<void()> dosomething);
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace sut_dat
