// Rectangles are worked out again only where something changed: these check that every kind
// of change reaches the elements that hang on it, read at once and after frames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/device/Device.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

// Takes the expected centre rather than a corner, since most changes here shift a centred box. The
// tolerance only absorbs float rounding.
void ExpectRect(const Rect& r, float cx, float cy, float w, float h) {
  EXPECT_NEAR(r.center().x, cx, 1e-3f);
  EXPECT_NEAR(r.center().y, cy, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// Canvas > Outer (400 x 200 at the centre) > Inner (stretched, 20 in from each edge) >
// Corner (20 x 20 pinned to the inner top-right corner).
struct Nest {
  GameObject* canvas;
  GameObject* outer;
  GameObject* inner;
  GameObject* corner;
  Nest() {
    canvas = MakeCanvas();
    outer = CreateUIObject("Outer", canvas->transform());
    RT(outer)->SetSizeDelta(Vector2(400, 200));
    inner = CreateUIObject("Inner", outer->transform());
    RT(inner)->Stretch();
    // On a stretched element the size delta is added to the parent's size: 400 - 40 = 360 by 200 -
    // 40 = 160, which puts the top-right corner 180 and 80 from the centre.
    RT(inner)->SetSizeDelta(Vector2(-40, -40));
    corner = CreateUIObject("Corner", inner->transform());
    RT(corner)->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    RT(corner)->SetSizeDelta(Vector2(20, 20));
  }
};

// One change and the corner's rectangle after it. The same numbers must hold at once and again
// after a frame.
struct ChangeCase {
  const char* what;
  std::function<void(Nest&)> change;
  // Where the corner ends up: centre and size in window pixels.
  float cx, cy, w, h;
};

// The corner depends on two boxes above it, so a change to either must come down to it. Outer at
// 600 x 400 makes inner 560 x 360, hence 280 and 180 from the centre. With the outer pivot at
// bottom-left the box shifts by half its size, 200 and 100. With inner anchored to the lower-left
// quarter, 200 x 100, it is 160 x 60 around (-100, -50), and its corner falls at (-20, -20).
TEST(LayoutChanges, ReachEverythingBelow) {
  // Unchanged, the corner sits at (540 + 180, 960 + 80).
  const ChangeCase cases[] = {
      {"nothing", [](Nest&) {}, 720, 1040, 20, 20},
      {"the outer box moved", [](Nest& n) { RT(n.outer)->SetAnchoredPosition(Vector2(100, -50)); }, 820, 990, 20, 20},
      {"the outer box resized",
       [](Nest& n) { RT(n.outer)->SetSizeDelta(Vector2(600, 400)); }, 540 + 280, 960 + 180, 20, 20},
      {"the outer pivot moved to its bottom-left",
       [](Nest& n) { RT(n.outer)->SetPivot(Vector2(0, 0)); }, 720 + 200, 1040 + 100, 20, 20},
      {"the outer box scaled through its transform",
       [](Nest& n) { n.outer->transform()->SetLocalScale(Vector3(2, 2, 1)); }, 540 + 360, 960 + 160, 40, 40},
      {"the outer box placed through its transform",
       [](Nest& n) { n.outer->transform()->SetPosition(Vector3(300, 400, 0)); }, 300 + 180, 400 + 80, 20, 20},
      {"the inner anchors changed",
       [](Nest& n) { RT(n.inner)->SetAnchors(Vector2(0, 0), Vector2(0.5f, 0.5f)); }, 540 - 20, 960 - 20, 20, 20},
      {"the corner moved into another parent",
       [](Nest& n) {
         GameObject* other = CreateUIObject("Other", n.canvas->transform());
         RT(other)->SetAnchoredPosition(Vector2(-200, 300));
         // The corner keeps its anchors, which now refer to Other. Other is 100 x 100 around (340,
         // 1260), so the corner lands at (390, 1310).
         n.corner->transform()->SetParent(other->transform(), false);
       },
       540 - 200 + 50, 960 + 300 + 50, 20, 20},
      {"the inner box moved out to the canvas", [](Nest& n) { n.inner->transform()->SetParent(n.canvas->transform(), false); },
       540 + 520, 960 + 940, 20, 20},
      {"moved twice, read in between",
       [](Nest& n) {
         RT(n.outer)->SetAnchoredPosition(Vector2(10, 0));
         // This read works the rectangles out for the first move. The second move must make them
         // stale again, or the corner would stay at 730 instead of reaching 750.
         EXPECT_NEAR(RT(n.corner)->GetScreenRect().center().x, 730, 1e-3f);
         RT(n.outer)->SetAnchoredPosition(Vector2(30, 0));
       },
       750, 1040, 20, 20},
      {"the window halved",
       [](Nest&) { Screen::SetSize(540, 960); }, 270 + 90, 480 + 40, 10, 10},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld t;
    Screen::SetSize(1080, 1920);
    Nest n;
    t.Frames(2);
    // Confirms the settled starting place, so that what follows is due to the change alone.
    ExpectRect(RT(n.corner)->GetScreenRect(), 720, 1040, 20, 20);
    c.change(n);
    ExpectRect(RT(n.corner)->GetScreenRect(), c.cx, c.cy, c.w, c.h);  // at once
    t.Frames(1);
    ExpectRect(RT(n.corner)->GetScreenRect(), c.cx, c.cy, c.w, c.h);
    // The transform is kept in step by the frame's layout.
    EXPECT_NEAR(n.corner->transform()->position().x, c.cx, 1e-2f);
    // The corner's pivot is its middle, so the transform's position equals the rectangle's centre.
    // This is checked only after a frame, because layout is what writes it.
    EXPECT_NEAR(n.corner->transform()->position().y, c.cy, 1e-2f);
    Screen::SetSize(1080, 1920);
  }
}

// Whether a canvas is a root depends on the objects above it, so adding or removing a Canvas on
// the parent must change the child's size without the child being touched.
TEST(LayoutChanges, ACanvasAboveARootCanvasMakesItAPlainElement) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* holder = CreateUIObject("Holder");
  GameObject* inside = CreateUIObject("Inside", holder->transform());
  inside->AddComponent<Canvas>();
  GameObject* box = Box("Box", inside, 0, 0, 50, 50);
  // Has no effect while this canvas is a root that fills the window; the value is kept and counts
  // once the holder has a canvas.
  RT(inside)->SetSizeDelta(Vector2(300, 300));
  t.Frames(1);
  EXPECT_NEAR(RT(inside)->size().x, 1080, 1e-3f);  // a root: the whole window
  ExpectRect(RT(box)->GetScreenRect(), 540, 960, 50, 50);

  holder->AddComponent<Canvas>();
  // Read before any frame: the new canvas above must have made the old size stale already.
  EXPECT_NEAR(RT(inside)->size().x, 300, 1e-3f);
  t.Frames(1);
  Rect r = RT(inside)->GetScreenRect();
  // The centre is compared with itself, so only the size is tested here; the box below is then
  // checked against that centre.
  ExpectRect(r, r.center().x, r.center().y, 300, 300);
  ExpectRect(RT(box)->GetScreenRect(), r.center().x, r.center().y, 50, 50);

  DestroyImmediate(holder->GetComponent<Canvas>());
  t.Frames(1);
  EXPECT_NEAR(RT(inside)->size().x, 1080, 1e-3f);
}

TEST(LayoutChanges, TheReferenceResolutionIsFollowedFromTheNextLayout) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* canvas = MakeCanvas();
  GameObject* box = Box("Box", canvas, 100, 0, 50, 50);
  t.Frames(1);
  ExpectRect(RT(box)->GetScreenRect(), 640, 960, 50, 50);
  // The scale becomes 1080 / 540 = 2, so the offset of 100 turns into 200 pixels and the box of 50
  // into 100. The result is read only after a frame, since the change is promised from the next
  // layout on.
  canvas->GetComponent<Canvas>()->referenceResolution = Vector2(540, 960);
  t.Frames(1);
  ExpectRect(RT(box)->GetScreenRect(), 540 + 200, 960, 100, 100);
}

