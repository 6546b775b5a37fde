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

// What a walk may note down as it goes: the groups it met, where it entered and left each element.
struct NoBook {
  void group(CanvasGroup*) const {}
  void enter(RectTransform*, const WalkState&, int) const {}
  void leave(RectTransform*) const {}
};

// Depth-first in drawing order: parent before children, earlier siblings first.
template <class F, class B = const NoBook>
void Walk(RectTransform* rt, WalkState st, float screenH, F& visit, B& book = B{}, int sibling = -1) {
  GameObject* go = rt->gameObject();
  if (!go->activeSelf() || rt->IsDestroyRequested()) return;
  book.enter(rt, st, sibling);
  rt->ApplyLayout();
  if (CanvasGroup* g = rt->groupHere; g && g->enabled()) {
    book.group(g);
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
  int i = 0;
  for (Transform* child : rt->children()) {
    if (auto* crt = AsRect(child)) Walk(crt, st, screenH, visit, book, i);
    ++i;
  }
  book.leave(rt);
}

unsigned walkStamps = 0;  // one count for every interface: a stamp names one walk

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

// Asked for many times a frame: the last world's answer is kept (a system lives as long as
// its world, and says so when it goes).
World* foundWorld = nullptr;
UiSystem* foundSystem = nullptr;

}  // namespace

UiSystem::~UiSystem() {
  if (foundSystem == this) foundWorld = nullptr, foundSystem = nullptr;
}

UiSystem* UiSystem::Find() {
  World* w = World::current();
  if (!w) return nullptr;
  if (w == foundWorld) return foundSystem;
  UiSystem* s = w->FindSystem<UiSystem>();
  if (s) foundWorld = w, foundSystem = s;
  return s;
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
  const int sw = Screen::width(), sh = Screen::height();
  RunLayout();
  SortCanvases(drawCanvases_);
  // Root canvases place themselves first, as the walk would.
  for (Canvas* c : drawCanvases_) c->rectTransform()->ApplyLayout();
  // The build also hit-tests the pointer where it is: the next frame's hit test, at a resting
  // pointer with nothing changed since, is then answered at once. A standing answer (a still
  // interface) needs no new one.
  const Vector2 p = Input::mousePosition();
  const bool hitTest = !(hitValid_ && p.x == hitPoint_.x && p.y == hitPoint_.y &&
                         InterfaceVersion() == hitVersion_ && drawCanvases_ == hitCanvases_);
  std::vector<Graphic*>& hits = buildHits_;
  hits.clear();
  if (sw == list_.screenWidth && sh == list_.screenHeight && Kept()) {
    if (hitTest) HitTestRecords(p, hits);
  } else {
    list_.Clear();
    list_.screenWidth = sw;
    list_.screenHeight = sh;
    Walked(hitTest, p, hits);
  }
  if (!hitTest) return list_;
  hitValid_ = true;
  hitPoint_ = p;
  hitVersion_ = InterfaceVersion();
  hitCanvases_.assign(drawCanvases_.begin(), drawCanvases_.end());
  hits_.swap(hits);
  return list_;
}

