// The scroll list at a fixed frame step, driven by pointer events as a finger would: layout,
// positions, inertia, the elastic return, snapping, taps on cells and removal.
#include "uikit/UIHelper/UI/MyScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"
#include "uikit/UIHelper/UI/MyScrollViewEffect.h"

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::ui::RectTransform;
using UIHelper::UI::MyScrollView;

namespace {

// Keeps each closeness value the list sends to the cell, in order, so a test can read the latest
// one with back().
class RecordingCell : public UIHelper::UI::ScrollCell {
 public:
  std::vector<float> states;
  void SetAnimation() override {
    updateCellMethods = [this](float s) { states.push_back(s); };
  }
};

// The tests fill this by position, as in {3, true, true, -1, 300}, so the order of the fields is
// part of its use.
struct ListOptions {
  int count = 3;
  bool horizontal = true;
  bool snap = false;
  // Sign applied to a slot to place its cell: with -1, slot 120 puts cell 0 at x = -120, on the
  // left; with 1 it goes on the right.
  int fillOrigin = -1;
  float viewport = 200;
};

// A canvas holds the viewport, which holds the content. Cells are 100 wide with 20 between them,
// so neighbouring centres lie 120 apart, and 10 of padding closes each end. The tests' numbers
// follow from these sizes.
struct ListWorld : test::TestWorld {
  MyScrollView* list = nullptr;
  std::vector<int> fills, stages;

  explicit ListWorld(ListOptions o) {
    GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* viewport = engine::ui::CreateUIObject("Viewport", canvas->transform());
    auto* vrt = static_cast<RectTransform*>(viewport->transform());
    vrt->SetSizeDelta(o.horizontal ? Vector2(o.viewport, 150) : Vector2(150, o.viewport));
    // Gives pointer events something to hit where no cell lies under the finger.
    viewport->AddComponent<engine::ui::Image>()->raycastTarget = true;
    GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
    static_cast<RectTransform*>(content->transform())->SetSizeDelta(Vector2(0, 0));
    list = viewport->AddComponent<MyScrollView>();
    list->Tab = o.horizontal ? 0 : 1;
    list->IsSnap = o.snap;
    list->fillOrigin = o.fillOrigin;
    list->spacing = 20;
    list->padding = 10;
    list->smoothTime = 0.02f;
    list->content = static_cast<RectTransform*>(content->transform());
    // The builder makes a new object for each cell, with an image to hit, a button for taps and
    // the recording component that the tests later cast to.
    list->prefabItem = engine::Prefab("Cell", [] {
      GameObject* go = engine::ui::CreateUIObject("Cell");
      static_cast<RectTransform*>(go->transform())->SetSizeDelta(Vector2(100, 100));
      go->AddComponent<engine::ui::Image>()->raycastTarget = true;
      go->AddComponent<engine::ui::Button>();
      go->AddComponent<RecordingCell>();
      return go;
    });
    // Both callbacks must be in place before Init, which fills the cells; set later, they would
    // miss those first fills.
    list->OnFill = [this](int k, GameObject*) { fills.push_back(k); };
    list->OnStageChange = [this](int k) { stages.push_back(k); };
    list->Init(o.count);
  }
  float p() const { return list->content->anchoredPosition().x; }
  float pv() const { return list->content->anchoredPosition().y; }
  // World position of the viewport's middle, in the same space as cellX, so the two can be
  // compared directly.
  Vector2 centre() const {
    engine::Vector3 c = list->transform()->position();
    return Vector2(c.x, c.y);
  }
  float cellX(int i) const { return list->cells[i]->transform()->position().x; }
  // Press, move by `step` pixels a frame for `frames` frames, release.
  void Drag(Vector2 from, Vector2 step, int frames) {
    // A frame runs after each event, so every move is seen as its own step and gives the list a
    // speed. The release repeats the last position and adds no movement.
    Input::PushPointerDown(from);
    Frames(1);
    Vector2 at = from;
    for (int i = 0; i < frames; ++i) {
      at = at + step;
      Input::PushPointerMove(at);
      Frames(1);
    }
    Input::PushPointerUp(at);
    Frames(1);
  }
};

TEST(MyScrollView, LaysOutCellsSymmetricallyAboutTheCentre) {
  struct Case {
    int count;
    int fillOrigin;
    std::vector<float> slots;
  };
  // With an even count the middle falls between two cells: four cells give 180, 60, -60 and -180.
  // With an odd count the middle cell is at 0.
  const Case cases[] = {{3, -1, {120, 0, -120}}, {4, -1, {180, 60, -60, -180}}, {3, 1, {120, 0, -120}}, {1, -1, {0}}};
  for (const Case& c : cases) {
    ListWorld w({c.count, true, false, c.fillOrigin});
    SCOPED_TRACE(testing::Message() << c.count << " cells, fillOrigin " << c.fillOrigin);
    EXPECT_FLOAT_EQ(w.list->sizePerItem, 120);
    EXPECT_FLOAT_EQ(w.list->content->sizeDelta().x, 2 * 10 + 100 * c.count + 20 * (c.count - 1));
    EXPECT_EQ(w.list->maxItem, c.count);
    ASSERT_EQ(w.list->listPosition.size(), c.slots.size());
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(w.list->listPosition[i], Vector2(c.slots[i], 0));
      EXPECT_EQ(static_cast<RectTransform*>(w.list->cells[i]->transform())->anchoredPosition(),
                Vector2(c.fillOrigin * c.slots[i], 0));
      EXPECT_EQ(w.list->cells[i]->gameObject()->name, "Cell (" + std::to_string(i) + ")");
    }
    std::vector<int> order;
    for (int i = 0; i < c.count; ++i) order.push_back(i);
    // Each cell is filled exactly once, in index order.
    EXPECT_EQ(w.fills, order);
  }
}

