#pragma once
// The base of a scroll list's cells: each frame the list tells a cell how close it is to the
// centre (1 in the centre, 0.5 one slot away, 0 two away, below 0 further), and the cell
// restyles itself through the method its SetAnimation bound.
#include <functional>

#include "engine/core/Component.h"

namespace UIHelper::UI {

class ScrollCell : public engine::Behaviour {
 public:
  std::function<void(float)> updateCellMethods;

  void Awake() override { SetAnimation(); }
  virtual void SetAnimation() = 0;

  void UpdateState(float normalizeTime) {
    if (updateCellMethods) updateCellMethods(normalizeTime);
  }
  // Binds the cell's tap: a later call replaces the earlier action, other listeners stay.
  void SetAction(std::function<void()> action);
};

}  // namespace UIHelper::UI