void UiSystem::Walked(bool hitTest, Vector2 p, std::vector<Graphic*>& hits) {
  drawn_.clear();
  faded_.clear();
  RectTransform::ClearMoved();
  stamp_ = ++walkStamps;
  const unsigned before = InterfaceVersion(), structure = InterfaceStructure();
  const float h = static_cast<float>(list_.screenHeight);
  const UiPoint top{p.x, h - p.y};
  auto visit = [&](Graphic* g, RectTransform* rt, const WalkState& st, bool draw) {
    if (hitTest && TakesTap(g, rt, st, p, top)) hits.push_back(g);
    Drawn d{g, rt, st.alpha, st.blocks, st.hasClip, draw, st.clip,
            static_cast<int>(list_.commands.size()), 0, static_cast<int>(list_.runs.size()), 0};
    if (draw) {
      DrawState ds;
      ds.matrix = rt->worldMatrix();
      ds.alpha = st.alpha;
      ds.hasClip = st.hasClip;
      ds.clip = st.clip;
      ds.screenHeight = h;
      g->Draw(list_, ds);
      g->RememberDrawn();
    }
    d.commandCount = static_cast<int>(list_.commands.size()) - d.firstCommand;
    d.runCount = static_cast<int>(list_.runs.size()) - d.firstRun;
    drawn_.push_back(d);
  };
  struct Book {
    UiSystem& s;
    void group(CanvasGroup* g) { s.faded_.push_back(Faded{g, g->alpha}); }
    void enter(RectTransform* rt, const WalkState& st, int sibling) {
      rt->walked = RectTransform::Walked{s.stamp_, sibling, static_cast<int>(s.drawn_.size()), 0,
                                         st.alpha, st.blocks, st.hasClip, st.clip};
    }
    void leave(RectTransform* rt) { rt->walked.endDrawn = static_cast<int>(s.drawn_.size()); }
  } book{*this};
  for (Canvas* c : drawCanvases_) Walk(c->rectTransform(), WalkState{}, h, visit, book);
  std::reverse(hits.begin(), hits.end());
  // A walk that changed the interface as it went is not one to keep.
  builtValid_ = InterfaceVersion() == before;
  builtVersion_ = before;
  builtStructure_ = structure;
  builtCanvases_.assign(drawCanvases_.begin(), drawCanvases_.end());
  lastBuild_ = BuildKind::Walked;
}

bool UiSystem::RecordsStand(const std::vector<Canvas*>& canvases) const {
  // The version first: while it stands, no recorded object has gone away.
  return builtValid_ && InterfaceVersion() == builtVersion_ && canvases == builtCanvases_;
}

bool UiSystem::Redraw(const Drawn& d) {
  // Drawn again on the side; in place when it makes as many commands and runs as before.
  scratch_.Clear();
  DrawState ds;
  ds.matrix = d.rt->worldMatrix();
  ds.alpha = d.alpha;
  ds.hasClip = d.hasClip;
  ds.clip = d.clip;
  ds.screenHeight = static_cast<float>(list_.screenHeight);
  d.graphic->Draw(scratch_, ds);
  if (scratch_.commands.size() != static_cast<std::size_t>(d.commandCount) ||
      scratch_.runs.size() != static_cast<std::size_t>(d.runCount))
    return false;
  for (int i = 0; i < d.commandCount; ++i) {
    UiDrawCommand& cmd = list_.commands[static_cast<std::size_t>(d.firstCommand + i)];
    cmd = scratch_.commands[static_cast<std::size_t>(i)];
    if (cmd.kind == UiDrawCommand::Kind::Text) cmd.firstRun += d.firstRun;
  }
  for (int i = 0; i < d.runCount; ++i)
    list_.runs[static_cast<std::size_t>(d.firstRun + i)] = std::move(scratch_.runs[static_cast<std::size_t>(i)]);
  d.graphic->RememberDrawn();
  return true;
}

