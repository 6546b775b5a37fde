#pragma once
// Makes the bots on the floor, sets them wandering when the play starts and dancing at the win.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace sut_dat {

class Sut_Dat_BotBehaviour;
class Sut_Dat_GameController;

class Sut_Dat_BotManager : public engine::Behaviour {
 public:
  static inline engine::Ref<Sut_Dat_BotManager> instance;

  engine::Prefab botPrefab;
  int soLuong_Bot = 0;
  std::vector<engine::Ref<Sut_Dat_BotBehaviour>> bots;
  engine::Ref<Sut_Dat_GameController> controller;

  void Awake() override;
  void OnDestroy() override;

  void InitBot();
  void BotMove();
  void Bot_Dance();
};

}  // namespace sut_dat
