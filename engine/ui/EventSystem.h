#pragma once
// Turns the pointer into interface events, at the start of every frame (after input is read,
// before any Update). It hit-tests the interface first (top-most raycast target: canvas sort
// order, then hierarchy order, later siblings on top); when no interface element is under
// the pointer it asks the world raycaster (3D colliders through the main camera), if one
// is set and the hit can matter: a press, a drag, an entered object, or an enter handler
// outside the interface (a resting pointer beside the interface costs no world ray).
// Order within a frame: exit/enter, then down (with initialize-potential-drag), then
// begin-drag/drag once the pointer has moved dragThreshold pixels from the press, then up,
// click (only on the object that got the down, when released over it and no drag took the
// press), end-drag. A press and release in one frame make a click.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SafeCall.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

class EventSystem : public System {
 public:
  void OnFrameStart() override;
  int order() const override { return -100; }

  float dragThreshold = 10;  // window pixels

  // The current world's (created with the first canvas), or null.
  static EventSystem* current();

  // Set by the physics side: the object hit by a ray through this window point, or null.
  using WorldRaycaster = std::function<GameObject*(Vector2 screenPoint)>;
  static void SetWorldRaycaster(WorldRaycaster raycaster);

  // Whether an interface element takes the pointer where it is now.
  static bool IsPointerOverUI();
  // The interface element under a window point, or null.
  GameObject* RaycastUI(Vector2 screenPoint) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  // Every button press, as the button's path from its root ("Canvas/Form/Btn_Play"), in
  // order; the headless driver reads these.
  std::vector<std::string> clickedButtons;
  std::vector<std::function<void(const std::string&)>> onButtonClicked;
  void RecordButtonClick(const GameObject* button);
  static std::string PathOf(const GameObject* go);

 private:
  // The interface element under p, else (when `world`) the world raycaster's object.
  GameObject* Pick(Vector2 p, bool world) const;
  void Press(GameObject* hit);
  void Drag();
  void Release(GameObject* hit);
  void Hover(GameObject* hit);
  PointerEventData& Data();

  PointerEventData data_;
  mutable std::vector<Graphic*> hitScratch_;  // kept between frames
  Ref<GameObject> press_, rawPress_, drag_, enter_, selected_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
};

// The object itself or its nearest ancestor with an enabled component implementing H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->components())
      if (c->enabled() && !c->IsDestroyRequested() && dynamic_cast<H*>(c.get())) return go;
  }
  return nullptr;
}

// Calls f on every enabled H of this object (not its ancestors). Exceptions are logged.
template <class H, class F>
bool Execute(GameObject* go, F&& f) {
  if (!go || !go->activeInHierarchy()) return false;
  std::vector<std::pair<H*, Component*>> targets;
  for (auto& c : go->components())
    if (c->enabled() && !c->IsDestroyRequested())
      if (H* h = dynamic_cast<H*>(c.get())) targets.emplace_back(h, c.get());
  for (auto& [h, c] : targets) CallSafely(c, "a pointer handler", [&] { f(h); });
  return !targets.empty();
}

// Execute on the nearest handler at or above go; returns the object that handled it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, f);
  return target;
}

}  // namespace engine::ui
