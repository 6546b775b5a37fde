/*
 * Works out where interface elements sit in the window, lazily and with a cache per element.
 * Setters store the new value, drop the cached rectangles of the branch through MarkDirty, then
 * carry the result into localPosition with WriteLocal. Readers such as size() and worldMatrix() go
 * through Refresh, which recomputes a stale element after its parents. Moves made through the
 * plain Transform setters are only flagged at first and reach the anchored position at the next
 * Sync. Shared counters and the moved list let callers see what changed since they last looked.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <memory>

#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// Moves and window resizes raise only the version; MarkInterfaceChanged raises both, so a caller
// can tell a mere move from a wider change.
unsigned interfaceVersion = 1;
unsigned interfaceStructure = 1;

// An element counts as listed while its movedGeneration_ equals generation. This starts at 1
// because elements start at 0, meaning not listed.
struct MovedList {
  std::vector<RectTransform*> items;
  unsigned generation = 1;
  bool complete = true;
};
MovedList& Moves() {
  static MovedList m;
  return m;
}
unsigned screenGeneration = 1;
int seenWidth = -1;
int seenHeight = -1;

bool Near(float x, float y) { return std::fabs(x - y) <= 1e-4f; }

// A new window size makes every worked-out rectangle stale at once.
unsigned ScreenGeneration() {
  int w = Screen::width(), h = Screen::height();
  if (w != seenWidth || h != seenHeight) {
    seenWidth = w;
    seenHeight = h;
    ++screenGeneration;
    ++interfaceVersion;
  }
  return screenGeneration;
}

}  // namespace

unsigned InterfaceVersion() {
  // Called for its side effect: a resize is noticed only when somebody asks, and must raise the
  // version before it is returned.
  ScreenGeneration();
  return interfaceVersion;
}

void MarkInterfaceChanged() {
  ++interfaceVersion;
  ++interfaceStructure;
}

unsigned InterfaceStructure() {
  InterfaceVersion();
  return interfaceStructure;
}

const std::vector<RectTransform*>& RectTransform::Moved(bool& complete) {
  // Callers must check this first: when false, the items may include a destroyed element, so the
  // pointers must not be followed.
  complete = Moves().complete;
  return Moves().items;
}

void RectTransform::ClearMoved() {
  MovedList& m = Moves();
  m.items.clear();
  // Unlists the elements at once without touching them, as some may already be destroyed.
  ++m.generation;
  m.complete = true;
}

RectTransform::~RectTransform() {
  // Still listed: the list would point at freed memory.
  if (movedGeneration_ == Moves().generation) Moves().complete = false;
}

UiMatrix UiMatrix::Inverse() const {
  float det = a * d - b * c;
  // A flattened matrix gives all zeros, which sends every point to the origin instead of dividing
  // by zero.
  if (std::fabs(det) < 1e-12f) return UiMatrix{0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  UiMatrix m{d * id, -b * id, -c * id, a * id, 0, 0};
  // The translation is undone after the scale: for scale 2 and tx 10, a becomes 0.5 and tx -5, so
  // 14 maps back to 2.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

// A quarter turn does not count as aligned, since there a and d vanish instead of b and c.
bool UiMatrix::axisAligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (anchorMin_.x == min.x && anchorMin_.y == min.y && anchorMax_.x == max.x && anchorMax_.y == max.y) return;
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  MarkDirty();
  WriteLocal();
}

void RectTransform::SetPivot(Vector2 v) {
  if (pivot_.x == v.x && pivot_.y == v.y) return;
  Sync();
  // The anchored position stays, so the rectangle shifts: with width 100 and both anchors at one
  // point, going from pivot 0.5 to 0 moves its left edge from -50 to 0 around that position.
  pivot_ = v;
  MarkDirty();
  WriteLocal();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Must come before the assignment, or an outside move still pending would be added to the new
  // value: after a move by 5, setting 20 would end as 25.
  Sync();
  if (anchoredPosition_.x == v.x && anchoredPosition_.y == v.y) return;
  anchoredPosition_ = v;
  MarkDirty();
  WriteLocal();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (sizeDelta_.x == v.x && sizeDelta_.y == v.y) return;
  Sync();
  sizeDelta_ = v;
  MarkDirty();
  WriteLocal();
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // offsetMin() also syncs, so anchoredPosition_ can be read directly below. The upper-right
  // corner stays put: with pivot 0.5, size 100 and position 0, moving the edge from -50 to -30
  // gives size 80 and position 10, and 10 + 40 is still 50.
  Vector2 offset = v - offsetMin();
  Vector2 size = sizeDelta_ - offset;
  Vector2 pos = anchoredPosition_ + Vector2::Scale(offset, Vector2(1, 1) - pivot_);
  SetSizeDelta(size);
  SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 size = sizeDelta_ + offset;
  Vector2 pos = anchoredPosition_ + Vector2::Scale(offset, pivot_);
  SetSizeDelta(size);
  SetAnchoredPosition(pos);
}

void RectTransform::Stretch() {
  SetAnchors(Vector2(0, 0), Vector2(1, 1));
  SetSizeDelta(Vector2(0, 0));
  SetAnchoredPosition(Vector2(0, 0));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 ps = ParentSize();
  Vector2 sd = sizeDelta_;
  // Solves Refresh's size formula for sizeDelta: in a parent 400 wide with anchors 0 and 1, a
  // width of 300 needs -100.
  sd[i] = size - ps[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

Vector2 RectTransform::size() const {
  Refresh();
  return memoSize_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return Rect(-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y);
}

const UiMatrix& RectTransform::worldMatrix() const {
  Refresh();
  return memoMatrix_;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  const UiMatrix& m = worldMatrix();
  Vector2 p[4] = {m.Apply(Vector2(r.xMin(), r.yMin())), m.Apply(Vector2(r.xMin(), r.yMax())),
                  m.Apply(Vector2(r.xMax(), r.yMax())), m.Apply(Vector2(r.xMax(), r.yMin()))};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(p[i].x, p[i].y, 0);
}

Rect RectTransform::GetScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::fmin(x0, c[i].x);
    x1 = std::fmax(x1, c[i].x);
    y0 = std::fmin(y0, c[i].y);
    y1 = std::fmax(y1, c[i].y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = this; t; t = t->parent()) {
    auto* rt = AsRect(t);
    if (!rt) break;
    // Overwritten on the way up, so the outermost canvas wins over nested ones. The walk ends at
    // the first plain transform, and a canvas above that is not found.
    if (rt->canvasHere) found = rt->canvasHere;
  }
  return found;
}

void RectTransform::Sync() const {
  if (!syncPending_) return;
  syncPending_ = false;
  const Vector3& lp = localPosition();
  // Adds the distance from the layout's last write: written 10, now 25, gives 15 more. Updating
  // written_ afterwards keeps the same move from counting twice.
  anchoredPosition_.x += lp.x - written_.x;
  anchoredPosition_.y += lp.y - written_.y;
  written_ = Vector2(lp.x, lp.y);
}

Vector2 RectTransform::ParentSize() const {
  auto* p = AsRect(parent());
  // Without a rect parent the anchors have no effect and the size is sizeDelta alone.
  return p ? p->size() : Vector2(0, 0);
}

Vector2 RectTransform::ParentPivot() const {
  auto* p = AsRect(parent());
  return p ? p->pivot() : Vector2(0.5f, 0.5f);
}

Vector2 RectTransform::LocalFromAnchors() const {
  Vector2 ps = ParentSize();
  Vector2 parentMin = -Vector2::Scale(ParentPivot(), ps);
  // The anchor point is picked between the anchors by the pivot. For a parent 400 wide with pivot
  // 0.5, anchors 0 and 1 and own pivot 0.25, it lies at -200 + 400 * 0.25 = -100.
  Vector2 ref = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parentMin + Vector2::Scale(ps, ref) + anchoredPosition_;
}

void RectTransform::WriteLocal() {
  if (canvasHere && canvasHere->isRootCanvas()) return;  // the canvas places itself
  Sync();
  Vector2 l = LocalFromAnchors();
  Vector3 cur = localPosition();
  if (!Near(cur.x, l.x) || !Near(cur.y, l.y)) {
    // Lets OnTransformChanged ignore this write; otherwise it would be taken for an outside move.
    writing_ = true;
    SetLocalPosition(Vector3(l.x, l.y, cur.z));
    writing_ = false;
    written_ = l;
  } else {
    // Records the actual value, not l, so that the tiny difference is not later added as a move.
    written_ = Vector2(cur.x, cur.y);
  }
}

void RectTransform::ApplyLayout() {
  if (canvasHere && canvasHere->isRootCanvas()) {
    // Keep the real transform in step, so Transform::position() reads window pixels.
    float s = canvasHere->scaleFactor();
    Vector3 centre(Screen::width() * pivot_.x, Screen::height() * pivot_.y, 0);
    if (!parent()) {
      // Written only when off by more than a tolerance, since a write can come back through
      // OnTransformChanged and mark the branch dirty again.
      if ((localPosition() - centre).sqrMagnitude() > 1e-8f) SetLocalPosition(centre);
      if ((localScale() - Vector3(s, s, 1)).sqrMagnitude() > 1e-10f) SetLocalScale(Vector3(s, s, 1));
    } else {
      if ((position() - centre).sqrMagnitude() > 1e-6f) SetPosition(centre);
      Vector3 ps = parent()->lossyScale();
      // Divides out the parent's scale so that the overall scale is s: s = 2 under a parent at 0.5
      // needs 4.
      Vector3 want(ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1);
      if ((localScale() - want).sqrMagnitude() > 1e-10f) SetLocalScale(want);
    }
    return;
  }
  WriteLocal();
}

bool RectTransform::Clean() const { return memoValid_ && memoScreen_ == ScreenGeneration(); }

void RectTransform::MarkDirty() {
  ++interfaceVersion;
  // An element already due to be worked out again has everything that hangs on it due too.
  if (!Clean()) return;
  MovedList& m = Moves();
  if (movedGeneration_ != m.generation) {
    if (m.items.size() < 4096) {
      m.items.push_back(this);
      movedGeneration_ = m.generation;
    } else {
      // A full list only loses its completeness; the element's rectangle is still invalidated
      // below.
      m.complete = false;
    }
  }
  Invalidate();
}

// May stop at a stale child because working out an element first works out its rect parents, so
// nothing that depends on a stale element is clean. A nested root canvas does not depend on its
// parent, which is why MarkSubtreeDirty walks everything.
void RectTransform::Invalidate() {
  memoValid_ = false;
  for (Transform* child : children())
    if (auto* rt = AsRect(child); rt && rt->Clean()) rt->Invalidate();
}

void RectTransform::MarkSubtreeDirty() {
  MarkInterfaceChanged();
  memoValid_ = false;
  for (Transform* child : children())
    if (auto* rt = AsRect(child)) rt->MarkSubtreeDirty();
}

void RectTransform::CheckCanvasScale() {
  if (!canvasHere || !memoValid_ || !canvasHere->isRootCanvas()) return;
  float s = canvasHere->scaleFactor();
  Vector2 size = canvasHere->size();
  // Exact comparison works because Refresh stored these very values.
  if (memoMatrix_.a != s || memoSize_.x != size.x || memoSize_.y != size.y) MarkDirty();
}

void RectTransform::Refresh() const {
  // Comes before the cache test because a pending move changes the anchored position used below.
  Sync();
  unsigned screen = ScreenGeneration();
  if (memoValid_ && memoScreen_ == screen) return;
  if (canvasHere && canvasHere->isRootCanvas()) {
    float s = canvasHere->scaleFactor();
    memoSize_ = canvasHere->size();
    memoMatrix_ = UiMatrix{s, 0, 0, s, Screen::width() * pivot_.x, Screen::height() * pivot_.y};
  } else {
    memoSize_ = Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    Vector2 t = LocalFromAnchors();
    const Quaternion& q = localRotation();
    const Vector3& s = localScale();
    // The matrix columns are the rotated and scaled axes with z dropped, so a turn of 60 degrees
    // about y halves the width on screen.
    Vector3 ex = q * Vector3(s.x, 0, 0);
    Vector3 ey = q * Vector3(0, s.y, 0);
    UiMatrix local{ex.x, ex.y, ey.x, ey.y, t.x, t.y};
    auto* p = AsRect(parent());
    memoMatrix_ = p ? p->worldMatrix() * local : local;
  }
  memoValid_ = true;
  memoScreen_ = screen;
}

void RectTransform::OnTransformChanged() {
  // The layout's own write of localPosition follows from the rectangle as it already is.
  if (writing_) return;
  syncPending_ = true;
  MarkDirty();
}

void RectTransform::OnParentChanged() {
  // The anchored position is kept; localPosition follows the new parent.
  syncPending_ = false;
  // Whatever localPosition holds now becomes the baseline, so the next Sync does not count the
  // change of parent as a move.
  const Vector3& lp = localPosition();
  written_ = Vector2(lp.x, lp.y);
  // Canvases below may stop or start being roots of their own.
  MarkSubtreeDirty();
  WriteLocal();
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
  return GameObject::Create(std::move(name), parent, std::make_unique<RectTransform>());
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  if (!rect) return false;
  const UiMatrix& m = rect->worldMatrix();
  // The same limit as in Inverse, so its all-zero result is never used here; localPoint is left
  // untouched on failure.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  localPoint = m.Inverse().Apply(screenPoint);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, p)) return false;
  Rect r = rect->rect();
  // Edges count as inside, so a point on the border shared by two elements hits both.
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace engine::ui
