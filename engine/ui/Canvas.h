#pragma once
// A screen-space canvas: the root of a tree of interface elements drawn over the 3D view.
// Its rectangle is the window measured in reference pixels: the reference resolution is
// scaled by the smaller of width / 1080 and height / 1920, so the whole reference layout
// fits the window (a portrait window fills it; a wider one gets room at the sides).
// Canvases draw in sortingOrder order (higher on top), ties in hierarchy order.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};

  // Window pixels per reference pixel.
  float scaleFactor() const;
  // The canvas rectangle in reference pixels.
  Vector2 size() const;
  // False for a canvas nested under another one: it is then a plain element of its parent.
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine::ui
