#pragma once
// Beside a scroll list: removes one cell with a fade and slides the others into their places.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "uikit/UIHelper/UI/MyScrollView.h"

namespace UIHelper::UI {

class MyScrollViewEffect : public engine::Behaviour {
 public:
  engine::Ref<MyScrollView> myScroll;

  void Awake() override;
  // Fades cell indexItem out, removes it and slides the rest; done (may be empty) at the end.
  void RemoveIndex(int indexItem, std::function<void()> done);

 private:
  engine::Routine Remove(engine::Ref<engine::GameObject> cell, std::function<void()> done);
};

}  // namespace UIHelper::UI
