#pragma once
// The weapon screen before a fight: three offered weapons, the first free, the second and the
// third opened by a rewarded video once per fight; a card can be tried on, then taken.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace arena {

class Move_SelectWeapon_2 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ui::Image>> weaponImg;
  std::vector<engine::Ref<engine::GameObject>> selectedObj;
  engine::Ref<engine::GameObject> AdsButton1;
  engine::Ref<engine::GameObject> NormalButton1;
  engine::Ref<engine::GameObject> AdsButton2;
  engine::Ref<engine::GameObject> NormalButton2;
  std::vector<int> lstId;
  bool isViewedAds1 = false;
  bool isViewedAds2 = false;
  int _idSelected = -1;

  static constexpr const char* kFirstMoveKey = "first_move";

  void Setup(int id1, int id2, int id3);
  void OnSelectWeaon(int indx);
  void OnPlayGame(int id);
  void GoNow();
  void SelectWeaponDone();
  void AdsDone();
  void HideAllSelected();

 private:
  bool isOpen(int card) const;
};

}  // namespace arena