bool UiSystem::Rewalk(RectTransform* r) {
  // Not met by the last walk: switched off or under no drawn canvas, so nothing drawn changed.
  if (r->walked.stamp != stamp_) return true;
  // A new place among the siblings changes the drawing order: that needs the whole walk.
  const bool rootCanvas = r->canvasHere && r->canvasHere->isRootCanvas();
  if (!rootCanvas && r->GetSiblingIndex() != r->walked.sibling) return false;
  const RectTransform::Walked w = r->walked;
  // The branch must meet the same graphics in the same order as the last walk did.
  bool ok = true;
  int k = w.firstDrawn;
  auto visit = [&](Graphic* g, RectTransform* rt, const WalkState& st, bool draw) {
    if (!ok) return;
    const auto at = static_cast<std::size_t>(k);
    if (k >= w.endDrawn || drawn_[at].graphic != g || drawn_[at].draw != draw) {
      ok = false;
      return;
    }
    Drawn& d = drawn_[at];
    ++k;
    d.rt = rt;
    d.alpha = st.alpha;
    d.blocks = st.blocks;
    d.hasClip = st.hasClip;
    d.clip = st.clip;
    if (draw && !Redraw(d)) ok = false;
  };
  struct Book {
    unsigned stamp;
    int& k;
    void group(CanvasGroup*) const {}
    void enter(RectTransform* rt, const WalkState& st, int sibling) {
      rt->walked = RectTransform::Walked{stamp, sibling, k, 0, st.alpha, st.blocks, st.hasClip, st.clip};
    }
    void leave(RectTransform* rt) { rt->walked.endDrawn = k; }
  } book{stamp_, k};
  WalkState st;
  st.alpha = w.alpha;
  st.blocks = w.blocks;
  st.hasClip = w.hasClip;
  st.clip = w.clip;
  Walk(r, st, static_cast<float>(list_.screenHeight), visit, book, w.sibling);
  return ok && k == w.endDrawn;
}

bool UiSystem::Kept() {
  // While the structure stands, no recorded object has gone away.
  if (!builtValid_ || InterfaceStructure() != builtStructure_ || drawCanvases_ != builtCanvases_) return false;
  const unsigned version = InterfaceVersion();
  bool patched = false;
  // A fading group: its branch is walked again with the new alpha.
  for (Faded& f : faded_) {
    if (f.group->alpha == f.alpha) continue;
    if (!Rewalk(static_cast<RectTransform*>(f.group->transform()))) return false;
    f.alpha = f.group->alpha;
    patched = true;
  }
  if (version != builtVersion_) {
    // Only moves and resizes since: the branches they touched are walked again.
    bool complete = false;
    const std::vector<RectTransform*>& moved = RectTransform::Moved(complete);
    if (!complete) return false;
    for (std::size_t i = 0; i < moved.size(); ++i)
      if (!Rewalk(moved[i])) return false;
    patched = true;
  }
  // Walking again moves nothing.
  if (InterfaceVersion() != version) return false;
  for (const Drawn& d : drawn_) {
    // A destruction asked for hides the element before it happens.
    if (d.graphic->IsDestroyRequested()) return false;
    if (!d.draw || !d.graphic->ChangedSinceDrawn()) continue;
    if (!Redraw(d)) return false;
    patched = true;
  }
  builtVersion_ = InterfaceVersion();
  RectTransform::ClearMoved();
  lastBuild_ = patched ? BuildKind::Patched : BuildKind::Kept;
  return true;
}

void UiSystem::HitTestRecords(Vector2 p, std::vector<Graphic*>& out) const {
  const float h = static_cast<float>(Screen::height());
  const UiPoint top{p.x, h - p.y};
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (it->graphic->IsDestroyRequested()) continue;
    WalkState st;
    st.alpha = it->alpha;
    st.blocks = it->blocks;
    st.hasClip = it->hasClip;
    st.clip = it->clip;
    if (TakesTap(it->graphic, it->rt, st, p, top)) out.push_back(it->graphic);
  }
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
  for (Canvas* c : canvases) c->rectTransform()->ApplyLayout();
  if (RecordsStand(canvases)) {
    // The tree as the last build met it: its records answer without a walk.
    HitTestRecords(p, out);
  } else {
    float h = static_cast<float>(Screen::height());
    UiPoint top{p.x, h - p.y};
    auto visit = [&](Graphic* g, RectTransform* rt, const WalkState& st, bool) {
      if (TakesTap(g, rt, st, p, top)) out.push_back(g);
    };
    for (Canvas* c : canvases) Walk(c->rectTransform(), WalkState{}, h, visit);
    std::reverse(out.begin(), out.end());
  }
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
