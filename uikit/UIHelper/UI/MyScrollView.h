#pragma once
// A one-axis list of equal cells with its own drag handling: free scrolling with inertia and an
// elastic return at the ends, or snapping to one cell at a time. Filled by Init from a cell
// template; the cells are laid out symmetrically about the content's centre. Put it on the
// viewport (the content's parent), so drags on the cells reach it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UIHelper/UI/ScrollCell.h"

namespace UIHelper::UI {

class MyScrollView : public engine::Behaviour,
                     public engine::ui::IInitializePotentialDragHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
 public:
  int Tab = 0;  // 0: horizontal, otherwise vertical
  engine::Prefab prefabItem;
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::ui::RectTransform> ViewportRect;
  float spacing = 0;
  float padding = 0;
  float sensitivity = 1;
  float decelerationRate = 0.05f;
  float elasticity = 0.1f;
  int fillOrigin = -1;  // -1 or 1: the side cell 0 lies on
  bool IsSnap = false;
  float width = 0, height = 0;
  std::vector<engine::Vector2> listPosition;
  std::vector<engine::Ref<ScrollCell>> cells;
  bool isScrolling = false;
  bool isInertia = false;
  engine::Vector2 velocity;
  engine::Vector2 direction;
  engine::Vector2 limitContentPosition;
  float smoothTime = 0;
  int curIndex = 0;
  float sizePerItem = 0;
  int maxItem = 0;
  std::function<void(int)> OnStageChange;
  std::function<void(int, engine::GameObject*)> OnFill;

  void Init(int amount);
  void onAwake();
  void onStart();
  void RefreshView();

  bool Horizontal() const { return Tab == 0; }
  float NormalizedPosition() const;
  void SetNormalizedPosition(float value);
  float SmoothTime() const;
  bool InBound() const;
  bool IsSlowing() const;
  int GetIndex() const;
  void LefpToStage(int index);
  void UpdateCellState();
  void PreviousStage();
  void NextStage();

  void Update() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

 private:
  engine::Vector2 Axis() const { return Horizontal() ? engine::Vector2(1, 0) : engine::Vector2(0, 1); }
  float Along(engine::Vector2 v) const { return Horizontal() ? v.x : v.y; }
  float P() const;  // the content's anchored position along the axis
  float Q() const;  // the content's local position along the axis
  float S() const;  // the content's size along the axis
  float Bound() const;
  // The content position that centres cell i.
  engine::Vector2 CentreOf(int i) const;
  // The pointer's movement in the list's own units.
  float PointerMove(const engine::ui::PointerEventData& e) const;
  void Step(engine::Vector2 target, float time);
  void GoTo(int index);
  float lastMove_ = 0;
};

}  // namespace UIHelper::UI
