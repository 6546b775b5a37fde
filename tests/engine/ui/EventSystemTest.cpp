/*
 * Checks how pointer input finds its target and which events follow. Hit testing picks one object
 * for a point; handlers on it or its parents then get the pointer events, and buttons turn a
 * completed press into a click. Input is queued and handled when a frame runs, so the tests push
 * it, run frames and then read a log. A callback for the 3D world is asked only where the
 * interface was not hit. Coordinates are screen pixels with y growing upward, and a centred box
 * has its middle at (540, 960).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

// A scene described by a function instead of data, so that it can be built inside the world made
// for its case.
struct HitCase {
  const char* what;
  // Builds the scene and returns the point to test.
  std::function<Vector2()> build;
  const char* expected;  // name of the object hit, or null
};

TEST(HitTesting, TopMostTargetFirst) {
  // Most cases lay two targets over the same point, so the answer depends on the rule named in the
  // text and not on geometry. Boxes of 200 by 200 at the centre span 440 to 640 across and 860 to
  // 1060 up.
  const HitCase cases[] = {
      {"later sibling on top",
       [] {
         auto* c = MakeCanvas();
         Box("Early", c, 0, 0, 200, 200);
         // Moved 50 to the right, it spans 490 to 690, so x = 560 lies in both boxes.
         Box("Late", c, 50, 0, 200, 200);
         return Vector2(560, 960);
       },
       "Late"},
      {"a child above its parent",
       [] {
         auto* c = MakeCanvas();
         auto* p = Box("Parent", c, 0, 0, 400, 400);
         Box("Child", p, 0, 0, 100, 100);
         return Vector2(540, 960);
       },
       "Child"},
      {"the parent where the child is not",
       [] {
         auto* c = MakeCanvas();
         auto* p = Box("Parent", c, 0, 0, 400, 400);
         Box("Child", p, 0, 0, 100, 100);
         // The child spans 490 to 590 and the parent 340 to 740, so x = 700 touches only the
         // parent.
         return Vector2(700, 960);
       },
       "Parent"},
      {"higher sort order wins though made first",
       [] {
         auto* top = MakeCanvas("Popups", 5);
         Box("OnTop", top, 0, 0, 200, 200);
         auto* low = MakeCanvas("Forms", 0);
         Box("Below", low, 0, 0, 200, 200);
         return Vector2(540, 960);
       },
       "OnTop"},
      {"equal sort order: the later root on top",
       [] {
         // Neither canvas is given a sort order, so they tie and the one made later wins.
         Box("First", MakeCanvas("A"), 0, 0, 200, 200);
         Box("Second", MakeCanvas("B"), 0, 0, 200, 200);
         return Vector2(540, 960);
       },
       "Second"},
      {"a group that does not block lets the tap through",
       [] {
         auto* c = MakeCanvas();
         Box("Under", c, 0, 0, 200, 200);
         auto* over = Box("Over", c, 0, 0, 200, 200);
         // The group sits on the same object as the image, so it switches off hits on that image
         // itself.
         over->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         return Vector2(540, 960);
       },
       "Under"},
      {"non-blocking group above blocks its children too",
       [] {
         auto* c = MakeCanvas();
         Box("Under", c, 0, 0, 200, 200);
         auto* g = CreateUIObject("Group", c->transform());
         g->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         Box("Inside", g, 0, 0, 200, 200);
         return Vector2(540, 960);
       },
       "Under"},
      {"an invisible full-screen blocker still blocks",
       [] {
         auto* c = MakeCanvas();
         Box("Button", c, 0, 0, 200, 200);
         auto* blocker = FullScreen("BlockInput", MakeCanvas("Top", 10));
         // Alpha 0 makes it invisible but not absent: hit testing looks at raycastTarget and
         // groups, not at colour.
         blocker->GetComponent<Image>()->color = Color(0, 0, 0, 0);
         return Vector2(540, 960);
       },
       "BlockInput"},
      {"a group at alpha 0 still takes taps",
       [] {
         auto* c = MakeCanvas();
         c->AddComponent<CanvasGroup>()->alpha = 0;
         Box("Hidden", c, 0, 0, 200, 200);
         return Vector2(540, 960);
       },
       "Hidden"},
      {"raycastTarget off passes through",
       [] {
         auto* c = MakeCanvas();
         Box("Under", c, 0, 0, 200, 200);
         Box("Label", c, 0, 0, 200, 200)->GetComponent<Image>()->raycastTarget = false;
         return Vector2(540, 960);
       },
       "Under"},
      {"inactive objects are ignored",
       [] {
         auto* c = MakeCanvas();
         Box("Under", c, 0, 0, 200, 200);
         Box("Off", c, 0, 0, 200, 200)->SetActive(false);
         return Vector2(540, 960);
       },
       "Under"},
      {"children of an inactive parent are ignored",
       [] {
         auto* c = MakeCanvas();
         Box("Under", c, 0, 0, 200, 200);
         auto* p = Box("OffParent", c, 300, 300, 10, 10);
         // The offsets cancel out, so the child covers the tested point although its parent is
         // elsewhere. Only the parent's inactive state keeps it from being hit.
         Box("Child", p, -300, -300, 200, 200);
         p->SetActive(false);
         return Vector2(540, 960);
       },
       "Under"},
      {"disabled graphics are ignored",
       [] {
         auto* c = MakeCanvas();
         Box("Under", c, 0, 0, 200, 200);
         Box("Disabled", c, 0, 0, 200, 200)->GetComponent<Image>()->SetEnabled(false);
         return Vector2(540, 960);
       },
       "Under"},
      {"a part clipped by a mask takes no tap",
       [] {
         auto* c = MakeCanvas();
         Box("Under", c, 0, 200, 200, 200);
         auto* view = Box("Viewport", c, 0, 0, 200, 200);
         view->AddComponent<Mask>();
         Box("Item", view, 0, 100, 200, 200);  // its upper half sticks out of the viewport
         // At y = 1110 the point is inside the item, which spans 960 to 1160, but above the
         // viewport, which ends at 1060. The box behind, from 1060 to 1260, gets the hit.
         return Vector2(540, 960 + 150);
       },
       "Under"},
      {"nothing there",
       [] {
         Box("Small", MakeCanvas(), 0, 0, 10, 10);
         // The small box spans only 535 to 545 in both axes around the middle, so this point hits
         // nothing.
         return Vector2(10, 10);
       },
       nullptr},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for every case and before build runs, so objects from one scene can't be hit in
    // the next.
    test::TestWorld t;
    Vector2 p = c.build();
    // Runs a frame between building the scene and asking, so the hit test sees it set up.
    t.Frames(1);
    GameObject* hit = EventSystem::current()->RaycastUI(p);
    if (!c.expected) {
      EXPECT_EQ(hit, nullptr);
    } else {
      // Stops before hit->name is read through a null pointer.
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->name, c.expected);
    }
  }
}

// Logs every pointer event it gets.
struct Probe : Behaviour,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IPointerEnterHandler,
               IPointerExitHandler,
               IInitializePotentialDragHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
  // Has to be set before the first event arrives, because Note writes straight through it. The
  // vector belongs to the test, which lets several probes or phases share one log.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) { log->push_back(what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// One probe goes through a tap, a drag and a move away. The log is cleared between the phases but
// the pointer state is not, so each phase starts where the last one left the pointer.
TEST(PointerEvents, OrderOfATapAndOfADrag) {
  test::TestWorld t;
  std::vector<std::string> log;
  auto* c = MakeCanvas();
  auto* box = Box("Box", c, 0, 0, 400, 400);
  // The handler sits on the parent: events bubble up from the image hit.
  auto* inner = Box("Inner", box, 0, 0, 100, 100);
  box->AddComponent<Probe>()->log = &log;
  t.Frames(1);
  Tap(t, CentreOf(inner));
  // The potential drag is announced on every press, even when no drag follows, and the click comes
  // after the up.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "init", "up", "click"}));

  log.clear();
  // There is no "enter" this time, as the pointer has been over the box since the tap. A finished
  // drag gives "end" after "up" and no click.
  DragFromTo(t, Vector2(540, 960), Vector2(540, 960 + 100), 4);
  // 25 pixels a frame: the first move passes the threshold and drags at once.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "init", "begin", "drag", "drag", "drag", "drag", "up", "end"}));

  log.clear();
  // The box spans 340 to 740, so (10, 10) is well outside and the move alone brings the exit.
  Input::PushPointerMove(Vector2(10, 10));
  t.Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
}

TEST(PointerEvents, MovesBelowTheThresholdStillClick) {
  test::TestWorld t;
  std::vector<std::string> log;
  auto* box = Box("Box", MakeCanvas(), 0, 0, 400, 400);
  box->AddComponent<Probe>()->log = &log;
  t.Frames(1);
  // Two moves of 2.5 pixels each add up to 5, which stays under the drag threshold, so the press
  // still counts as a tap.
  DragFromTo(t, Vector2(540, 960), Vector2(545, 960), 2);
  EXPECT_EQ(log.back(), "click");
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("begin")), 0);
}

// What a player does to the button and how many clicks should come of it. The action gets the
// world because it has to run frames itself.
struct ClickCase {
  const char* what;
  std::function<void(test::TestWorld&, GameObject* button)> act;
  int clicks;
};

TEST(Buttons, WhenAPressClicks) {
  const ClickCase cases[] = {
      {"a tap", [](test::TestWorld& t, GameObject* b) { Tap(t, CentreOf(b)); }, 1},
      {"pressed, released over it a few frames later",
       [](test::TestWorld& t, GameObject* b) {
         Input::PushPointerDown(CentreOf(b));
         // Holding longer changes nothing: a click depends on where the release happens, not on
         // how soon.
         t.Frames(3);
         Input::PushPointerUp(CentreOf(b));
         t.Frames(1);
       },
       1},
      {"released outside it",
       [](test::TestWorld& t, GameObject* b) { DragFromTo(t, CentreOf(b), Vector2(20, 20)); }, 0},
      {"a drag inside a scroll-like parent takes the press",
       [](test::TestWorld& t, GameObject* b) {
         // The handler does nothing; what matters is that the button's parent accepts drags, so
         // the movement goes to it and no click follows.
         struct Dragger : Behaviour, IDragHandler {
           void OnDrag(PointerEventData&) override {}
         };
         b->transform()->parent()->gameObject()->AddComponent<Dragger>();
         DragFromTo(t, CentreOf(b), CentreOf(b) + Vector2(0, 60));
       },
       0},
      {"not interactable",
       [](test::TestWorld& t, GameObject* b) {
         b->GetComponent<Button>()->SetInteractable(false);
         Tap(t, CentreOf(b));
       },
       0},
      {"a canvas group above is not interactable",
       [](test::TestWorld& t, GameObject* b) {
         // Put on the form, not on the button, to show that the flag reaches down to children.
         b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         Tap(t, CentreOf(b));
       },
       0},
      {"hidden behind a blocker",
       [](test::TestWorld& t, GameObject* b) {
         // The clear image is on a canvas with a higher sort order, so it takes the tap before the
         // button can.
         FullScreen("Blocker", MakeCanvas("Top", 9))->GetComponent<Image>()->color = Color(0, 0, 0, 0);
         Tap(t, CentreOf(b));
       },
       0},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld t;
    auto* canvas = MakeCanvas();
    // The form fills the screen, so a release beside the button still lands on an interface
    // object, just not on the button.
    auto* form = Box("Form", canvas, 0, 0, 1080, 1920);
    auto* b = Box("Btn_Play", form, 0, -300, 300, 120);
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    t.Frames(1);
    c.act(t, b);
    EXPECT_EQ(clicks, c.clicks);
    // The event system's own record must agree with the listener: a refused press leaves no entry
    // there either.
    EXPECT_EQ(EventSystem::current()->clickedButtons.size(), static_cast<std::size_t>(c.clicks));
  }
}

// A click is reported in two ways, in the stored list and through the callback, both with the path
// of names from the root canvas down.
TEST(Buttons, PressesAreRecordedByPath) {
  test::TestWorld t;
  auto* form = Box("Form", MakeCanvas(), 0, 0, 1080, 1920);
  auto* b = Box("Btn_Play", form, 0, 0, 300, 120);
  b->AddComponent<Button>();
  std::vector<std::string> seen;
  t.Frames(1);
  EventSystem::current()->onButtonClicked.push_back([&](const std::string& p) { seen.push_back(p); });
  Tap(t, CentreOf(b));
  EXPECT_EQ(EventSystem::current()->clickedButtons, std::vector<std::string>{"Canvas/Form/Btn_Play"});
  EXPECT_EQ(seen, std::vector<std::string>{"Canvas/Form/Btn_Play"});
}

// Listeners can be removed by key, by the number AddListener returns, or all at once. Listeners
// that remain keep the order in which they were added.
TEST(Buttons, ListenerIdentity) {
  test::TestWorld t;
  auto* b = Box("Btn", MakeCanvas(), 0, 0, 300, 120)->AddComponent<Button>();
  std::vector<std::string> ran;
  int owner = 0;
  // A key is an owner's address plus a name, and both must match on removal. The int serves only
  // as an address here.
  b->onClick.AddListener(ListenerKey{&owner, "First"}, [&] { ran.push_back("first"); });
  b->onClick.AddListener(ListenerKey{&owner, "Second"}, [&] { ran.push_back("second"); });
  int third = b->onClick.AddListener([&] { ran.push_back("third"); });
  // Runs the listeners directly, with no pointer or frame involved.
  b->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));

  ran.clear();
  b->onClick.RemoveListener(ListenerKey{&owner, "First"});
  b->onClick.RemoveListener(ListenerKey{nullptr, "Second"});  // another owner: not removed
  b->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "third"}));

  ran.clear();
  b->onClick.RemoveListener(third);
  b->Press();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});

  ran.clear();
  b->onClick.RemoveAllListeners();
  b->Press();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(b->onClick.listenerCount(), 0);
}

TEST(Buttons, AThrowingListenerIsLoggedAndTheOthersRun) {
  test::TestWorld t;
  // Made before the press so that the error logged during it is captured.
  LogCapture logs;
  auto* b = Box("Btn", MakeCanvas(), 0, 0, 300, 120)->AddComponent<Button>();
  int after = 0;
  // Added first on purpose: the counter behind it only moves if the exception is caught for each
  // listener and not around the whole loop.
  b->onClick.AddListener([] { throw std::runtime_error("boom"); });
  b->onClick.AddListener([&] { ++after; });
  b->Press();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(logs.ContainsSubstring(LogLevel::Error, "boom"));
}

// Follows the tint through held, released and disabled. Each change is read after a frame, because
// that is when input and state reach the image.
TEST(Buttons, PressedTintWhileHeld) {
  test::TestWorld t;
  auto* go = Box("Btn", MakeCanvas(), 0, 0, 300, 120);
  auto* b = go->AddComponent<Button>();
  auto* img = go->GetComponent<Image>();
  t.Frames(1);
  Input::PushPointerDown(CentreOf(go));
  t.Frames(1);
  EXPECT_EQ(img->tint, b->colors.pressedColor);
  Input::PushPointerUp(CentreOf(go));
  t.Frames(1);
  EXPECT_EQ(img->tint, b->colors.highlightedColor);  // the pointer is still over it
  b->SetInteractable(false);
  t.Frames(1);
  EXPECT_EQ(img->tint, b->colors.disabledColor);
}

// The world callback answers with the same object for every point, so whether it is asked depends
// only on what the interface hit.
TEST(WorldRaycaster, UsedOnlyWhenNoInterfaceIsHit) {
  test::TestWorld t;
  std::vector<std::string> log;
  GameObject* thing = GameObject::Create("Thing3D");
  thing->AddComponent<Probe>()->log = &log;
  std::vector<Vector2> asked;
  EventSystem::SetWorldRaycaster([&](Vector2 p) {
    asked.push_back(p);
    return thing;
  });
  Box("Panel", MakeCanvas(), 0, 0, 200, 200);
  // Puts the pointer over the panel first, then clears both logs, so events from its starting
  // position don't count in the checks below.
  Input::PushPointerMove(Vector2(540, 960));
  t.Frames(1);
  asked.clear();
  log.clear();
  Tap(t, Vector2(540, 960));  // on the panel
  EXPECT_TRUE(log.empty());
  // The callback must not even be called, which is stricter than ignoring its answer.
  EXPECT_TRUE(asked.empty());
  Tap(t, Vector2(50, 50));  // beside it
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "init", "up", "click"}));
  EXPECT_FALSE(asked.empty());
  // The callback is static and holds references to locals of this test, so it has to be removed
  // before they go out of scope.
  EventSystem::SetWorldRaycaster(nullptr);
}

// The world's ray is cast for a resting pointer only while a 3D hit could reach an enter
// handler; presses always cast it.
TEST(WorldRaycaster, ARestingPointerCastsOnlyForHandlersOutsideTheInterface) {
  // The counter is set to zero before each phase that counts, and a phase of two frames must then
  // give either 0 or exactly 2, one ray a frame.
  test::TestWorld t;
  std::vector<std::string> log;
  GameObject* thing = GameObject::Create("Thing3D");
  int asked = 0;
  EventSystem::SetWorldRaycaster([&](Vector2) {
    ++asked;
    return thing;
  });
  GameObject* canvas = MakeCanvas();
  // The button can be entered too, but it is under a canvas, so it gives no reason to ask the
  // world.
  Box("Panel", canvas, 0, 0, 200, 200)->AddComponent<Button>();
  Input::PushPointerMove(Vector2(50, 50));  // beside the panel
  t.Frames(3);
  EXPECT_EQ(asked, 0) << "only interface handlers: no ray";
  Tap(t, Vector2(50, 50));
  EXPECT_GT(asked, 0) << "a press asks";
  // Lets the tap settle for a frame, so that rays belonging to the press are not counted as rays
  // of a resting pointer.
  t.Frames(1);
  asked = 0;
  t.Frames(2);
  EXPECT_EQ(asked, 0);

  auto* probe = thing->AddComponent<Probe>();
  probe->log = &log;
  t.Frames(2);
  EXPECT_EQ(asked, 2) << "a 3D enter handler: asked every frame";
  // Asked in both frames, but the probe is entered just once, since the pointer stays on the same
  // object.
  EXPECT_EQ(log, std::vector<std::string>{"enter"});

  // Removes the handler while the pointer is still inside its object, the case where stale state
  // could keep the rays going.
  DestroyImmediate(probe);
  t.Frames(1);  // the entered object is left
  asked = 0;
  t.Frames(2);
  EXPECT_EQ(asked, 0) << "nothing entered and no handler outside the interface";

  // A selectable on a plain object is outside the interface.
  GameObject* knob = GameObject::Create("Knob3D");
  // A button counts as an enter handler through its highlight, even with no canvas above it and no
  // listener added.
  auto* knobButton = knob->AddComponent<Button>();
  t.Frames(2);
  EXPECT_EQ(asked, 2);

  // One switched off, or on an object never switched on, cannot be entered: no ray for it.
  knobButton->SetEnabled(false);
  // Uses up a frame after the switch before counting starts, as above.
  t.Frames(1);
  asked = 0;
  t.Frames(2);
  EXPECT_EQ(asked, 0) << "a disabled selectable";
  GameObject* hidden = GameObject::Create("Hidden3D");
  // Switched off before the button is added, so the component has never been active when the
  // frames run.
  hidden->SetActive(false);
  hidden->AddComponent<Button>();
  t.Frames(2);
  EXPECT_EQ(asked, 0) << "a selectable on an inactive object";
  hidden->SetActive(true);
  t.Frames(2);
  // The counter was still 0 from the check before, so these 2 both come from the frames after
  // activation.
  EXPECT_EQ(asked, 2) << "shown: asked again";
  EventSystem::SetWorldRaycaster(nullptr);
}

// The answer is refreshed by frames: after each move one frame has to run before the static query
// reflects the new position. The panel spans 440 to 640 across, so (5, 5) is outside it.
TEST(PointerOverUI, FollowsThePointer) {
  test::TestWorld t;
  Box("Panel", MakeCanvas(), 0, 0, 200, 200);
  Input::PushPointerMove(Vector2(540, 960));
  t.Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Input::PushPointerMove(Vector2(5, 5));
  t.Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

}  // namespace
