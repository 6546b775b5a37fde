#pragma once
// Pointer events and the handler interfaces a component implements to receive them.
// An event goes to the components of the object under the pointer, or of its nearest
// ancestor that has a handler of that kind.
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class InputButton { Left, Right, Middle };

struct PointerEventData {
  Vector2 position;        // window pixels, origin bottom-left
  Vector2 delta;           // movement since the last frame
  Vector2 pressPosition;   // where the press began
  GameObject* pointerPress = nullptr;         // got the down (or would get the click)
  GameObject* rawPointerPress = nullptr;      // the object hit by the press
  GameObject* pointerDrag = nullptr;          // the object being dragged
  GameObject* pointerEnter = nullptr;         // the object under the pointer
  GameObject* pointerCurrentRaycast = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  // A drag handler may clear this in OnInitializePotentialDrag to begin dragging at once.
  bool useDragThreshold = true;
  InputButton button = InputButton::Left;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() {
    if (outsideInterface_) --LiveOutsideInterface();
  }
  virtual void OnPointerEnter(PointerEventData& e) = 0;

  // Live enter handlers that a hit on a 3D object could reach: every one but those of
  // interface elements. Without any, a resting pointer over no element needs no world ray.
  static int OutsideInterface() { return LiveOutsideInterface(); }

 protected:
  IPointerEnterHandler() { ++LiveOutsideInterface(); }
  IPointerEnterHandler(const IPointerEnterHandler&) : IPointerEnterHandler() {}
  IPointerEnterHandler& operator=(const IPointerEnterHandler&) { return *this; }
  // An interface element (on a rect transform) is found by the interface's own hit test.
  void SetOnInterfaceElement(bool on) {
    if (on == !outsideInterface_) return;
    outsideInterface_ = !on;
    LiveOutsideInterface() += outsideInterface_ ? 1 : -1;
  }

 private:
  static int& LiveOutsideInterface() {
    static int n = 0;
    return n;
  }
  bool outsideInterface_ = true;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Selection: the selectable under a press becomes selected (input fields take the keyboard).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
