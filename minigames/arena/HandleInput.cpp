/*
 * Turns a touch reported by the input manager into a press on a scene element. Start subscribes
 * and switches the handler on; each touch then casts a ray through the main camera against the
 * element layer, and the first live IElement on the object hit is pressed. OnDestroy takes the
 * subscriptions back by the ids that Start kept.
 */
#include "minigames/arena/HandleInput.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "minigames/arena/IElement.h"

namespace arena {

int HandleInput::ElementLayer() {
  int layer = engine::LayerMask::NameToLayer("Element");
  if (layer >= 0) return layer;
  // Layer names are shared by every game of the process: take one nobody has named.
  for (int i = 12; i < 32; ++i)
    if (engine::LayerMask::LayerToName(i).empty()) {
      engine::Layers::Set(i, "Element");
      return i;
    }
  // With layers 12 to 31 all named, elements fall back to layer 0. The ray's mask is then 1 << 0,
  // and the tag test in HandleTouch is what tells elements from other objects there.
  return 0;
}

void HandleInput::Start() {
  if (!manager) return;
  // InputEvent::Invoke walks a copy of its listeners, so a handler removed in the middle of an
  // event can still be called; the test of self in each lambda covers that.
  engine::Ref<HandleInput> self(this);
  ids_[0] = manager->OnTouch.Add([self](engine::Vector2 p) { if (self) self->HandleTouch(p); });
  ids_[1] = manager->OnStartDrag.Add([self] { if (self) self->HandleStartDrag(); });
  ids_[2] = manager->OnDraging.Add([self](engine::Vector2 p) { if (self) self->HandleDraging(p); });
  ids_[3] = manager->OnFinishDrag.Add([self](engine::Vector2 p) { if (self) self->HandleFinishDrag(p); });
  ids_[4] = manager->OnTap.Add([self](engine::Vector2 p) { if (self) self->HandleTap(p); });
  isActive = true;
}

void HandleInput::OnDestroy() {
  if (!manager) return;
  manager->OnTouch.Remove(ids_[0]);
  manager->OnStartDrag.Remove(ids_[1]);
  manager->OnDraging.Remove(ids_[2]);
  manager->OnFinishDrag.Remove(ids_[3]);
  manager->OnTap.Remove(ids_[4]);
}

void HandleInput::HandleTouch(engine::Vector2 pos) {
  if (!isActive) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(pos), hit, engine::Mathf::Infinity,
                                1 << ElementLayer()))
    return;
  if (!hit.collider || !hit.collider->gameObject()->CompareTag("Element")) return;
  // IElement is no component type, so the search goes through the components by dynamic_cast and
  // skips those already due for destruction.
  for (auto& c : hit.collider->gameObject()->components())
    if (auto* e = dynamic_cast<IElement*>(c.get()); e && !c->IsDestroyRequested()) {
      e->Press();
      return;
    }
}

}  // namespace arena
