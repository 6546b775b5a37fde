/*
 * Ties a canvas to its rectangle and to the UiSystem, and converts between window pixels and
 * reference pixels. Awake claims the rectangle's canvasHere slot, which isRootCanvas searches for
 * further up the tree; OnEnable and OnDisable only add the canvas to the system or remove it.
 * Changes to the slot mark the subtree dirty, since elements below may then belong to another
 * canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A 540 x 1200 window against 1080 x 1920 gives 0.5 and 0.625; the smaller wins, and size()
  // becomes 1080 x 2400.
  float rx = referenceResolution.x > 0 ? w / referenceResolution.x : 1;
  float ry = referenceResolution.y > 0 ? h / referenceResolution.y : 1;
  float s = std::min(rx, ry);
  // A window with no width or height would give 0, and size() divides by this.
  return s > 0 ? s : 1;
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return Vector2(Screen::width() / s, Screen::height() / s);
}

bool Canvas::isRootCanvas() const {
  // A disabled canvas above still counts, as its slot is cleared only on destroy.
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    auto* rt = AsRect(t);
    if (rt && rt->canvasHere) return false;
  }
  return true;
}

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

void Canvas::Awake() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    Log::Error("Canvas on '" + gameObject()->name + "' needs a RectTransform (make it with CreateUIObject)");
    return;
  }
  rt->canvasHere = this;
  // Canvases below may stop being roots of their own.
  rt->MarkSubtreeDirty();
  // The call is made only so that the event system exists once there is a canvas.
  if (World* w = World::current()) w->GetSystem<EventSystem>();
}

void Canvas::OnEnable() {
  if (World* w = World::current()) w->GetSystem<UiSystem>().AddCanvas(this);
  MarkInterfaceChanged();
  if (RectTransform* rt = rectTransform(); rt && isRootCanvas()) rt->ApplyLayout();
}

void Canvas::OnDisable() {
  if (UiSystem* s = UiSystem::Find()) s->RemoveCanvas(this);
  MarkInterfaceChanged();
}

void Canvas::OnDestroy() {
  if (UiSystem* s = UiSystem::Find()) s->RemoveCanvas(this);
  if (RectTransform* rt = rectTransform(); rt && rt->canvasHere == this) {
    rt->canvasHere = nullptr;
    rt->MarkSubtreeDirty();
  }
  MarkInterfaceChanged();
}

}  // namespace engine::ui
