#pragma once
// One star of the rating popup: its index and its lit look.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Card_Star : public engine::Behaviour {
 public:
  int idCard = 0;
  engine::Ref<engine::GameObject> obj_StarOn;
};
