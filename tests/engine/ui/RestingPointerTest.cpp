// A pointer that rests while the interface changes under it: hit tests, enter and exit must
// follow every change, as they do for a moving pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

// Two canvases at the same order; "Top" covers the centre of the window, above "Under".
struct Stack {
  // Both canvases use the default order of 0, so the one made later lies on top. Under is 400 by
  // 400 and Top 200 by 200, both centred, so whatever takes Top away from the centre uncovers
  // Under there.
  GameObject* lowCanvas;
  GameObject* under;
  GameObject* highCanvas;
  GameObject* group;
  GameObject* top;
  Stack() {
    lowCanvas = MakeCanvas("Low");
    under = Box("Under", lowCanvas, 0, 0, 400, 400);
    highCanvas = MakeCanvas("High");
    group = CreateUIObject("Group", highCanvas->transform());
    group->AddComponent<CanvasGroup>();
    top = Box("Top", group, 0, 0, 200, 200);
  }
};

struct RestCase {
  const char* what;
  std::function<void(Stack&)> change;
  // Compared with HitName(), which gives an empty string for no hit, so null and "" in this column
  // expect the same thing.
  const char* hit;  // what the resting pointer is over afterwards, or null
};

// The centre of a 1080 by 1920 window. Boxes placed at (0, 0) lie under it only at that size,
// which is why the tests set the size before they build anything.
const Vector2 kPoint(540, 960);

// Runs a fresh hit test at the fixed point instead of reading what the pointer last hovered, so it
// can be asked between frames. An empty string stands for no hit.
std::string HitName() {
  GameObject* go = EventSystem::current()->RaycastUI(kPoint);
  return go ? go->name : "";
}

TEST(RestingPointer, HitTestsFollowEveryChange) {
  // Each row starts from a new Stack in which Top is hit. Switching the group component off leaves
  // Top hit because its blocksRaycasts is still true; clearing that flag is what lets the point
  // through to Under.
  const RestCase cases[] = {
      {"nothing changes", [](Stack&) {}, "Top"},
      {"the top stops taking taps", [](Stack& s) { s.top->GetComponent<Image>()->raycastTarget = false; }, "Under"},
      {"its group stops blocking", [](Stack& s) { s.group->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, "Under"},
      {"its group is switched off", [](Stack& s) { s.group->GetComponent<CanvasGroup>()->SetEnabled(false); }, "Top"},
      {"the top moves away", [](Stack& s) { RT(s.top)->SetAnchoredPosition(Vector2(300, 0)); }, "Under"},
      {"its parent moves away", [](Stack& s) { RT(s.group)->SetAnchoredPosition(Vector2(0, 500)); }, "Under"},
      {"the top shrinks to nothing", [](Stack& s) { s.top->transform()->SetLocalScale(Vector3(0, 0, 1)); }, "Under"},
      {"the lower canvas is sorted above", [](Stack& s) { s.lowCanvas->GetComponent<Canvas>()->sortingOrder = 3; },
       "Under"},
      {"the lower box is put last among its siblings",
       [](Stack& s) {
         // Sibling order decides only between elements under one parent, so Under first joins Top
         // below the group. As the last sibling it then lies above Top.
         s.under->transform()->SetParent(s.group->transform(), false);
         s.under->transform()->SetAsLastSibling();
       },
       "Under"},
      {"and then first again",
       [](Stack& s) {
         // The reparenting is repeated because this row has its own Stack and does not continue
         // from the row before. As the first sibling Under lies beneath Top again.
         s.under->transform()->SetParent(s.group->transform(), false);
         s.under->transform()->SetAsFirstSibling();
       },
       "Top"},
      {"the top is switched off", [](Stack& s) { s.top->SetActive(false); }, "Under"},
      {"its parent is switched off", [](Stack& s) { s.group->SetActive(false); }, "Under"},
      {"the top image is disabled", [](Stack& s) { s.top->GetComponent<Image>()->SetEnabled(false); }, "Under"},
      {"the top's destruction is asked for", [](Stack& s) { Destroy(s.top); }, "Under"},
      {"its parent's destruction is asked for", [](Stack& s) { Destroy(s.group); }, "Under"},
      {"the top image is destroyed", [](Stack& s) { DestroyImmediate(s.top->GetComponent<Image>()); }, "Under"},
      {"the upper canvas is switched off", [](Stack& s) { s.highCanvas->GetComponent<Canvas>()->SetEnabled(false); },
       "Under"},
      {"a new element appears on top", [](Stack& s) { Box("New", s.highCanvas, 0, 0, 50, 50); }, "New"},
      {"a mask clips the top away",
       [](Stack& s) {
         // The mask is 10 wide and centred at 100, so it spans 95 to 105 across and the point at 0
         // falls outside. Top moves along with its parent and spans 0 to 200, so it is the
         // clipping, not the move alone, that this row is after.
         s.group->AddComponent<Mask>();
         RT(s.group)->SetSizeDelta(Vector2(10, 10));
         RT(s.group)->SetAnchoredPosition(Vector2(100, 0));
       },
       "Under"},
      {"the window grows so the point is off the boxes", [](Stack&) { Screen::SetSize(4320, 7680); }, ""},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld t;
    Screen::SetSize(1080, 1920);
    Stack s;
    Input::PushPointerMove(kPoint);
    t.Frames(3);
    // Proves the starting state; without it a row expecting "Under" could pass although Top had
    // never been hit.
    ASSERT_EQ(HitName(), "Top");
    c.change(s);
    // No frame has run since the change, so the answer cannot come from a list refreshed once a
    // frame. In the two Destroy rows the object must already be passed over while its destruction
    // is only pending. The second check, a frame later, shows that the answer holds.
    EXPECT_EQ(HitName(), c.hit ? c.hit : "");  // asked within the frame of the change
    t.Frames(1);
    EXPECT_EQ(HitName(), c.hit ? c.hit : "");
    // The last row leaves the window at 4320 by 7680, so the size is put back after each case.
    Screen::SetSize(1080, 1920);
  }
}

// Canvases of equal order under plain objects: reordering those objects reorders the canvases.
TEST(RestingPointer, ReorderedHoldersOfCanvases) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  GameObject* root = GameObject::Create("Root");
  GameObject* first = GameObject::Create("First", root->transform());
  GameObject* second = GameObject::Create("Second", root->transform());
  // Box returns the image, and root() climbs from it to its canvas, so it is the whole canvas that
  // goes below the plain holder. B's holder is the later sibling, so B starts on top.
  Box("A", MakeCanvas("CanvasA"), 0, 0, 200, 200)->transform()->root()->SetParent(first->transform(), false);
  Box("B", MakeCanvas("CanvasB"), 0, 0, 200, 200)->transform()->root()->SetParent(second->transform(), false);
  Input::PushPointerMove(kPoint);
  t.Frames(2);
  EXPECT_EQ(HitName(), "B");
  // Neither canvas is touched here, only the holder of one, and the first check follows before any
  // frame has run.
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(HitName(), "A");
  t.Frames(1);
  EXPECT_EQ(HitName(), "A");
}

