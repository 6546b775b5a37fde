/*
 * Turns queued raw events into input state that game code polls. Events wait in the current
 * world's queue until BeginFrame applies them in order, and the getters then read the result.
 * Presses and releases are edges with two marks, a frame number for per-frame code and a pending
 * flag for fixed steps, which EndFixedStep clears. With no current world, pushed events are
 * dropped and the getters return neutral values.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {
namespace {

InputState* State() {
  World* w = World::current();
  return w ? &w->input() : nullptr;
}

// A tap in frame 20, which has no fixed step, is seen by that frame's Update; if frame 21 runs two
// fixed steps, the first still finds fixedPending set, and the second does not once EndFixedStep
// has run.
bool Sees(const Edge& e) {
  World* w = World::current();
  if (!w) return false;
  if (w->time.inFixedStep) return e.fixedPending;
  return e.frame == w->time.frameCount;
}

void Mark(Edge& e, long long frame) {
  e.frame = frame;
  e.fixedPending = true;
}

}  // namespace

void InputState::BeginFrame(long long frame) {
  // These values cover one frame only; held, keyHeld and the pointer position carry over.
  pointerDelta = Vector2(0, 0);
  textTyped.clear();
  scroll = 0;
  for (const InputEvent& e : queue) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        pointerDelta = pointerDelta + (e.position - pointer);
        pointer = e.position;
        held = true;
        Mark(down, frame);
        break;
      case InputEvent::Kind::PointerMove:
        // Each event is measured from where the one before left the pointer, so moves add up: from
        // (10, 10) to (14, 10) and then (20, 10) gives (10, 0).
        pointerDelta = pointerDelta + (e.position - pointer);
        pointer = e.position;
        break;
      case InputEvent::Kind::PointerUp:
        pointerDelta = pointerDelta + (e.position - pointer);
        pointer = e.position;
        // A press and release in one frame leave held false, but both edges are marked, so the tap
        // is not lost.
        held = false;
        Mark(up, frame);
        break;
      case InputEvent::Kind::KeyDown: {
        int k = static_cast<int>(e.key);
        // Repeated KeyDown events for a key already held make no new press edge.
        if (!keyHeld[k]) Mark(keyDown[k], frame);
        keyHeld[k] = true;
        break;
      }
      case InputEvent::Kind::KeyUp: {
        int k = static_cast<int>(e.key);
        keyHeld[k] = false;
        Mark(keyUp[k], frame);
        break;
      }
      case InputEvent::Kind::Text: textTyped += e.text; break;
      case InputEvent::Kind::Scroll: scroll += e.scroll; break;
    }
  }
  queue.clear();
}

void InputState::EndFixedStep() {
  // The frame numbers stay, so Update in the same frame still sees the edges.
  down.fixedPending = up.fixedPending = false;
  for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) keyDown[i].fixedPending = keyUp[i].fixedPending = false;
}

void Input::Push(const InputEvent& e) {
  if (InputState* s = State()) s->queue.push_back(e);
}

Vector2 Input::mousePosition() {
  InputState* s = State();
  return s ? s->pointer : Vector2(0, 0);
}

Vector2 Input::pointerDelta() {
  InputState* s = State();
  return s ? s->pointerDelta : Vector2(0, 0);
}

bool Input::GetMouseButtonDown(int button) {
  InputState* s = State();
  return s && button == 0 && Sees(s->down);
}

bool Input::GetMouseButton(int button) {
  InputState* s = State();
  return s && button == 0 && s->held;
}

bool Input::GetMouseButtonUp(int button) {
  InputState* s = State();
  return s && button == 0 && Sees(s->up);
}

int Input::touchCount() {
  InputState* s = State();
  if (!s) return 0;
  // The touch still counts in the frame of its release, so that loops over touches can read the
  // Ended phase.
  return (s->held || Sees(s->up)) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  Touch t;
  InputState* s = State();
  // Another index gives a default Touch whose phase is Began, so touchCount is the test for
  // whether a touch exists.
  if (!s || index != 0) return t;
  t.position = s->pointer;
  t.deltaPosition = s->pointerDelta;
  if (Sees(s->down)) t.phase = TouchPhase::Began;
  else if (Sees(s->up)) t.phase = TouchPhase::Ended;
  else if (s->pointerDelta.sqrMagnitude() > 0) t.phase = TouchPhase::Moved;
  else t.phase = TouchPhase::Stationary;
  return t;
}

bool Input::GetKeyDown(KeyCode key) {
  InputState* s = State();
  return s && Sees(s->keyDown[static_cast<int>(key)]);
}

bool Input::GetKey(KeyCode key) {
  InputState* s = State();
  return s && s->keyHeld[static_cast<int>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
  InputState* s = State();
  return s && Sees(s->keyUp[static_cast<int>(key)]);
}

const std::string& Input::textTyped() {
  // Gives the returned reference something lasting to refer to when there is no world.
  static const std::string empty;
  InputState* s = State();
  return s ? s->textTyped : empty;
}

float Input::mouseScroll() {
  InputState* s = State();
  return s ? s->scroll : 0;
}

bool Input::anyKeyDown() {
  InputState* s = State();
  if (!s) return false;
  if (Sees(s->down)) return true;
  // Starts at 1 to skip KeyCode::None; a pointer press has already counted as a key above.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
    if (Sees(s->keyDown[i])) return true;
  return false;
}

}  // namespace engine