TEST(MyScrollView, VerticalListRunsAlongY) {
  ListWorld w({3, false});
  EXPECT_FLOAT_EQ(w.list->content->sizeDelta().y, 360);
  EXPECT_EQ(w.list->listPosition[0], Vector2(0, 120));
  // The content is 20 + 3 * 100 + 2 * 20 = 360 long and the viewport 200, so it can move (360 -
  // 200) / 2 = 80 either way.
  EXPECT_EQ(w.list->limitContentPosition, Vector2(0, 80));
}

TEST(MyScrollView, NormalizedPositionReadsAndWritesAlongTheLimits) {
  ListWorld w({3});
  EXPECT_EQ(w.list->limitContentPosition, Vector2(80, 0));
  struct Case {
    float p, normalized;
  };
  // The value is the way travelled from the upper limit over the full range: at 0 it is (80 - 0) /
  // 160 = 0.5.
  for (Case c : {Case{80, 0}, Case{0, 0.5f}, Case{-80, 1}}) {
    w.list->content->SetAnchoredPosition(Vector2(c.p, 0));
    EXPECT_FLOAT_EQ(w.list->NormalizedPosition(), c.normalized) << c.p;
  }
  // Writing clamps to 0..1, so 1.5 lands on the limit -80. For 0.25 the result is 80 - 0.25 * 160
  // = 40.
  w.list->SetNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(w.p(), -80);
  w.list->SetNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(w.p(), 40);

  ListWorld snap({3, true, true});
  snap.list->content->SetAnchoredPosition(Vector2(30, 0));
  // In snap mode the position follows the current cell, so reading gives 0 and writing leaves the
  // content where it was.
  EXPECT_EQ(snap.list->NormalizedPosition(), 0);
  snap.list->SetNormalizedPosition(1);
  EXPECT_FLOAT_EQ(snap.p(), 30);
}

