#pragma once
// Base of the controls: interactable switch, and a colour tint of the target graphic by
// state (normal, highlighted under the pointer, pressed, disabled). A control is
// interactable only while it says so and every canvas group above it does.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {


struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  // Counted among the enter handlers the world's ray may reach only while enabled off the
  // interface: a control hidden in an inactive popup makes no frame cast it.
  Selectable() { SetOnInterfaceElement(true); }

  // The graphic tinted by state; the object's own image or text when left empty.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  bool tintByState = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}

  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }

 protected:
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine::ui