// Writes one line per event with the element's name. The log pointer starts null and is followed
// without a check, so a test must set it before the first frame that can send an event.
struct Hover : Behaviour, IPointerEnterHandler, IPointerExitHandler {
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + gameObject()->name); }
  void OnPointerExit(PointerEventData&) override { log->push_back("exit " + gameObject()->name); }
};

TEST(RestingPointer, EnterAndExitAsThingsMoveUnderIt) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  std::vector<std::string> log;
  Stack s;
  s.top->AddComponent<Hover>()->log = &log;
  s.under->AddComponent<Hover>()->log = &log;
  Input::PushPointerMove(kPoint);
  t.Frames(2);
  EXPECT_EQ(log, std::vector<std::string>{"enter Top"});
  log.clear();
  // A pointer that stays over the same element must not be told again that it entered.
  t.Frames(5);
  EXPECT_TRUE(log.empty());

  // Top now spans 300 to 500 across, clear of the point. The exit has to be logged before the
  // enter.
  RT(s.top)->SetAnchoredPosition(Vector2(400, 0));
  t.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Top", "enter Under"}));
  log.clear();

  // The flag goes off before Top returns to the centre, so Under keeps the pointer and nothing is
  // logged. Setting the flag again, with no movement at all, is then enough to swap the two.
  s.top->GetComponent<Image>()->raycastTarget = false;
  RT(s.top)->SetAnchoredPosition(Vector2(0, 0));
  t.Frames(2);
  EXPECT_TRUE(log.empty());
  s.top->GetComponent<Image>()->raycastTarget = true;
  t.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Under", "enter Top"}));
}

// Moves its element across the window in steps, from Update or, after the draw list is
// made, at the end of the frame.
struct Slider : Behaviour {
  bool atEnd = false;
  float x = -500;
  void Step() {
    x += 100;
    RT(gameObject())->SetAnchoredPosition(Vector2(x, 0));
  }
  void Update() override {
    if (!atEnd) Step();
  }
  // Never ends by itself. Each step comes after the frame's own work, so a hit test made between
  // frames must use the new position, not the one that was drawn.
  Routine Slide() {
    while (true) {
      co_await WaitEndOfFrame();
      Step();
    }
  }
};

TEST(RestingPointer, AnElementMovedEveryFramePassesUnderIt) {
  for (bool atEnd : {false, true}) {
    SCOPED_TRACE(atEnd ? "moved at the end of the frame" : "moved in Update");
    test::TestWorld t;
    Screen::SetSize(1080, 1920);
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    GameObject* box = Box("Box", canvas, -500, 0, 250, 250);
    box->AddComponent<Hover>()->log = &log;
    auto* slider = box->AddComponent<Slider>();
    slider->atEnd = atEnd;
    // Only this mode needs the routine; in the other one Update makes the steps, and the flag
    // keeps the two from both moving the box.
    if (atEnd) slider->StartRoutine(slider->Slide());
    Input::PushPointerMove(kPoint);
    // The box (250 wide) covers the centre while |x| <= 125; it moves by 100 a frame.
    int inside = 0;
    // After the ten frames x has gone from -400 to 500 in steps of 100. Only -100, 0 and 100 lie
    // within 125 of the centre, hence the three frames inside.
    for (int frame = 0; frame < 10; ++frame) {
      t.Frames(1);
      const bool over = std::fabs(slider->x) <= 125;
      EXPECT_EQ(HitName(), over ? "Box" : "") << "frame " << frame << ", x " << slider->x;
      inside += over;
    }
    EXPECT_EQ(inside, 3);
    // Two entries in both modes: the box enters once and leaves once, with no flicker between the
    // three frames it spends under the pointer.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Box", "exit Box"}));
  }
}

}  // namespace
