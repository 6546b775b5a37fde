#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool hasClip = false;
  UiRect clip;  // top-left origin
};

UiRect Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return UiRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth-first in drawing order: parent before children, earlier siblings first.
template <class F>
void Walk(RectTransform* rt, WalkState st, float screenH, F& visit) {
  GameObject* go = rt->gameObject();
  if (!go->activeSelf() || rt->IsDestroyRequested()) return;
  rt->ApplyLayout();
  if (CanvasGroup* g = rt->groupHere; g && g->enabled()) {
    st.alpha *= g->alpha;
    st.blocks = st.blocks && g->blocksRaycasts;
  }
  Mask* mask = rt->maskHere && rt->maskHere->enabled() ? rt->maskHere : nullptr;
  if (Graphic* g = rt->graphicHere; g && g->enabled() && !g->IsDestroyRequested())
    visit(g, rt, st, mask == nullptr || mask->showMaskGraphic);
  if (mask) {
    Rect r = rt->GetScreenRect();
    UiRect c{r.xMin(), screenH - r.yMax(), r.width, r.height};
    st.clip = st.hasClip ? Intersect(st.clip, c) : c;
    st.hasClip = true;
  }
  for (Transform* child : rt->children())
    if (auto* crt = AsRect(child)) Walk(crt, st, screenH, visit);
}

void HierarchyKey(const Canvas* c, std::vector<int>& key) {
  key.clear();
  const Transform* t = c->transform();
  for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
  World* w = World::current();
  key.push_back(w ? w->RootIndexOf(t->gameObject()) : 0);
  std::reverse(key.begin(), key.end());
}

// Whether a graphic reached by the walk takes a tap at p (bottom-left origin; `top` is the
// same point from the top left).
bool TakesTap(Graphic* g, RectTransform* rt, const WalkState& st, Vector2 p, UiPoint top) {
  if (!g->raycastTarget || !st.blocks) return false;
  if (st.hasClip && (top.x < st.clip.x || top.x > st.clip.xMax() || top.y < st.clip.y || top.y > st.clip.yMax()))
    return false;
  return RectTransformUtility::RectangleContainsScreenPoint(rt, p);
}

}  // namespace

UiSystem* UiSystem::Find() {
  World* w = World::current();
  return w ? w->FindSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

void UiSystem::AddLayout(LayoutController* l) {
  if (std::find(layouts_.begin(), layouts_.end(), l) == layouts_.end()) layouts_.push_back(l);
}

void UiSystem::RemoveLayout(LayoutController* l) { layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), l), layouts_.end()); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  SortCanvases(out);
  return out;
}

void UiSystem::SortCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && !c->IsDestroyRequested() && c->rectTransform() && c->isRootCanvas())
      out.push_back(c);
  if (out.size() < 2) return;
  // Twice a frame: the keys and the order reuse their buffers.
  const std::size_t n = out.size();
  if (sortKeys_.size() < n) sortKeys_.resize(n);
  sortOrder_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    HierarchyKey(out[i], sortKeys_[i]);
    sortOrder_[i] = i;
  }
  auto before = [&](std::size_t a, std::size_t b) {
    if (out[a]->sortingOrder != out[b]->sortingOrder) return out[a]->sortingOrder < out[b]->sortingOrder;
    return sortKeys_[a] < sortKeys_[b];
  };
  // A handful of canvases: an insertion sort, stable and without a buffer.
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = i; j > 0 && before(sortOrder_[j], sortOrder_[j - 1]); --j)
      std::swap(sortOrder_[j], sortOrder_[j - 1]);
  sortScratch_.assign(out.begin(), out.end());
  for (std::size_t i = 0; i < n; ++i) out[i] = sortScratch_[sortOrder_[i]];
}

