/*
 * Exercises interface controls in a test world and checks their state, their events and the
 * rectangles they end up with. The tests build a small scene under a canvas, and where layout or
 * input is involved they run frames before reading results, because changes take effect there.
 * Listeners append to local vectors, so a missing, doubled or misordered event shows up in a
 * comparison. Pixel numbers rest on a 1080 by 1920 screen with y growing upward, so a box centred
 * on the canvas has its middle at (540, 960).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

// One row of a table played in order on a single slider. State carries over, so value and fired
// depend on the rows before it.
struct SliderStep {
  const char* what;
  bool notify;
  float set;
  float value;
  int fired;  // total events so far
};

TEST(Sliders, SetFromCodeFiresOnlyOnChange) {
  test::TestWorld t;
  auto* s = Box("Slider", MakeCanvas(), 0, 0, 400, 40)->AddComponent<Slider>();
  s->SetMaxValue(100);
  s->SetWholeNumbers(true);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // Each row starts from the value the row above left. 42.6 is stored as 43 and fires, then 43.2
  // also becomes 43 and stays quiet, so the comparison is made after rounding and clamping, not on
  // the raw argument. The silent 30 is stored too, which is why setting 30 once more adds no
  // event.
  const SliderStep steps[] = {
      {"a new value", true, 80, 80, 1},
      {"the same value", true, 80, 80, 1},
      {"rounded to a whole number", true, 42.6f, 43, 2},
      {"rounds to the same", true, 43.2f, 43, 2},
      {"clamped to the maximum", true, 150, 100, 3},
      {"clamped again, no change", true, 120, 100, 3},
      {"clamped to the minimum", true, -5, 0, 4},
      {"without notify", false, 30, 30, 4},
      {"back to the value set silently", true, 30, 30, 4},
  };
  for (const SliderStep& st : steps) {
    SCOPED_TRACE(st.what);
    if (st.notify)
      s->SetValue(st.set);
    else
      s->SetValueWithoutNotify(st.set);
    EXPECT_FLOAT_EQ(s->value(), st.value);
    // A running total, so one extra event in a row also fails the rows after it.
    EXPECT_EQ(static_cast<int>(seen.size()), st.fired);
  }
}

// The bar is 400 wide and centred, so its left edge is at 540 - 200 = 340, and on the default
// range a tenth of the value is 40 pixels.
TEST(Sliders, FillHandleAndDragging) {
  test::TestWorld t;
  auto* go = Box("Slider", MakeCanvas(), 0, 0, 400, 40);
  auto* area = CreateUIObject("Fill Area", go->transform());
  RT(area)->Stretch();
  auto* fill = Box("Fill", area, 0, 0, 0, 0);
  auto* handleArea = CreateUIObject("Handle Area", go->transform());
  RT(handleArea)->Stretch();
  auto* handle = Box("Handle", handleArea, 0, 0, 20, 0);
  auto* s = go->AddComponent<Slider>();
  s->fillRect = RT(fill);
  s->handleRect = RT(handle);
  // With no size of its own, the fill gets its width from the slider alone: 0.25 * 400 = 100
  // pixels.
  RT(fill)->SetSizeDelta(Vector2(0, 0));
  s->SetValue(0.25f);
  t.Frames(1);
  EXPECT_NEAR(RT(fill)->GetScreenRect().width, 100, 0.01f);
  EXPECT_NEAR(CentreOf(handle).x, 340 + 100, 0.01f);
  // Pressing at three quarters of the bar jumps there; dragging follows the pointer.
  DragFromTo(t, Vector2(340 + 300, 960), Vector2(340 + 40, 960), 3);
  // The pointer ends 40 pixels into the bar, and 40 / 400 = 0.1, so the value follows the last
  // position and not the 0.75 where the press landed.
  EXPECT_NEAR(s->value(), 0.1f, 0.01f);
}

// Checks one toggle alone, then two in a group. Both write to the same log, so the order of events
// between them can be compared.
TEST(Toggles, SetFromCodeAndGroups) {
  test::TestWorld t;
  auto* c = MakeCanvas();
  auto* group = c->AddComponent<ToggleGroup>();
  auto* a = Box("A", c, -200, 0, 100, 100)->AddComponent<Toggle>();
  auto* b = Box("B", c, 200, 0, 100, 100)->AddComponent<Toggle>();
  auto* mark = Box("Mark", a->gameObject(), 0, 0, 50, 50)->GetComponent<Image>();
  // The toggle shows this image while it is on and hides it while off, so the mark's enabled flag
  // stands in for what a player would see.
  a->graphic = mark;
  std::vector<std::string> seen;
  a->onValueChanged.AddListener([&](bool on) { seen.push_back(on ? "a on" : "a off"); });
  b->onValueChanged.AddListener([&](bool on) { seen.push_back(on ? "b on" : "b off"); });
  t.Frames(1);
  EXPECT_FALSE(mark->enabled());

  a->SetIsOn(true);
  a->SetIsOn(true);
  EXPECT_EQ(seen, std::vector<std::string>{"a on"});
  EXPECT_TRUE(mark->enabled());
  // Neither silent change reaches the log, and the pair ends with the toggle on, which the group
  // part below needs.
  a->SetIsOnWithoutNotify(false);
  a->SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen.size(), 1u);

  // Only a is on when the two join, so the group starts with a single choice and has nothing to
  // settle yet.
  a->SetGroup(group);
  b->SetGroup(group);
  b->SetIsOn(true);  // turns a off first
  EXPECT_EQ(seen, (std::vector<std::string>{"a on", "a off", "b on"}));
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(mark->enabled());

  // Tapping the one toggle on in the group leaves it on; tapping the other switches.
  Tap(t, CentreOf(b->gameObject()));
  EXPECT_TRUE(b->isOn());
  Tap(t, CentreOf(a->gameObject()));
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
}

// A view 400 high over content 1000 high, which leaves 1000 - 400 = 600 to scroll. The world is a
// member, so it exists before the constructor body creates objects. The two pointers are plain
// references into the scene and are not deleted here.
struct ScrollFixture {
  test::TestWorld t;
  ScrollRect* scroll;
  RectTransform* content;
  ScrollFixture(ScrollRect::MovementType type) {
    auto* view = Box("Scroll View", MakeCanvas(), 0, 0, 400, 400);
    view->AddComponent<Mask>();
    scroll = view->AddComponent<ScrollRect>();
    auto* c = CreateUIObject("Content", view->transform());
    content = RT(c);
    // Anchors along the view's top edge and a pivot at the content's top make anchoredPosition().y
    // the distance scrolled: 0 at the top, 600 at the bottom. The width follows the view, as the
    // size delta in x is 0.
    content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content->SetPivot(Vector2(0.5f, 1));
    content->SetSizeDelta(Vector2(0, 1000));
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = type;
    t.Frames(1);
  }
};

TEST(ScrollViews, NormalizedPositionIsClamped) {
  ScrollFixture f(ScrollRect::MovementType::Clamped);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
  // contentY is (1 - position) * 600 once the position is clamped to 0..1: 0.5 gives 300, while
  // 1.5 counts as 1 and gives 0.
  struct Case {
    float set, expected, contentY;
  } cases[] = {{0, 0, 600}, {0.5f, 0.5f, 300}, {1.5f, 1, 0}, {-1, 0, 600}};
  for (const Case& c : cases) {
    f.scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), c.expected, 1e-4f) << c.set;
    EXPECT_NEAR(f.content->anchoredPosition().y, c.contentY, 1e-3f) << c.set;
  }
}

TEST(ScrollViews, ClampedStopsAtTheEdges) {
  ScrollFixture f(ScrollRect::MovementType::Clamped);
  DragFromTo(f.t, Vector2(540, 900), Vector2(540, 900 + 2000), 10);  // far past the bottom
  // The extra frames give any speed left from the drag time to act; the content must still sit
  // exactly on the edge.
  f.t.Frames(30);
  EXPECT_NEAR(f.content->anchoredPosition().y, 600, 1e-3f);
  DragFromTo(f.t, Vector2(540, 900), Vector2(540, 900 - 2000), 10);  // far past the top
  f.t.Frames(30);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-3f);
}

TEST(ScrollViews, ElasticSpringsBackAndInertiaGlides) {
  ScrollFixture f(ScrollRect::MovementType::Elastic);
  DragFromTo(f.t, Vector2(540, 900), Vector2(540, 900 - 300), 5);  // pulled down past the top
  EXPECT_LT(f.content->anchoredPosition().y, 0);
  EXPECT_GT(f.content->anchoredPosition().y, -300);  // the rubber band gives less than the finger
  f.t.Seconds(1);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5f);

  // A flick up: the content goes on after release and comes to rest inside the bounds.
  DragFromTo(f.t, Vector2(540, 900), Vector2(540, 900 + 150), 3);
  // Read straight after the release, so whatever is added later comes from inertia and not from
  // the finger.
  float atRelease = f.content->anchoredPosition().y;
  f.t.Frames(10);
  EXPECT_GT(f.content->anchoredPosition().y, atRelease + 1);
  f.t.Seconds(5);
  // Exactly zero: the glide has to end, not just become too slow to notice.
  EXPECT_EQ(f.scroll->velocity(), Vector2(0, 0));
  EXPECT_GE(f.content->anchoredPosition().y, -0.5f);
  EXPECT_LE(f.content->anchoredPosition().y, 600.5f);
}

TEST(ScrollViews, ItemButtonsDoNotClickWhenDragged) {
  ScrollFixture f(ScrollRect::MovementType::Elastic);
  // The box is placed from the content's centre, 500 below the top, so 400 up leaves it 100 below
  // the top and inside the view.
  auto* item = Box("Item", f.content->gameObject(), 0, 400, 300, 100);  // 100 below the top
  int clicks = 0;
  item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  f.t.Frames(1);
  DragFromTo(f.t, CentreOf(item), CentreOf(item) + Vector2(0, 80));
  EXPECT_EQ(clicks, 0);
  // Ends any glide left from the drag. Otherwise the item could move on between measuring its
  // centre and tapping it.
  f.scroll->StopMovement();
  f.scroll->SetVerticalNormalizedPosition(1);
  f.t.Frames(1);
  Tap(f.t, CentreOf(item));
  EXPECT_EQ(clicks, 1);
}

// The list hangs from the canvas's top left corner, so its children's screen edges follow directly
// from padding, spacing and sizes.
TEST(LayoutGroups, VerticalListWithFitterAndGrid) {
  test::TestWorld t;
  auto* c = MakeCanvas();
  auto* list = CreateUIObject("List", c->transform());
  RT(list)->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  RT(list)->SetPivot(Vector2(0, 1));
  // The height of 10 is replaced by the fitter. The width of 500 stays, since only the vertical
  // fit is set.
  RT(list)->SetSizeDelta(Vector2(500, 10));
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom. The child's width becomes 500 - 10 - 10 = 480, and the
  // first child starts 20 below the list's top.
  v->padding = RectOffset{10, 10, 20, 30};
  v->spacing = 5;
  v->childControlWidth = true;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* a = Box("A", list, 0, 0, 100, 50);
  auto* hidden = Box("Hidden", list, 0, 0, 100, 70);
  hidden->SetActive(false);
  auto* b = Box("B", list, 0, 0, 100, 60);
  t.Frames(1);
  // The inactive child adds neither its 70 nor another gap of 5, so the sum is 165.
  EXPECT_NEAR(RT(list)->rect().height, 20 + 50 + 5 + 60 + 30, 1e-3f);
  Rect ra = RT(a)->GetScreenRect(), rb = RT(b)->GetScreenRect();
  EXPECT_NEAR(ra.xMin(), 10, 1e-3f);
  EXPECT_NEAR(ra.width, 480, 1e-3f);
  EXPECT_NEAR(ra.yMax(), 1920 - 20, 1e-3f);
  EXPECT_NEAR(rb.yMax(), 1920 - 20 - 50 - 5, 1e-3f);

  auto* grid = CreateUIObject("Grid", c->transform());
  // Three columns need 3 * 100 + 2 * 10 = 320, which fits in 330; a fourth would need 430.
  RT(grid)->SetSizeDelta(Vector2(330, 400));
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = Vector2(100, 100);
  g->spacing = Vector2(10, 10);
  std::vector<GameObject*> cells;
  // The cells start at 1 by 1, so the steps of 110 checked below come from cellSize plus spacing
  // and not from the cells' own size.
  for (int i = 0; i < 5; ++i) cells.push_back(Box("Cell" + std::to_string(i), grid, 0, 0, 1, 1));
  t.Frames(1);
  Rect gr = RT(grid)->GetScreenRect();
  // Three columns fit in 330: the fourth cell starts the second row.
  EXPECT_NEAR(RT(cells[2])->GetScreenRect().xMin(), gr.xMin() + 220, 1e-3f);
  EXPECT_NEAR(RT(cells[3])->GetScreenRect().xMin(), gr.xMin(), 1e-3f);
  EXPECT_NEAR(RT(cells[3])->GetScreenRect().yMax(), gr.yMax() - 110, 1e-3f);
}

TEST(InputFields, FocusTypeAndEndEdit) {
  test::TestWorld t;
  auto* c = MakeCanvas();
  auto* go = Box("inputField_Money", c, 0, 0, 400, 80);
  auto* label = CreateUIObject("Text", go->transform());
  auto* f = go->AddComponent<InputField>();
  f->textComponent = label->AddComponent<Text>();
  f->contentType = InputField::ContentType::IntegerNumber;
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  f->SetText("5");
  f->SetText("5");
  EXPECT_EQ(changes, std::vector<std::string>{"5"});
  t.Frames(1);

  // Typed text goes only to a focused field. This event is used up by the frame and does not
  // appear later, when the field gets focus.
  Input::Push(InputEvent{InputEvent::Kind::Text, {}, KeyCode::None, "12", 0});
  t.Frames(1);
  EXPECT_EQ(f->text(), "5");  // not focused yet
  Tap(t, CentreOf(go));
  EXPECT_TRUE(f->isFocused());
  // The integer filter drops the letter and keeps the digits around it, so "5" becomes "512"
  // rather than the whole input being refused.
  Input::Push(InputEvent{InputEvent::Kind::Text, {}, KeyCode::None, "1a2", 0});
  t.Frames(1);
  EXPECT_EQ(f->text(), "512");
  Input::PushKey(KeyCode::Backspace, true);
  Input::PushKey(KeyCode::Backspace, false);
  t.Frames(1);
  EXPECT_EQ(f->text(), "51");
  Input::PushKey(KeyCode::Return, true);
  Input::PushKey(KeyCode::Return, false);
  t.Frames(1);
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"51"});
  // The visible label holds the same text as the field once the edit is over.
  EXPECT_EQ(f->textComponent->text, "51");

  // A tap elsewhere ends an edit too.
  Tap(t, CentreOf(go));
  Tap(t, Vector2(5, 5));
  // The end event fires although this second edit changed nothing, so listeners can get the same
  // text twice.
  EXPECT_EQ(ends, (std::vector<std::string>{"51", "51"}));
}

TEST(Dropdowns, ValueEventsAndTheOpenList) {
  test::TestWorld t;
  auto* c = MakeCanvas();
  auto* go = Box("dropdown_Level", c, 0, 0, 400, 80);
  auto* d = go->AddComponent<Dropdown>();
  d->captionText = CreateUIObject("Label", go->transform())->AddComponent<Text>();
  d->AddOptions({"RedLight", "Candy", "TugOfWar"});
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  // Of the four calls only two fire: 1 is new, the second 1 is no change, 0 is set silently, and 9
  // is cut to index 2.
  d->SetValue(1);
  d->SetValue(1);
  d->SetValueWithoutNotify(0);
  d->SetValue(9);  // clamped to the last option
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(d->captionText->text, "TugOfWar");
  t.Frames(1);

  Tap(t, CentreOf(go));
  ASSERT_TRUE(d->isExpanded());
  // The open list is found by path: it hangs under the canvas, not under the dropdown, and an
  // item's name joins its index and its option text.
  GameObject* item = GameObject::Find("Canvas/Dropdown Blocker/Item 0: RedLight");
  ASSERT_NE(item, nullptr);
  // Gives the newly made list a frame before the item's centre is measured and tapped.
  t.Frames(1);
  Tap(t, CentreOf(item));
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(d->captionText->text, "RedLight");
}

}  // namespace
