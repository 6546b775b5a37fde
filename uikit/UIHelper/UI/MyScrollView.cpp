/*
 * Scrolls a list by moving its content through one smoothing step, Step, whose velocity is shared
 * by dragging, coasting and settling. RefreshView works out the slots and limits that the rest
 * reads. Two flags choose the phase in LateUpdate: isScrolling alone is a drag, isScrolling with
 * isInertia is the coast after release, and isScrolling off is settling on the current cell or
 * back inside the limits. Update separately tells each cell how near the centre it is.
 */
#include "uikit/UIHelper/UI/MyScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "uikit/UIHelper/TextFormat.h"

namespace UIHelper::UI {

using engine::Vector2;

float MyScrollView::P() const { return content ? Along(content->anchoredPosition()) : 0; }
float MyScrollView::Q() const {
  if (!content) return 0;
  engine::Vector3 l = content->localPosition();
  return Horizontal() ? l.x : l.y;
}
float MyScrollView::S() const { return content ? Along(content->sizeDelta()) : 0; }
// The furthest the content may sit from centre before it counts as out of bounds. With content 500
// long in a view of 300, this is 250 when snapping and 100 when scrolling freely.
float MyScrollView::Bound() const { return IsSnap ? S() / 2 : Along(limitContentPosition); }

// Cell i sits at fillOrigin x slot i, so the content centres it at minus that: the same cell
// on either side of the list.
Vector2 MyScrollView::CentreOf(int i) const {
  if (i < 0 || i >= static_cast<int>(listPosition.size())) return Vector2(0, 0);
  return listPosition[i] * static_cast<float>(-fillOrigin);
}

// Set OnFill first. The copies must exist before onAwake, which measures a child, and onStart,
// which counts them. Existing children are kept, so a second call adds cells.
void MyScrollView::Init(int amount) {
  if (!content) {
    engine::Log::Error("MyScrollView: no content to fill");
    return;
  }
  if (!OnFill) engine::Log::Error("MyScrollView: OnFill is not set before Init");
  for (int k = 0; k < amount; ++k) {
    engine::GameObject* copy = engine::Instantiate(prefabItem, content.get());
    if (!copy) continue;
    copy->name = UIHelper::TextFormat::Format("{0} ({1})", prefabItem.name(), k);
    if (OnFill) OnFill(k, copy);
  }
  onAwake();
  onStart();
}

void MyScrollView::onAwake() {
  if (!content) return;
  ViewportRect = dynamic_cast<engine::ui::RectTransform*>(content->parent());
  // Every copy is the template's size: the first one tells it.
  for (engine::Transform* child : content->children()) {
    if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(child)) {
      width = rt->sizeDelta().x;
      height = rt->sizeDelta().y;
      break;
    }
  }
}

// Only here are cells put into their slots; RefreshView just computes them, so whoever changes the
// list later has to move the cells.
void MyScrollView::onStart() {
  RefreshView();
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i]) {
      auto* rt = dynamic_cast<engine::ui::RectTransform*>(cells[i]->transform());
      if (rt) rt->SetAnchoredPosition(listPosition[i] * static_cast<float>(fillOrigin));
    }
}

