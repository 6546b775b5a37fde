#pragma once
// The transform of interface elements: a rectangle placed by anchors (fractions of the
// parent's rectangle), a pivot, an anchored position and a size delta.
//
// Conventions: interface units are reference pixels of the canvas (1080 x 1920 scaled to the
// window); an element's local space has its origin at its pivot, y up. World space of the
// interface is window pixels with the origin at the bottom left, like Input::mousePosition,
// so Transform::position() of an element is where it is on the screen.
//
// anchoredPosition is the truth; the layout writes localPosition from it. Code that moves
// an element through the plain Transform setters (position tweens, SetPosition) moves the
// anchored position by the same amount. Reparenting keeps the anchored position.
#include <string>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSetting.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;

// 2D affine map: local point (x, y) -> (a x + c y + tx, b x + d y + ty).
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return Vector2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
  UiMatrix operator*(const UiMatrix& o) const {
    return UiMatrix{a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                    a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  UiMatrix Inverse() const;
  bool axisAligned() const;
};

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;
  ~RectTransform() override;
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { Sync(); return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper-right.
  Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
  Vector2 offsetMax() const { return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Anchors and pivot (0.5, 0.5)-based helpers used all over the scene builders.
  void Stretch();  // fills the parent: anchors 0..1, offsets 0
  // Sets the size along one axis, keeping the anchors (sizeDelta changes).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space (origin at the pivot), in reference pixels.
  Rect rect() const;
  Vector2 size() const;

  // Corners in window pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // Bounding rectangle of the corners, in window pixels with the origin at the bottom left.
  Rect GetScreenRect() const;
  const UiMatrix& worldMatrix() const;

  // The canvas this element is drawn by (the nearest root canvas above it), or null.
  Canvas* canvas() const;

  // Writes localPosition from the anchored position when the parent's rectangle moved it.
  void ApplyLayout();
  // This element and everything under it are worked out again when next asked for. Elements
  // whose place was already due to be worked out again are not walked twice, so a run of
  // changes costs no more than the elements it touches.
  void MarkDirty();
  // The same for every element below, also those that did not hang on this one (a canvas
  // under it that was a root of its own).
  void MarkSubtreeDirty();
  // A root canvas whose scale no longer matches its reference resolution marks itself.
  void CheckCanvasScale();

  // Components that the interface looks up every frame keep themselves here.
  Canvas* canvasHere = nullptr;
  CanvasGroup* groupHere = nullptr;
  Graphic* graphicHere = nullptr;
  Mask* maskHere = nullptr;

  // Where the interface's last walk met this element: the walk's stamp, the place among its
  // siblings, the range of graphic records of its branch and the state above it. Kept by
  // UiSystem, so that a moved branch can be walked again alone.
  struct Walked {
    unsigned stamp = 0;
    int sibling = -1;
    int firstDrawn = 0, endDrawn = 0;
    float alpha = 1;
    bool blocks = true, hasClip = false;
    UiRect clip;
  };
  Walked walked;

  // The elements moved or resized since the list was last cleared: the top of each branch
  // that had been worked out and is now due again. `complete` is false when the list cannot
  // be trusted (too long, or a listed element has gone away).
  static const std::vector<RectTransform*>& Moved(bool& complete);
  static void ClearMoved();

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;

 private:
  void Sync() const;
  Vector2 ParentSize() const;
  Vector2 ParentPivot() const;
  Vector2 LocalFromAnchors() const;
  void WriteLocal();
  void Refresh() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};

  // What the layout last wrote to localPosition, to tell outside moves from our own.
  mutable Vector2 written_{0, 0};
  mutable bool syncPending_ = false;
  bool writing_ = false;

  bool Clean() const;
  void Invalidate();
  unsigned movedGeneration_ = 0;  // the list generation this element was listed in

  // The rectangle and matrix, worked out when asked for after a change; valid while
  // memoValid_ holds and the window keeps the size they were worked out for.
  mutable bool memoValid_ = false;
  mutable unsigned memoScreen_ = 0;
  mutable UiMatrix memoMatrix_;
  mutable Vector2 memoSize_;
};

// The transform as a RectTransform, or null. A type compare, cheaper than dynamic_cast on
// the per-frame paths (nothing derives from RectTransform).
inline RectTransform* AsRect(Transform* t) {
  return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRect(const Transform* t) {
  return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}

// A new interface object (with a RectTransform) under `parent` (none: a root).
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

class RectTransformUtility {
 public:
  // Whether a window point (origin bottom-left) lies inside the element's rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  // The window point in the element's local space (origin at its pivot). False when the
  // element cannot be inverted (a zero scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 Vector2& localPoint);
};

}  // namespace engine::ui
