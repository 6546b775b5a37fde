#pragma once
// A doll head that rises through the hole a snowball made, watches the player for a while
// and sinks back out of sight.
#include "engine/core/Component.h"

namespace sut_dat {

class Sut_Dat_MyPlayer;

class sut_dat_tamsa : public engine::Behaviour {
 public:
  static constexpr float kDownY = -7.55f;
  static constexpr float kUpY = -4.63f;

  float timeMove = 0;
  bool isOnProcess = false;
  float timeLookAt = 0;
  bool isShow = false;
  float time = 0;
  bool isLookAt = false;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> head;
  engine::Ref<Sut_Dat_MyPlayer> my_player;

  void Awake() override;
  void Update() override;
  void OnActive();
};

}  // namespace sut_dat
