#pragma once
// The debug panel: hides or shows every interface canvas, wins at once, or raises the
// difficulty and wins.
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Brenvik3 {

class CheatUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> cvgCanvasMain, cvgCanVasTut, cvgCanvasControl, cvgCanvasCheat;
  std::vector<engine::Ref<engine::ui::CanvasGroup>> OtherCanvas;
  bool isCheat = false;

  void Start() override;
  void Cheat();
  void CheatWin();
  void CheatSS();
};

}  // namespace Brenvik3
