#pragma once
// The interface of a world: its canvases, the layout pass and the draw list. Runs after
// LateUpdate (layout groups, then every element's place, then the draw list), so what is
// drawn is what the frame's code left.
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutController;
class RectTransform;

class UiSystem : public System {
 public:
  void OnAfterLateUpdate() override;
  int order() const override { return 100; }

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  void AddLayout(LayoutController* l);
  void RemoveLayout(LayoutController* l);

  // Root canvases that are active, lowest drawn first.
  std::vector<Canvas*> SortedCanvases() const;
  // Runs the layout groups and size fitters, deepest first.
  void RunLayout();
  const UiDrawList& Build();
  const UiDrawList& drawList() const { return list_; }

  // Graphics that take a tap at this window point (origin bottom-left), top-most first.
  // Blocked branches (a canvas group without blocksRaycasts), inactive objects, disabled
  // graphics and clipped parts are left out. Asked again at the same point with nothing
  // changed in between (a resting pointer), it answers without walking the tree; Build
  // leaves the answer for the pointer's point, so the frame after it needs no walk either.
  void Raycast(Vector2 screenPoint, std::vector<Graphic*>& out);

  // The current world's, or null when no world or no interface.
  static UiSystem* Find();

  UiSystem() = default;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;

  // How the last Build came by its list: drawn afresh (the whole tree walked), kept as it was,
  // or kept with some graphics drawn again in place. For tests and benchmarks.
  enum class BuildKind { Walked, Kept, Patched };
  BuildKind lastBuild() const { return lastBuild_; }

 private:
  std::vector<Canvas*> canvases_;
  std::vector<LayoutController*> layouts_;
  UiDrawList list_;

  // The last hit test and what it depended on.
  bool hitValid_ = false;
  Vector2 hitPoint_;
  unsigned hitVersion_ = 0;
  std::vector<Canvas*> hitCanvases_;
  std::vector<Graphic*> hits_;

  // What the last walk met, in walking order: every graphic it reached (drawn or only
  // taking taps), with the state above it and the commands and runs it added, and the canvas
  // groups whose alpha went into them. While the interface's structure, the canvases and
  // every graphic's own settings stand, the list is kept (moved branches walked again alone)
  // and, while nothing moved either, the hit test runs over these records instead of the tree.
  struct Drawn {
    Graphic* graphic;
    RectTransform* rt;
    float alpha;
    bool blocks, hasClip, draw;
    UiRect clip;
    int firstCommand, commandCount, firstRun, runCount;
  };
  struct Faded {
    CanvasGroup* group;
    float alpha;
  };
  std::vector<Drawn> drawn_;
  std::vector<Faded> faded_;
  bool builtValid_ = false;
  unsigned builtVersion_ = 0;
  unsigned builtStructure_ = 0;
  unsigned stamp_ = 0;  // the last walk's
  std::vector<Canvas*> builtCanvases_;
  UiDrawList scratch_;
  BuildKind lastBuild_ = BuildKind::Walked;

  // The whole walk: the list, the records and (when asked) the hits at the pointer.
  void Walked(bool hitTest, Vector2 p, std::vector<Graphic*>& hits);
  // Whether the records still describe the tree as the walk would find it.
  bool RecordsStand(const std::vector<Canvas*>& canvases) const;
  // Keeps the list, drawing moved or faded branches and changed graphics again in place;
  // false when it cannot.
  bool Kept();
  // Walks a branch met by the last walk again, drawing its graphics again in place; false
  // when it no longer meets the same graphics.
  bool Rewalk(RectTransform* r);
  bool Redraw(const Drawn& d);
  void HitTestRecords(Vector2 p, std::vector<Graphic*>& out) const;

  // The sorted canvases into a list kept by the caller; the buffers are kept between frames.
  void SortCanvases(std::vector<Canvas*>& out) const;
  std::vector<Canvas*> drawCanvases_, rayCanvases_;
  std::vector<Graphic*> buildHits_;
  mutable std::vector<std::vector<int>> sortKeys_;
  mutable std::vector<std::size_t> sortOrder_;
  mutable std::vector<Canvas*> sortScratch_;
};

}  // namespace engine::ui
