#pragma once
// Lays the hex floor over the controller's rectangle when the scene starts and places the
// level's obstacle layout on it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "minigames/snow_drop/Data_VatCan.h"

namespace sut_dat {

class Sut_Dat_GameController;

class Sut_Dat_InitMap : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> brickPrefabs;
  engine::Prefab brick;
  engine::Ref<Sut_Dat_GameController> controller;
  engine::Ref<engine::Transform> Bricks;
  std::shared_ptr<Data_VatCan> data_vatcanTest;
  std::vector<std::shared_ptr<Data_VatCan>> listDataVatCan;
  engine::Ref<engine::Transform> vc1, vc2, vc3;
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  engine::Vector3 offsetHorizontal1{1.72f, 0, 0};
  engine::Vector3 offsetVertical1{0, 0, 1.5f};
  engine::Vector3 initPos1;

  void Start() override;

  void InitMap2();
  void LoadVatCanMap();
  void LoadVatCan(const Data_VatCan& dtvc);
  void LoadTest();
};

}  // namespace sut_dat