void UiSystem::RunLayout() {
  for (Canvas* c : canvases_)
    if (RectTransform* rt = c->rectTransform()) rt->CheckCanvasScale();
  struct Entry {
    LayoutController* l;
    int depth;
  };
  std::vector<Entry> todo;
  for (LayoutController* l : layouts_) {
    if (!l->isActiveAndEnabled() || l->IsDestroyRequested()) continue;
    int depth = 0;
    for (Transform* t = l->transform(); t->parent(); t = t->parent()) ++depth;
    todo.push_back(Entry{l, depth});
  }
  // Children size themselves before their parents place them; on one object the size
  // fitter runs before the group.
  std::stable_sort(todo.begin(), todo.end(), [](const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.l->layoutPass() < b.l->layoutPass();
  });
  for (Entry& e : todo) e.l->DoLayout();
}

const UiDrawList& UiSystem::Build() {
  list_.Clear();
  list_.screenWidth = Screen::width();
  list_.screenHeight = Screen::height();
  RunLayout();
  float h = static_cast<float>(list_.screenHeight);
  // The walk also hit-tests the pointer where it is: the next frame's hit test, at a resting
  // pointer with nothing changed since, is then answered without a walk of its own.
  const Vector2 p = Input::mousePosition();
  const UiPoint top{p.x, h - p.y};
  std::vector<Graphic*>& hits = buildHits_;
  hits.clear();
  SortCanvases(drawCanvases_);
  // A standing answer (a still interface) needs no new one.
  const bool hitTest = !(hitValid_ && p.x == hitPoint_.x && p.y == hitPoint_.y &&
                         InterfaceVersion() == hitVersion_ && drawCanvases_ == hitCanvases_);
  auto visit = [&](Graphic* g, RectTransform* rt, const WalkState& st, bool draw) {
    if (hitTest && TakesTap(g, rt, st, p, top)) hits.push_back(g);
    if (!draw) return;
    DrawState ds;
    ds.matrix = rt->worldMatrix();
    ds.alpha = st.alpha;
    ds.hasClip = st.hasClip;
    ds.clip = st.clip;
    ds.screenHeight = h;
    g->Draw(list_, ds);
  };
  for (Canvas* c : drawCanvases_) Walk(c->rectTransform(), WalkState{}, h, visit);
  if (!hitTest) return list_;
  std::reverse(hits.begin(), hits.end());
  hitValid_ = true;
  hitPoint_ = p;
  hitVersion_ = InterfaceVersion();
  hitCanvases_.assign(drawCanvases_.begin(), drawCanvases_.end());
  hits_.swap(hits);
  return list_;
}

void UiSystem::Raycast(Vector2 p, std::vector<Graphic*>& out) {
  out.clear();
  std::vector<Canvas*>& canvases = rayCanvases_;
  SortCanvases(canvases);
  if (hitValid_ && p.x == hitPoint_.x && p.y == hitPoint_.y && InterfaceVersion() == hitVersion_ &&
      canvases == hitCanvases_) {
    // A destruction asked for this frame has not happened yet, but already hides the element.
    bool stale = false;
    for (Graphic* g : hits_) stale = stale || g->IsDestroyRequested() || g->gameObject()->IsDestroyRequested();
    if (!stale) {
      out = hits_;
      return;
    }
  }
  float h = static_cast<float>(Screen::height());
  UiPoint top{p.x, h - p.y};
  auto visit = [&](Graphic* g, RectTransform* rt, const WalkState& st, bool) {
    if (TakesTap(g, rt, st, p, top)) out.push_back(g);
  };
  for (Canvas* c : canvases) Walk(c->rectTransform(), WalkState{}, h, visit);
  std::reverse(out.begin(), out.end());
  hitValid_ = true;
  hitPoint_ = p;
  hitVersion_ = InterfaceVersion();
  hitCanvases_.swap(canvases);
  hits_ = out;
}

void UiSystem::OnAfterLateUpdate() { Build(); }

const UiDrawList& CurrentDrawList() {
  static const UiDrawList empty;
  UiSystem* s = UiSystem::Find();
  return s ? s->drawList() : empty;
}

const UiDrawList& BuildDrawList() {
  static const UiDrawList empty;
  World* w = World::current();
  return w ? w->GetSystem<UiSystem>().Build() : empty;
}

}  // namespace engine::ui
