/*
 * Turns one pointer sample a frame into handler calls. OnFrameStart lays the interface out, picks
 * the object under the pointer, then passes it to Hover, Press, Drag and Release in that order.
 * These share the object handles and three flags, which Data() copies into the event just before a
 * handler sees it. Handlers run in the middle of these steps and can change the state, so the
 * order of handle updates and handler calls matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SafeCall.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// A function-local static is built on first use, so the raycaster can be set during static
// initialisation. One raycaster serves all worlds.
EventSystem::WorldRaycaster& Raycaster() {
  static EventSystem::WorldRaycaster r;
  return r;
}

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::current();
  return w ? w->FindSystem<EventSystem>() : nullptr;
}

void EventSystem::SetWorldRaycaster(WorldRaycaster raycaster) { Raycaster() = std::move(raycaster); }

GameObject* EventSystem::RaycastUI(Vector2 p) const {
  UiSystem* ui = UiSystem::Find();
  if (!ui) return nullptr;
  std::vector<Graphic*>& hits = hitScratch_;
  ui->Raycast(p, hits);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

// Tests the mouse position at the time of the call, not the one stored at frame start.
bool EventSystem::IsPointerOverUI() {
  EventSystem* es = current();
  return es && es->RaycastUI(Input::mousePosition()) != nullptr;
}

GameObject* EventSystem::Pick(Vector2 p, bool world) const {
  if (GameObject* ui = RaycastUI(p)) return ui;
  if (!world) return nullptr;
  GameObject* hit = nullptr;
  // The hit stays null when no raycaster is set or when it throws.
  if (Raycaster()) CallSafely("the world raycaster", [&] { hit = Raycaster()(p); });
  return hit;
}

std::string EventSystem::PathOf(const GameObject* go) {
  std::vector<const GameObject*> chain;
  // Collected from the object up to its root, then joined in reverse. A null object gives an empty
  // path.
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name;
  }
  return path;
}

// The list is cut at the front: at 1000 entries the oldest 500 go and the new one makes 501, so an
// index kept by a reader no longer fits.
void EventSystem::RecordButtonClick(const GameObject* button) {
  std::string path = PathOf(button);
  // A long session keeps only the latest presses.
  if (clickedButtons.size() >= 1000) clickedButtons.erase(clickedButtons.begin(), clickedButtons.begin() + 500);
  clickedButtons.push_back(path);
  Trace::Emit("button", {{"path", path}});
  // Looping over a copy lets a callback add or remove callbacks without breaking the iteration.
  std::vector<std::function<void(const std::string&)>> callbacks = onButtonClicked;
  for (auto& cb : callbacks)
    if (cb) CallSafely("a button click recorder", [&] { cb(path); });
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* old = selected_.get();
  if (old == go) return;
  // Stored before the handlers run, so that a nested call from OnDeselect or OnSelect compares
  // against the new selection.
  selected_ = Ref<GameObject>(go);
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
  if (go) Execute<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
}

// Handler writes to the fields set here last only until the next call; useDragThreshold is not
// among them, so a change to it holds until the next press.
PointerEventData& EventSystem::Data() {
  data_.pointerPress = press_.get();
  data_.rawPointerPress = rawPress_.get();
  data_.pointerDrag = drag_.get();
  data_.pointerEnter = enter_.get();
  data_.dragging = dragging_;
  data_.eligibleForClick = eligibleForClick_;
  return data_;
}

void EventSystem::Hover(GameObject* hit) {
  // Moving between two children of the same enter handler resolves to the same object and raises
  // nothing.
  GameObject* newEnter = GetEventHandler<IPointerEnterHandler>(hit);
  GameObject* old = enter_.get();
  if (newEnter == old) return;
  // The exit goes to the object that got the enter (skipped if it has gone inactive since).
  if (old) Execute<IPointerExitHandler>(old, [&](IPointerExitHandler* h) { h->OnPointerExit(Data()); });
  // Switched between the two calls: the exit still sees the old pointerEnter, the enter sees the
  // new one.
  enter_ = Ref<GameObject>(newEnter);
  if (newEnter) Execute<IPointerEnterHandler>(newEnter, [&](IPointerEnterHandler* h) { h->OnPointerEnter(Data()); });
}

void EventSystem::Press(GameObject* hit) {
  pressed_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  data_.pressPosition = data_.position;
  // Set again for each press, before the potential-drag handler, which may clear it to drag
  // without a threshold.
  data_.useDragThreshold = true;
  rawPress_ = Ref<GameObject>(hit);
  press_.reset();
  drag_.reset();

  GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
  // Runs before the down event. A press on nothing selectable selects null, which is what ends a
  // text edit on a tap elsewhere.
  SetSelectedGameObject(selectable);

  GameObject* down = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(Data()); });
  // Without a down handler the click handler takes the press, since Release clicks only when the
  // pressed object is also the click target.
  if (!down) down = GetEventHandler<IPointerClickHandler>(hit);
  press_ = Ref<GameObject>(down);
  drag_ = Ref<GameObject>(GetEventHandler<IDragHandler>(hit));
  if (GameObject* d = drag_.get())
    Execute<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(Data()); });
}

void EventSystem::Drag() {
  GameObject* d = drag_.get();
  if (!pressed_ || !d) return;
  if (!dragging_) {
    float dist = Vector2::Distance(data_.pressPosition, data_.position);
    // With a threshold of 10, a move of 9.9 pixels does nothing and one of exactly 10 starts the
    // drag. After that the distance is not tested again.
    if (data_.useDragThreshold && dist < dragThreshold) return;
    dragging_ = true;
    // A drag takes the press away from a button under it: no click follows.
    if (GameObject* p = press_.get(); p && p != d) {
      Execute<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->OnPointerUp(Data()); });
      press_.reset();
    }
    // Also covers an object that is both pressed and dragged: it keeps its press and gets the up
    // event, but no click.
    eligibleForClick_ = false;
    Execute<IBeginDragHandler>(d, [&](IBeginDragHandler* h) { h->OnBeginDrag(Data()); });
  }
  // The handle is read again because OnBeginDrag has just run. The frame that begins a drag also
  // sends its first OnDrag if the pointer moved.
  if (dragging_ && drag_.get() && data_.delta.sqrMagnitude() > 0)
    Execute<IDragHandler>(drag_.get(), [&](IDragHandler* h) { h->OnDrag(Data()); });
}

void EventSystem::Release(GameObject* hit) {
  if (!pressed_) return;
  GameObject* p = press_.get();
  if (p) Execute<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->OnPointerUp(Data()); });
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
  if (p && p == clickTarget && eligibleForClick_)
    Execute<IPointerClickHandler>(p, [&](IPointerClickHandler* h) { h->OnPointerClick(Data()); });
  if (GameObject* d = drag_.get(); d && dragging_)
    Execute<IEndDragHandler>(d, [&](IEndDragHandler* h) { h->OnEndDrag(Data()); });
  // Cleared last, so that the up, click and end-drag handlers still see the press and drag
  // objects.
  pressed_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  press_.reset();
  rawPress_.reset();
  drag_.reset();
}

void EventSystem::OnFrameStart() {
  data_.position = Input::mousePosition();
  data_.delta = Input::pointerDelta();
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  bool held = Input::GetMouseButton(0);

  // Layout comes first so that the hit test uses this frame's rectangles.
  if (UiSystem* ui = UiSystem::Find()) ui->RunLayout();
  // The world's ray (a physics cast each frame) only matters to a press, a drag, what the
  // pointer entered, or an enter handler a 3D hit could reach.
  const bool world = down || up || pressed_ || enter_.get() || IPointerEnterHandler::OutsideInterface() > 0;
  GameObject* hit = Pick(data_.position, world);
  data_.pointerCurrentRaycast = hit;

  Hover(hit);
  if (down && up && held) {
    // Released and pressed again within the frame.
    Release(hit);
    Press(hit);
    return;
  }
  if (down) Press(hit);
  // A press and release in one frame skip the drag step, so they stay a click even when a handler
  // turned the threshold off.
  if (pressed_ && !(down && up)) Drag();
  if (up) Release(hit);
}

}  // namespace engine::ui
