/*
 * Sizes and places the children of stacks and grids, and fits an object to its group's needs.
 * Enabled controllers register with the UiSystem, which runs DoLayout. The groups measure a whole
 * block first, align it inside the padded box, then hand each child to Place. PreferredSize
 * repeats the measuring without moving anything, for ContentSizeFitter.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutController::OnEnable() {
  if (World* w = World::current()) w->GetSystem<UiSystem>().AddLayout(this);
  MarkInterfaceChanged();
}

void LayoutController::OnDisable() {
  if (UiSystem* s = UiSystem::Find()) s->RemoveLayout(this);
}

void LayoutController::OnDestroy() {
  if (UiSystem* s = UiSystem::Find()) s->RemoveLayout(this);
}

RectTransform* LayoutController::rectTransform() const { return AsRect(transform()); }

std::vector<RectTransform*> LayoutController::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    // Children switched off themselves or about to be destroyed take no room. The test uses
    // activeSelf, so an inactive ancestor does not empty the list.
    auto* rt = AsRect(t);
    if (rt && rt->gameObject()->activeSelf() && !rt->gameObject()->IsDestroyRequested()) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignOffset(int axis, float avail, float used) const {
  int a = static_cast<int>(childAlignment);
  // Relies on the alignment values running row by row, three to a row: value 5 gives 2 across and
  // 1 down.
  int k = axis == 0 ? a % 3 : a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  // With 300 available and 200 used, the offset is 0, 50 or 100. A block larger than the room gets
  // a negative offset and, when centred, sticks out equally at both ends.
  return (avail - used) * 0.5f * static_cast<float>(k);
}

void LayoutGroup::Place(RectTransform* child, float x, float yFromTop, Vector2 size) {
  child->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  child->SetSizeDelta(size);
  Vector2 pv = child->pivot();
  // The anchored position locates the pivot, and y is negative going down. A 100 by 40 child with
  // a centred pivot, placed at x 10 and 20 from the top, gets (60, -40).
  child->SetAnchoredPosition(Vector2(x + size.x * pv.x, -(yFromTop + size.y * (1 - pv.y))));
}

void HorizontalOrVerticalLayoutGroup::DoLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::vector<RectTransform*> kids = LayoutChildren();
  if (kids.empty()) return;
  Vector2 box = rt->size();
  float availW = box.x - padding.left - padding.right;
  float availH = box.y - padding.top - padding.bottom;
  // Index into a Vector2: 0 is x, 1 is y. The other axis is 1 - along.
  int along = vertical_ ? 1 : 0;
  float availAlong = vertical_ ? availH : availW;
  float availAcross = vertical_ ? availW : availH;
  bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
  bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  int n = static_cast<int>(kids.size());
  // The gaps come off before sharing: 320 wide with three children and spacing 10 gives 100 each.
  float share = (availAlong - spacing * (n - 1)) / n;

  std::vector<Vector2> sizes;
  float total = 0;
  for (RectTransform* k : kids) {
    Vector2 s = k->size();
    // Both flags are needed; with control alone a child keeps its size along the stack. Gaps wider
    // than the room would make the share negative, hence the floor at 0.
    if (controlAlong && expandAlong) s[along] = std::max(0.0f, share);
    // Across the stack control alone is enough, and the child fills the whole padded width or
    // height.
    if (controlAcross) s[1 - along] = availAcross;
    sizes.push_back(s);
    total += s[along];
  }
  total += spacing * (n - 1);
  // Alignment needs the total of all children and gaps, which is why sizes are gathered in a pass
  // of their own before placing.
  float cursor = AlignOffset(along, availAlong, total);
  for (int i = 0; i < n; ++i) {
    Vector2 s = sizes[static_cast<std::size_t>(i)];
    // Across the stack each child is aligned by its own size.
    float across = AlignOffset(1 - along, availAcross, s[1 - along]);
    if (vertical_)
      Place(kids[static_cast<std::size_t>(i)], padding.left + across, padding.top + cursor, s);
    else
      Place(kids[static_cast<std::size_t>(i)], padding.left + cursor, padding.top + across, s);
    cursor += s[along] + spacing;
  }
}

// Adds up the children's current sizes. A vertical list of three 40-high children with spacing 10
// and 5 of padding at top and bottom needs 120 + 20 + 10 = 150.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  std::vector<RectTransform*> kids = LayoutChildren();
  int along = vertical_ ? 1 : 0;
  float sum = 0, widest = 0;
  for (RectTransform* k : kids) {
    Vector2 s = k->size();
    sum += s[along];
    widest = std::max(widest, s[1 - along]);
  }
  // The check keeps the unsigned count from wrapping when there are no children.
  if (!kids.empty()) sum += spacing * static_cast<float>(kids.size() - 1);
  Vector2 out;
  out[along] = sum;
  out[1 - along] = widest;
  return out + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

int GridLayoutGroup::Columns(int count) const {
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3 columns. A
  // count below 1 is taken as 1.
  if (constraint == Constraint::FixedRowCount)
    return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
  RectTransform* rt = rectTransform();
  float availW = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
  // The last column has no gap after it, so one gap is added to the room: 320 wide with cells of
  // 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps float error from losing a
  // column that fits exactly.
  int cols = static_cast<int>(std::floor((availW + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  return std::max(1, cols);
}

void GridLayoutGroup::DoLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::vector<RectTransform*> kids = LayoutChildren();
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  // Never more columns than children, so that the alignment below works on the cells in use and
  // not on empty ones.
  int cols = std::min(Columns(n), n);
  int rows = (n + cols - 1) / cols;
  Vector2 box = rt->size();
  float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
  float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  // The block is aligned as a whole; a last row that is not full still starts at its left edge.
  float x0 = padding.left + AlignOffset(0, box.x - padding.left - padding.right, usedW);
  float y0 = padding.top + AlignOffset(1, box.y - padding.top - padding.bottom, usedH);
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    Place(kids[static_cast<std::size_t>(i)], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y),
          cellSize);
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LayoutChildren().size());
  // No children means no columns or rows, and the result is the padding alone. In a flexible grid
  // the columns come from the current width, so the height depends on it too.
  int cols = n > 0 ? std::min(Columns(n), n) : 0;
  int rows = cols > 0 ? (n + cols - 1) / cols : 0;
  float w = cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0;
  float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  return Vector2(w + padding.left + padding.right, h + padding.top + padding.bottom);
}

// Runs in pass 0, before the group on the same object, so the group then lays out inside the new
// size.
void ContentSizeFitter::DoLayout() {
  RectTransform* rt = rectTransform();
  LayoutGroup* group = gameObject()->GetComponent<LayoutGroup>();
  if (!rt || !group || !group->enabled()) return;
  // Both sizes are taken before either axis is set, so setting the width does not alter the height
  // used here.
  Vector2 want = group->PreferredSize();
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

}  // namespace engine::ui
