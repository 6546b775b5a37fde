#pragma once
// Holds the two choice buttons of choice mode.
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

namespace Brenvik3 {

class ManageCanvasSelect : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> bt1;
  engine::Ref<engine::ui::Button> bt2;
};

}  // namespace Brenvik3
