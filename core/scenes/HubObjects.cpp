#include "core/scenes/HubObjects.h"

#include "core/hub/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::ui::Canvas* MakeCanvas(const char* name, int order) {
  engine::GameObject* go = engine::ui::CreateUIObject(name);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = order;
  return canvas;
}

}  // namespace

HubObjects BuildHubObjects() {
  // Every field is set before the first Awake runs.
  engine::BatchScope batch(engine::World::current());

  HubObjects h;
  h.hub = engine::GameObject::Create("SceneManager")->AddComponent<SceneManager>();

  h.formCanvas = MakeCanvas("Canvas", kFormCanvasOrder);
  h.formGroup = h.formCanvas->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  h.popupCanvas = MakeCanvas("PopupCanvas", kPopupCanvasOrder);

  engine::ui::Canvas* blockerCanvas = MakeCanvas("BlockInputCanvas", kBlockerCanvasOrder);
  h.blocker = engine::ui::CreateUIObject("BlockInput", blockerCanvas->transform());
  static_cast<engine::ui::RectTransform*>(h.blocker->transform())->Stretch();
  h.blockerImage = h.blocker->AddComponent<engine::ui::Image>();
  // Invisible, yet it stops every tap.
  h.blockerImage->color = engine::Color(0, 0, 0, 0);
  h.blockerImage->raycastTarget = true;
  // Hidden until the hub blocks: a scene that runs without the root stays usable.
  h.blocker->SetActive(false);

  h.hub->obj_BlockInput = h.blocker;
  h.hub->formCanvas = h.formCanvas;
  h.hub->popupCanvas = h.popupCanvas;

  return h;
}
