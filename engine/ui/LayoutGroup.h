#pragma once
// Layout helpers for the popups' lists: stack children vertically or horizontally, or in a
// grid, with padding and spacing; and a size fitter that grows a list's content to fit.
// They run in the interface's layout pass after LateUpdate, deepest objects first.
// A group sets its children's anchors to the top left and places them from there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutController : public Component {
 public:
  virtual void DoLayout() = 0;
  // Within one object: 0 runs before 1.
  virtual int layoutPass() const { return 1; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  RectTransform* rectTransform() const;
  std::vector<RectTransform*> LayoutChildren() const;
};

class LayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // The size the children need, padding included.
  virtual Vector2 PreferredSize() const = 0;

 protected:
  // Where a block of `used` size starts inside `avail`, by the alignment along one axis.
  float AlignOffset(int axis, float avail, float used) const;
  static void Place(RectTransform* child, float x, float yFromTop, Vector2 size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;   // the group sets the children's widths
  bool childControlHeight = false;  // ... and heights
  // With the size controlled along the stacking axis: share the room equally.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void DoLayout() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void DoLayout() override;
  Vector2 PreferredSize() const override;

 private:
  int Columns(int count) const;
};

// Sets the object's size to what its layout group needs, on the chosen axes.
class ContentSizeFitter : public LayoutController {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void DoLayout() override;
  int layoutPass() const override { return 0; }
};

}  // namespace engine::ui
