#pragma once
// A picker whose weapons lie in the scene, chosen by tapping them; the third slot asks for a
// rewarded video first.
#include <vector>

#include "engine/core/Component.h"

namespace arena {

class Move_SelectWeapon : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> listSlot;
  int weaponIndx = -1;
  int weaponId = 0;
  bool adsViewed = false;

  void Setup(int id1, int id2, int id3);
  void SpawnWeapon(int slotId, int id);
  void ChooseWeapon(int indx, int offset);
  void ChooseWeaponAds();
  void ShowAll();
};

}  // namespace arena
