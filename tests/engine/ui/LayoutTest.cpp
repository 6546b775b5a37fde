/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle in window
 * pixels, and how writes through the plain transform turn back into anchored values. Elements are
 * set in reference units, and the canvas scales them to the window, so most expected numbers are a
 * layout in 1080 x 1920 units times that scale. Rectangles can be read straight after a change,
 * while tests that need the transform to match a new layout run a frame first. The window size is
 * shared between tests, so each one sets it before measuring.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The cast is unchecked: pass only objects from CreateUIObject, whose transform is a
// RectTransform.
RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

GameObject* MakeCanvas(const char* name = "Canvas", int order = 0) {
  GameObject* go = CreateUIObject(name);
  go->AddComponent<Canvas>()->sortingOrder = order;
  return go;
}

struct LayoutCase {
  const char* what;
  int screenW, screenH;
  // In reference units, unlike the expected rectangle. For the top-left case at scale 0.5, the
  // offset (20, -40) becomes 10 right and 20 down from the top at 960, and the height of 60
  // becomes 30, so the bottom edge is at 910.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // window pixels, origin bottom-left
};

class AnchorLayout : public ::testing::TestWithParam<LayoutCase> {};

// Runs once for each LayoutCase in the list below. In the stretched case with margins the canvas
// is 1080 x 1920 units, less (100, 200) is 980 x 1720, and half of that is 490 x 860, centred at
// (25, 50).
TEST_P(AnchorLayout, PlacesTheRectangleOnScreen) {
  const LayoutCase& c = GetParam();
  test::TestWorld t;
  Screen::SetSize(c.screenW, c.screenH);
  GameObject* canvas = MakeCanvas();
  GameObject* el = CreateUIObject("El", canvas->transform());
  el->AddComponent<Image>();
  RectTransform* rt = RT(el);
  rt->SetAnchors(c.anchorMin, c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetAnchoredPosition(c.anchoredPosition);
  rt->SetSizeDelta(c.sizeDelta);
  // The frame's layout brings the transform in step, which the position checks at the end rely on.
  t.Frames(1);
  Rect r = rt->GetScreenRect();
  EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.what;
  EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.what;
  EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.what;
  EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.what;
  // The real transform agrees: its position is the pivot in window pixels.
  Vector3 p = rt->position();
  // The pivot is a fraction of the size from the lower-left corner. For the right edge case that
  // is 855 + 225 * 1 = 1080.
  EXPECT_NEAR(p.x, c.expected.x + c.expected.width * c.pivot.x, 0.05f) << c.what;
  EXPECT_NEAR(p.y, c.expected.y + c.expected.height * c.pivot.y, 0.05f) << c.what;
  Screen::SetSize(1080, 1920);
}

// 540 x 960 halves the reference; 1080 x 1080 scales by 0.5625 and widens the canvas to 1920.
INSTANTIATE_TEST_SUITE_P(
    TwoWindowSizes, AnchorLayout,
    ::testing::Values(
        LayoutCase{"centred, half window", 540, 960, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
                   Rect(220, 455, 100, 50)},
        LayoutCase{"top-left corner, pivot top-left", 540, 960, {0, 1}, {0, 1}, {0, 1}, {20, -40}, {100, 60},
                   Rect(10, 960 - 20 - 30, 50, 30)},
        LayoutCase{"stretched with margins", 540, 960, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200},
                   Rect(25, 50, 490, 860)},
        LayoutCase{"bottom bar", 540, 960, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, Rect(0, 5, 540, 75)},
        LayoutCase{"centred, square window", 1080, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0},
                   {200, 100}, Rect(540 - 56.25f + 56.25f, 540 - 28.125f, 112.5f, 56.25f)},
        LayoutCase{"right edge, square window", 1080, 1080, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {400, 400},
                   Rect(1080 - 225, 540 - 112.5f, 225, 225)},
        LayoutCase{"stretched, square window", 1080, 1080, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
                   Rect(0, 0, 1080, 1080)}));

// The scale is the smaller of the two ratios of window to reference, and the canvas takes up what
// is left over. At 540 x 1200 the ratios are 0.5 and 0.625, so the scale is 0.5 and the canvas is
// 1200 / 0.5 = 2400 units high.
TEST(CanvasScale, FitsTheReferenceInTheWindow) {
  test::TestWorld t;
  struct Case {
    int w, h;
    float scale;
    Vector2 size;
  } cases[] = {{1080, 1920, 1, {1080, 1920}}, {540, 960, 0.5f, {1080, 1920}}, {540, 1200, 0.5f, {1080, 2400}},
               {1080, 1080, 0.5625f, {1920, 1920}}};
  // One canvas serves all sizes, and no frame is run, so each resize must reach an existing canvas
  // at once.
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Canvas* cv = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(cv->scaleFactor(), c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(RT(canvas)->size().x, c.size.x, 0.01f);
    EXPECT_NEAR(RT(canvas)->size().y, c.size.y, 0.01f);
  }
  Screen::SetSize(1080, 1920);
}