void MyScrollView::RefreshView() {
  if (!content) return;
  std::vector<engine::Transform*> live;
  // A destroyed child can still be listed under the content for a while, so those marked for
  // destruction are left out.
  for (engine::Transform* child : content->children())
    if (!child->gameObject()->IsDestroyRequested()) live.push_back(child);
  const int n = static_cast<int>(live.size());
  maxItem = n;
  cells.clear();
  listPosition.clear();
  const float gaps = spacing * static_cast<float>(n > 0 ? n - 1 : 0);
  if (!Horizontal()) {
    sizePerItem = height + spacing;
    content->SetSizeDelta(Vector2(width, 2 * padding + height * n + gaps));
  } else {
    sizePerItem = width + spacing;
    content->SetSizeDelta(Vector2(2 * padding + width * n + gaps, height));
  }
  float view = ViewportRect ? Along(ViewportRect->rect().size()) : 0;
  // Half of what does not fit in the view: content 330 in a view of 200 gives 65. It is negative
  // when the content is shorter than the view.
  limitContentPosition = Axis() * ((S() - view) * 0.5f);
  // Slots run from the positive side down, centred on 0. With 110 per item, three cells give 110,
  // 0, -110; the even case steps by half sizes, so four give 165, 55, -55, -165.
  if (n % 2 == 1) {
    for (int i = (n - 1) / 2; i >= -(n - 1) / 2; --i) listPosition.push_back(Axis() * (sizePerItem * i));
  } else {
    for (int i = n - 1; i >= -(n - 1); i -= 2) listPosition.push_back(Axis() * (sizePerItem * 0.5f * i));
  }
  for (int k = 0; k < n; ++k) {
    ScrollCell* cell = live[k]->gameObject()->GetComponent<ScrollCell>();
    // A child without a ScrollCell still takes a null entry, which keeps cells and listPosition in
    // step.
    cells.push_back(cell);
    if (IsSnap && cell) cell->SetAction([this, k] { GoTo(k); });
  }
  // The current cell stays inside the list when cells go (an empty list keeps 0).
  int clamped = n == 0 ? 0 : std::clamp(curIndex, 0, n - 1);
  if (clamped != curIndex) {
    curIndex = clamped;
    if (n > 0 && OnStageChange) OnStageChange(curIndex);
  }
}

// Ends any scrolling so that LateUpdate settles; only snap mode then moves the content to cell k.
// The index is not range-checked here.
void MyScrollView::GoTo(int k) {
  isScrolling = false;
  if (k != curIndex) {
    curIndex = k;
    if (OnStageChange) OnStageChange(k);
  }
}

float MyScrollView::NormalizedPosition() const {
  if (IsSnap) return 0;
  float L = Along(limitContentPosition);
  if (L == 0) return 0;
  // 0 is the end where cell 0 lies, 1 the other. With L = 100 and fillOrigin -1, a position of 50
  // gives 50 / 200 = 0.25, and SetNormalizedPosition(0.25) leads back to 50.
  return std::fabs(-fillOrigin * L - P()) / (2 * L);
}

void MyScrollView::SetNormalizedPosition(float v) {
  if (IsSnap || !content) return;
  float L = Along(limitContentPosition);
  float p = -fillOrigin * (L - 2 * engine::Mathf::Clamp01(v) * L);
  Vector2 a = content->anchoredPosition();
  if (Horizontal()) a.x = p;
  else a.y = p;
  content->SetAnchoredPosition(a);
}

float MyScrollView::SmoothTime() const {
  float B = Bound(), p = std::fabs(P());
  // Past the bound, each cell size of overshoot adds a second of smoothing, so the content follows
  // more heavily: 55 over with 110 per item adds 0.5.
  if (p > B && sizePerItem != 0) return smoothTime + (p - B) / sizePerItem;
  return smoothTime;
}

bool MyScrollView::InBound() const { return std::fabs(P()) <= Bound(); }
// True while the content still moves faster than 1 unit a second, which is what keeps the coast
// going.
bool MyScrollView::IsSlowing() const { return std::fabs(Along(velocity)) > 1; }

int MyScrollView::GetIndex() const {
  if (maxItem <= 0) return 0;
  // Read on the side of cell 0, so either fillOrigin picks the cell it centres.
  float q = -fillOrigin * Q();
  float half = S() / 2;
  if (q > half) return 0;
  if (q < -half) return maxItem - 1;
  for (int i = 0; i < static_cast<int>(listPosition.size()); ++i)
    if (std::fabs(Along(listPosition[i]) - q) < sizePerItem / 2) return i;
  return 0;
}

void MyScrollView::LefpToStage(int index) { GoTo(index); }

void MyScrollView::UpdateCellState() {
  if (OnStageChange) OnStageChange(curIndex);
}

// Changes only the index and reports it; in snap mode LateUpdate brings the cell to the centre. At
// the end of the list nothing is reported.
void MyScrollView::PreviousStage() {
  if (curIndex > 0) {
    --curIndex;
    if (OnStageChange) OnStageChange(curIndex);
  } else {
    curIndex = 0;
  }
}

