#pragma once
// The choice of one of the four gift boxes by a tap on it.
#include <vector>

#include "engine/core/Component.h"

namespace candy {

class ChooseBox : public engine::Behaviour {
 public:
  static inline bool box1Check = false;
  static inline bool box2Check = false;
  static inline bool box3Check = false;
  static inline bool box4Check = false;
  static inline bool boxChecked = false;
  engine::Ref<engine::GameObject> lastHit;
  engine::Ref<engine::GameObject> chooseBox;
  // The boxes at 0, 2, 4 and 6; the others go with the boxes not chosen.
  std::vector<engine::Ref<engine::GameObject>> box;

  // The chosen box, 1 to 4, or 0 while none is.
  static int Chosen();

  void Start() override;
  void Update() override;
};

}  // namespace candy