TEST(RectTransformTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* canvas = MakeCanvas();
  GameObject* el = CreateUIObject("El", canvas->transform());
  RectTransform* rt = RT(el);
  rt->SetAnchoredPosition(Vector2(10, 20));
  // Written through the plain transform, the shift of (5, -5) must be carried back into the
  // anchored position: (10, 20) becomes (15, 15).
  rt->SetLocalPosition(rt->localPosition() + Vector3(5, -5, 0));
  EXPECT_NEAR(rt->anchoredPosition().x, 15, 1e-4f);
  EXPECT_NEAR(rt->anchoredPosition().y, 15, 1e-4f);
  // World moves too: the canvas scale is 1 here, so window pixels equal reference pixels.
  rt->SetPosition(Vector3(540 + 100, 960 + 50, 0));
  // The element is anchored to the canvas centre at (540, 960), so what remains of the position is
  // the anchored offset.
  EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 50, 1e-3f);
}

TEST(RectTransformTest, ReparentingKeepsTheAnchoredPosition) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* canvas = MakeCanvas();
  GameObject* left = CreateUIObject("Left", canvas->transform());
  RT(left)->SetAnchoredPosition(Vector2(-300, 0));
  GameObject* right = CreateUIObject("Right", canvas->transform());
  RT(right)->SetAnchoredPosition(Vector2(300, 0));
  GameObject* el = CreateUIObject("El", left->transform());
  RT(el)->SetAnchoredPosition(Vector2(10, 20));
  t.Frames(1);
  EXPECT_NEAR(RT(el)->position().x, 540 - 300 + 10, 1e-3f);
  // The anchored offset is kept, not the place on screen: the element jumps from x 250 to x 850
  // with its new parent. The position is read without a frame in between.
  el->transform()->SetParent(right->transform());
  EXPECT_EQ(RT(el)->anchoredPosition(), Vector2(10, 20));
  EXPECT_NEAR(RT(el)->position().x, 540 + 300 + 10, 1e-3f);
  EXPECT_NEAR(RT(el)->position().y, 960 + 20, 1e-3f);
}

TEST(RectTransformTest, ChildrenFollowTheirParentsSize) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* canvas = MakeCanvas();
  GameObject* panel = CreateUIObject("Panel", canvas->transform());
  RT(panel)->SetSizeDelta(Vector2(400, 200));
  GameObject* corner = CreateUIObject("Corner", panel->transform());
  RT(corner)->SetAnchors(Vector2(1, 1), Vector2(1, 1));
  RT(corner)->SetSizeDelta(Vector2(20, 20));
  t.Frames(1);
  // The corner is pinned to the panel's top-right, so growing the panel to 600 x 300 must move it
  // to 300 and 150 from the centre though nothing is set on the corner itself.
  RT(panel)->SetSizeDelta(Vector2(600, 300));
  Rect r = RT(corner)->GetScreenRect();  // at once, before any frame
  EXPECT_NEAR(r.center().x, 540 + 300, 1e-3f);
  EXPECT_NEAR(r.center().y, 960 + 150, 1e-3f);
  t.Frames(1);
  EXPECT_NEAR(RT(corner)->position().x, 540 + 300, 1e-3f);  // the transform caught up
}

TEST(RectTransformTest, SizeWithCurrentAnchorsAndOffsets) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* canvas = MakeCanvas();
  RectTransform* rt = RT(CreateUIObject("El", canvas->transform()));
  rt->SetAnchors(Vector2(0, 0), Vector2(0.5f, 1));
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_NEAR(rt->rect().width, 300, 1e-3f);
  // The anchors span half the canvas, 540 units, so a width of 300 needs a size delta of -240.
  EXPECT_NEAR(rt->sizeDelta().x, 300 - 540, 1e-3f);
  // Back to exactly the area between the anchors, so the offsets below start from known edges.
  rt->SetSizeDelta(Vector2(0, 0));
  rt->SetAnchoredPosition(Vector2(0, 0));
  rt->SetOffsetMin(Vector2(10, 20));
  // Offsets are measured from the anchor corners, so negative values pull the upper right inwards,
  // to (510, 1880). Setting this corner must leave the lower left at (10, 20), which is why all
  // four edges are checked afterwards.
  rt->SetOffsetMax(Vector2(-30, -40));
  Rect r = rt->GetScreenRect();
  EXPECT_NEAR(r.xMin(), 10, 1e-3f);
  EXPECT_NEAR(r.yMin(), 20, 1e-3f);
  EXPECT_NEAR(r.xMax(), 540 - 30, 1e-3f);
  EXPECT_NEAR(r.yMax(), 1920 - 40, 1e-3f);
}

}  // namespace