TEST(MyScrollView, CellsAreToldHowCloseTheyAreToTheCentre) {
  ListWorld w({3, true, false, -1, 400});  // shorter than its viewport: it settles at cell 0's side
  w.list->content->SetAnchoredPosition(Vector2(0, 0));
  w.list->smoothTime = 0;
  // Without this flag the list would start moving to its resting side, and the distances below
  // would no longer be those of centred content.
  w.list->isScrolling = true;  // held still by a drag
  w.Frames(1);
  // Cell 1 is exactly in the middle and gets 1; its neighbours are 120 away and get 0.5.
  std::vector<float> expected = {0.5f, 1, 0.5f};
  for (int i = 0; i < 3; ++i) {
    auto* cell = static_cast<RecordingCell*>(w.list->cells[i].get());
    ASSERT_FALSE(cell->states.empty());
    EXPECT_FLOAT_EQ(cell->states.back(), expected[i]) << i;
  }
}

TEST(MyScrollView, StagesStopAtTheEndsWithoutATell) {
  ListWorld w({3, true, true});
  w.list->curIndex = 0;
  w.list->PreviousStage();
  // A step beyond either end changes nothing and makes no call, so the stages list holds real
  // changes only.
  EXPECT_EQ(w.list->curIndex, 0);
  w.list->NextStage();
  w.list->NextStage();
  EXPECT_EQ(w.stages, (std::vector<int>{1, 2}));
  w.list->NextStage();
  EXPECT_EQ(w.list->curIndex, 2);
  EXPECT_EQ(w.stages.size(), 2u);
  w.list->PreviousStage();
  EXPECT_EQ(w.stages.back(), 1);
}

TEST(MyScrollView, DragMovesTheListAndInertiaCarriesItOnThenItSettles) {
  ListWorld w({12});
  // Twelve cells make 1440 of content, so the limit is (1440 - 200) / 2 = 620. That leaves room
  // for the drag and the inertia without touching an end.
  const float L = w.list->limitContentPosition.x;
  ASSERT_GT(L, 500);
  w.list->content->SetAnchoredPosition(Vector2(0, 0));
  w.Drag(w.centre(), Vector2(-12, 0), 10);
  EXPECT_TRUE(w.list->isScrolling);
  EXPECT_TRUE(w.list->isInertia);
  float released = w.p();
  // The finger moves 120 in all, but the content follows it smoothly and may lag, so only half of
  // that is required.
  EXPECT_LT(released, -60);
  // Inertia: the list goes on the same way after the finger has left, slowing down.
  w.Frames(5);
  float later = w.p();
  EXPECT_LT(later, released);
  // Both gaps span five frames, so comparing them compares speeds.
  float gap1 = released - later;
  w.Frames(5);
  float gap2 = later - w.p();
  EXPECT_LT(gap2, gap1);
  w.Seconds(3);
  EXPECT_FALSE(w.list->isScrolling);
  EXPECT_FALSE(w.list->isInertia);
  float settled = w.p();
  w.Frames(30);
  // Exact equality over 30 frames shows that the list has come to rest and does not creep on.
  EXPECT_FLOAT_EQ(w.p(), settled);
  EXPECT_LE(std::abs(settled), L);
}

TEST(MyScrollView, DraggedPastTheEndItSpringsBackWithoutInertia) {
  ListWorld w({12});
  const float L = w.list->limitContentPosition.x;
  w.list->content->SetAnchoredPosition(Vector2(L, 0));  // the start: cell 0 at the left edge
  w.Drag(w.centre(), Vector2(20, 0), 10);
  // The finger goes 200 past the limit. The check asks for only 20, since the content need not
  // follow it one to one.
  EXPECT_GT(w.p(), L + 20);
  EXPECT_FALSE(w.list->InBound());
  // Outside the limits a drag leaves no direction or velocity, so the release has nothing to carry
  // on and the return starts at once.
  EXPECT_EQ(w.list->direction, Vector2(0, 0));
  EXPECT_EQ(w.list->velocity, Vector2(0, 0));
  w.Frames(1);
  EXPECT_FALSE(w.list->isScrolling);  // no inertia: straight to the return
  float before = w.p();
  w.Frames(3);
  EXPECT_LT(w.p(), before);
  w.Seconds(2);
  EXPECT_NEAR(w.p(), L, 0.11f);
}

