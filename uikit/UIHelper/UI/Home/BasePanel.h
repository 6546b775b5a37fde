#pragma once
// The base of a panel that pops in from below with a bounce and drops out again.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace UIHelper::UI::Home {

class BasePanel {
 public:
  engine::Ref<engine::GameObject> Panel;

  explicit BasePanel(engine::Transform* /*root*/) {}
  virtual ~BasePanel() = default;

  virtual std::string GetPrefabName() = 0;
  virtual void SetActive() = 0;
  virtual void SetDeactive() = 0;
  // Grows from nothing and rises 600 units into place over 0.35 s.
  virtual void onVisible();
  // Shrinks to nothing and drops 600 units over 0.35 s; complete when the shrink ends.
  virtual void onInvisible(std::function<void()> complete);
  void ResetPanelAnchored();
};

}  // namespace UIHelper::UI::Home
