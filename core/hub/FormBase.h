#pragma once
// Base of every form: the interface of one scene. The hub slides its interface out while a
// popup is open (position tweens played backwards) and back in when the popup closes.
#include <functional>
#include <vector>

#include "core/root/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenComponent.h"

class FormBase : public engine::Behaviour {
 public:
  FormUI idForm = FormUI::None;
  bool isOpened = false;
  // Position tweens (plain or anchored) of the form's elements: forwards they come on
  // screen, backwards they go off.
  std::vector<engine::Ref<engine::TweenComponent>> twn_Pos;
  std::function<void()> OnClosed;  // run once by the next Close; Show drops it

  virtual void Show();
  virtual void Close();
};
