#pragma once
// Base of every popup: laid over the current form under the scene's popup canvas. Opening
// one slides the form's interface out, closing it with showUIForm slides it back, unless the
// popup leaves the form alone (isHireUIForm).
#include <functional>

#include "core/root/GameEnums.h"
#include "engine/core/Component.h"

class PopupBase : public engine::Behaviour {
 public:
  PopupUI idPopup = PopupUI::None;
  bool isCloseByEscape = false;  // the back key may close it while it lies on top
  bool isOpened = false;
  bool isHireUIForm = false;
  std::function<void()> OnClosed;  // run once by the next Close

  virtual void Show();
  virtual void Close(bool showUIForm);
};