TEST(MyScrollView, AShortListSettlesAgainstTheSideOfCellZero) {
  for (int origin : {-1, 1}) {
    ListWorld w({3, true, false, origin, 600});
    // The 360 of content is shorter than the 600 viewport, so (360 - 600) / 2 gives a negative
    // limit. With origin -1 the content rests at -120, where its left edge, 180 further out, meets
    // the viewport's edge at -300.
    EXPECT_FLOAT_EQ(w.list->limitContentPosition.x, -120);
    w.list->content->SetAnchoredPosition(Vector2(0, 0));
    w.Seconds(2);
    EXPECT_NEAR(w.p(), origin * 120.0f, 0.11f) << origin;
  }
}

// The snapped cell is the one in the middle of the viewport and the one reported, on either side.
TEST(MyScrollView, SnappingCentresAndReportsTheSameCell) {
  for (int origin : {-1, 1}) {
    SCOPED_TRACE(origin);
    ListWorld w({5, true, true, origin, 300});
    w.list->curIndex = 2;
    w.Seconds(1);
    EXPECT_NEAR(w.cellX(2), w.centre().x, 0.2f);
    // A drag of about one and a half cells, released slowly.
    w.Drag(w.centre(), Vector2(-18, 0), 10);
    w.Seconds(3);
    EXPECT_FALSE(w.list->isScrolling);
    // Inertia decides which cell is reached, so none is named here. What must hold is agreement:
    // curIndex, the last reported stage, the centred cell and GetIndex all give the same cell.
    int cur = w.list->curIndex;
    // The drag covers 180, one and a half times the 120 between cells, enough to leave cell 2.
    EXPECT_NE(cur, 2);
    ASSERT_FALSE(w.stages.empty());
    EXPECT_EQ(w.stages.back(), cur);
    EXPECT_NEAR(w.cellX(cur), w.centre().x, 0.2f) << "cell " << cur;
    EXPECT_EQ(w.list->GetIndex(), cur);
  }
}

TEST(MyScrollView, SnappingReleaseOutsideTheEndsPicksItsCellAtOnce) {
  ListWorld w({3, true, true, -1, 300});
  w.list->curIndex = 0;
  w.Seconds(1);
  w.Drag(w.centre(), Vector2(25, 0), 10);  // past cell 0's end
  // Ending outside the limits clears the velocity, so the next frame can choose a cell without
  // waiting for the list to slow down.
  EXPECT_EQ(w.list->velocity, Vector2(0, 0));
  w.Frames(1);
  EXPECT_FALSE(w.list->isScrolling);
  EXPECT_EQ(w.list->curIndex, 0);
  w.Seconds(2);
  EXPECT_NEAR(w.cellX(0), w.centre().x, 0.2f);
}

TEST(MyScrollView, TapOnACellGoesThereAndRefreshesReplaceTheTapActions) {
  // The viewport is wide enough that, with cell 3 centred, cell 2 is still in view, 120 to the
  // left, for the pointer tap below.
  ListWorld w({5, true, true, -1, 600});
  w.list->curIndex = 0;
  w.Seconds(1);
  w.list->RefreshView();
  // A refresh must replace a cell's tap action. If the actions piled up, the single press below
  // would report stage 3 more than once.
  w.list->RefreshView();
  w.stages.clear();
  w.list->cells[3]->gameObject()->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(w.stages, (std::vector<int>{3}));
  w.Seconds(2);
  EXPECT_NEAR(w.cellX(3), w.centre().x, 0.2f);

  // Through the pointer: a tap (no drag) on the cell left of the centre.
  w.stages.clear();
  engine::Vector3 c = w.list->cells[2]->transform()->position();
  // Down and up share one point and one frame with no move between them, which keeps this a tap
  // and not a drag.
  Input::PushPointerDown(Vector2(c.x, c.y));
  Input::PushPointerUp(Vector2(c.x, c.y));
  w.Frames(1);
  EXPECT_EQ(w.stages, (std::vector<int>{2}));
}