// Siblings far from a change keep their rectangles, and a change after many frames of rest
// still shows.
TEST(LayoutChanges, UnrelatedElementsStayPut) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* canvas = MakeCanvas();
  GameObject* a = Box("A", canvas, -200, 0, 100, 100);
  GameObject* b = Box("B", canvas, 200, 0, 100, 100);
  GameObject* bChild = Box("BChild", b, 0, 0, 10, 10);
  // Long enough at rest that nothing from the setup is still waiting to be laid out.
  t.Frames(30);
  RT(a)->SetAnchoredPosition(Vector2(-250, 0));
  t.Frames(1);
  ExpectRect(RT(a)->GetScreenRect(), 290, 960, 100, 100);
  ExpectRect(RT(b)->GetScreenRect(), 740, 960, 100, 100);
  ExpectRect(RT(bChild)->GetScreenRect(), 740, 960, 10, 10);
  RT(b)->SetSizeDelta(Vector2(300, 100));
  // A centred child stays where it is when its parent widens evenly to both sides.
  ExpectRect(RT(bChild)->GetScreenRect(), 740, 960, 10, 10);
  RT(bChild)->SetAnchors(Vector2(0, 0), Vector2(0, 0));
  // Uses the parent's new width: 740 - 150 = 590. With the old width of 100 it would be 690.
  ExpectRect(RT(bChild)->GetScreenRect(), 740 - 150, 960 - 50, 10, 10);
}

}  // namespace
