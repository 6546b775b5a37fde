#pragma once
// A weapon lying in the three-dimensional picker: pressing it chooses it.
#include "engine/core/Component.h"
#include "minigames/arena/IElement.h"

namespace arena {

class Move_SelectWeapon;

class Element : public engine::Behaviour, public IElement {
 public:
  engine::Ref<engine::Transform> mTrans;
  bool isInteractive = true;
  int _idWeapon = 0;
  int _slot = 0;
  engine::Ref<Move_SelectWeapon> _manager;

  void Awake() override { mTrans = transform(); }
  void Press() override { Action(); }
  virtual void Action();
  virtual void Init(int slot, int idWeapon, Move_SelectWeapon* manager);
  virtual bool CheckInteractive() { return isInteractive; }
};

// A three-dimensional button that leads straight to the tap-to-start step.
class Move_BtnGo : public Element {
 public:
  void Action() override;
};

}  // namespace arena