void MyScrollView::NextStage() {
  if (curIndex < maxItem - 1) {
    ++curIndex;
    if (OnStageChange) OnStageChange(curIndex);
  } else {
    curIndex = maxItem > 0 ? maxItem - 1 : 0;
  }
}

void MyScrollView::Step(Vector2 target, float time) {
  Vector2 now = content->anchoredPosition();
  content->SetAnchoredPosition(Vector2::SmoothDamp(now, target, velocity, time));
}

void MyScrollView::Update() {
  if (!content || sizePerItem == 0) return;
  float q = Q();
  for (std::size_t j = 0; j < cells.size() && j < listPosition.size(); ++j)
    if (cells[j]) cells[j]->UpdateState(1 - std::fabs(q + fillOrigin * Along(listPosition[j])) / (2 * sizePerItem));
}

void MyScrollView::LateUpdate() {
  if (!content) return;
  Vector2 pos = content->anchoredPosition();
  if (!isScrolling) {
    if (IsSnap) {
      if (maxItem <= 0) return;
      Vector2 target = CentreOf(curIndex);
      if (Vector2::Distance(pos, target) > 0.1f) Step(target, elasticity / sensitivity);
      return;
    }
    float L = Along(limitContentPosition), p = P();
    if (std::fabs(p) <= L) return;
    Vector2 target;
    // Content shorter than the view rests with cell 0's end at the view's edge: 230 in a view of
    // 300 has a limit of -35, and with fillOrigin -1 settles at -35, spanning -150 to 80.
    if (L <= 0) target = limitContentPosition * static_cast<float>(-fillOrigin);
    else target = p >= 0 ? limitContentPosition : limitContentPosition * -1.0f;
    if (Vector2::Distance(pos, target) > 0.1f) Step(target, elasticity / sensitivity);
    return;
  }
  if (!isInertia) return;  // a drag under way
  if (IsSlowing()) {
    float t = SmoothTime();
    Step(pos + direction, t);
    // The push shrinks every frame, to 0.95 of itself with the default rate and no smoothing time,
    // and faster past the bound, where t grows.
    direction = direction * (1 - (decelerationRate + t));
    return;
  }
  if (IsSnap) {
    // The coast is over: the cell nearest to where it ended becomes current, and the next frame
    // starts settling on it.
    int k = GetIndex();
    isScrolling = false;
    if (k != curIndex) {
      curIndex = k;
      if (OnStageChange) OnStageChange(k);
    }
  } else {
    isScrolling = false;
  }
  isInertia = false;
}

float MyScrollView::PointerMove(const engine::ui::PointerEventData& e) const {
  // Pointer movement is in window pixels; the list moves in its own units.
  float scale = 1;
  if (content && content->parent()) {
    engine::Vector3 s = content->parent()->lossyScale();
    scale = Horizontal() ? s.x : s.y;
  }
  if (scale == 0) scale = 1;
  // The content moves in its parent's space, so at a parent scale of 2 a drag of 30 pixels is 15
  // units.
  return Along(e.delta) / scale;
}

void MyScrollView::OnInitializePotentialDrag(engine::ui::PointerEventData&) {
  isInertia = false;
  lastMove_ = 0;
  direction = Vector2(0, 0);
}

void MyScrollView::OnBeginDrag(engine::ui::PointerEventData&) { isScrolling = true; }

void MyScrollView::OnDrag(engine::ui::PointerEventData& e) {
  if (!content) return;
  lastMove_ = PointerMove(e);
  Vector2 target = content->anchoredPosition() + Axis() * (sensitivity * lastMove_);
  // Going through Step also leaves the drag's speed in velocity, which decides on release whether
  // the list coasts.
  Step(target, SmoothTime());
}

void MyScrollView::OnEndDrag(engine::ui::PointerEventData&) {
  if (InBound()) {
    // The last movement of the pointer carries on as inertia.
    direction = Axis() * (sensitivity * lastMove_);
  } else {
    direction = Vector2(0, 0);
    // With no speed left, the next LateUpdate ends the coast at once and settling pulls the
    // content back.
    velocity = Vector2(0, 0);
  }
  isInertia = true;
}

}  // namespace UIHelper::UI
