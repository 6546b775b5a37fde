#pragma once
// Polled input of the current world: the pointer (touch 0, or the mouse's left button),
// keys and the back key. Screen positions are in window pixels with the origin at the
// bottom left. Press and release edges stay visible until both the next frame and the
// next fixed step have seen them, so code reading them in FixedUpdate neither misses
// nor doubles a tap.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode {
  None, Escape, Space, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, LeftShift, LeftControl,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Raw events from a backend or a test, applied at the start of the next frame.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll };
  Kind kind;
  Vector2 position;
  KeyCode key = KeyCode::None;
  std::string text;
  float scroll = 0;
};

struct Edge {
  long long frame = -1;   // the frame whose Update sees it
  bool fixedPending = false;
};

struct InputState {
  std::vector<InputEvent> queue;
  Vector2 pointer;
  Vector2 pointerDelta;
  bool held = false;
  Edge down, up;
  bool keyHeld[static_cast<int>(KeyCode::Count)] = {};
  Edge keyDown[static_cast<int>(KeyCode::Count)];
  Edge keyUp[static_cast<int>(KeyCode::Count)];
  std::string textTyped;
  float scroll = 0;

  void BeginFrame(long long frame);
  void EndFixedStep();
};

class Input {
 public:
  static void Push(const InputEvent& e);
  static void PushPointerDown(Vector2 p) { Push(InputEvent{InputEvent::Kind::PointerDown, p, KeyCode::None, {}, 0}); }
  static void PushPointerMove(Vector2 p) { Push(InputEvent{InputEvent::Kind::PointerMove, p, KeyCode::None, {}, 0}); }
  static void PushPointerUp(Vector2 p) { Push(InputEvent{InputEvent::Kind::PointerUp, p, KeyCode::None, {}, 0}); }
  static void PushKey(KeyCode k, bool down) {
    Push(InputEvent{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, k, {}, 0});
  }

  static Vector2 mousePosition();
  static Vector2 pointerDelta();
  // Mouse button 0 stands for touch 0; other buttons are not used by the game.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Escape on the desktop, the back button on a phone.
  static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }
  static const std::string& textTyped();
  static float mouseScroll();
  static bool anyKeyDown();
};

}  // namespace engine