// The base constructor has already run Init, so the effect is added to a list whose cells exist.
struct RemovalWorld : ListWorld {
  UIHelper::UI::MyScrollViewEffect* effect;
  int done = 0;
  explicit RemovalWorld(ListOptions o) : ListWorld(o) {
    effect = list->gameObject()->AddComponent<UIHelper::UI::MyScrollViewEffect>();
  }
};

TEST(MyScrollView, RemovalFadesTheCellAndSlidesTheOthers) {
  RemovalWorld w({3});
  GameObject* gone = w.list->cells[1]->gameObject();
  // A reference that turns false when the object is destroyed. The raw pointer is used only during
  // the fade, while the cell is alive.
  engine::Ref<GameObject> goneRef(gone);
  GameObject* last = w.list->cells[2]->gameObject();
  w.effect->RemoveIndex(1, [&] { ++w.done; });
  // The checks follow the phases of a removal: at 0.25 s the cell is half faded, by 0.55 s it is
  // destroyed and the count lowered, by 1.15 s the others have slid, and by 1.35 s the callback
  // has run, once.
  w.Seconds(0.25);
  auto* group = gone->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_GT(group->alpha, 0.1f);
  EXPECT_LT(group->alpha, 0.95f);
  w.Seconds(0.3);
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(w.list->maxItem, 2);
  EXPECT_EQ(w.done, 0);
  w.Seconds(0.6);
  // Two cells have the slots 60 and -60. The former cell 2 is now cell 1, and its slot -60 times
  // the fill origin -1 gives x = 60.
  EXPECT_EQ(static_cast<RectTransform*>(last->transform())->anchoredPosition(), Vector2(60, 0));
  EXPECT_EQ(w.done, 0);
  w.Seconds(0.2);
  EXPECT_EQ(w.done, 1);
  w.Seconds(1);
  EXPECT_EQ(w.done, 1);
}

TEST(MyScrollView, RemovingTheCurrentLastCellKeepsTheIndexInside) {
  RemovalWorld w({3, true, true});
  w.list->curIndex = 2;
  // The callback is optional. Cell 2 is both current and last, so after the removal index 2 is out
  // of range; the list must step back to 1 and report it.
  w.effect->RemoveIndex(2, nullptr);
  w.Seconds(1.5);
  EXPECT_EQ(w.list->maxItem, 2);
  EXPECT_EQ(w.list->curIndex, 1);
  EXPECT_EQ(w.stages.back(), 1);
  w.Seconds(1);
  EXPECT_NEAR(w.cellX(1), w.centre().x, 0.2f);
}

TEST(MyScrollView, RemovingTheOnlyCellLeavesASafeEmptyList) {
  RemovalWorld one({1, true, true});
  one.effect->RemoveIndex(0, [&] { ++one.done; });
  one.Seconds(1.5);
  EXPECT_EQ(one.done, 1);
  EXPECT_EQ(one.list->maxItem, 0);
  // With no cells the last index would be -1, yet the index must stay at 0 through stage calls and
  // drags, as code that reads it may run every frame.
  EXPECT_EQ(one.list->curIndex, 0);
  EXPECT_EQ(one.list->GetIndex(), 0);
  one.list->NextStage();
  one.list->PreviousStage();
  EXPECT_EQ(one.list->curIndex, 0);
  one.Drag(one.centre(), Vector2(-10, 0), 5);
  one.Seconds(1);
  EXPECT_FALSE(one.list->isScrolling);
  // Nothing left to remove: refused without a call.
  one.effect->RemoveIndex(0, [&] { ++one.done; });
  one.Seconds(1.5);
  EXPECT_EQ(one.done, 1);
}

}  // namespace
