#pragma once
// Tweens authored in scene data: a component with from/to values that plays its own
// object forwards (from -> to) or backwards (from where it is back to the start).
// A component that has never played stands at its start. It pauses while its object is
// inactive and goes on when it comes back; with playOnEnable it restarts on every enable.
//
// Events: onLoopComplete at every loop end, onComplete when a forward play ends.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class TweenComponent : public Behaviour {
 public:
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool playOnEnable = false;
  ui::UiEvent<> onComplete;
  ui::UiEvent<> onLoopComplete;

  void PlayForward();
  void PlayBackward();
  // From the start, delay included.
  void Restart();
  // To the start, stopped.
  void Rewind();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Puts the object at an eased fraction of the way from `from` to `to` (may overshoot).
  virtual void Sample(float fraction) = 0;

 private:
  void Ensure();
  TweenPtr tween_;
  bool resume_ = false;
};

class TweenPosition : public TweenComponent {
 public:
  Vector3 from, to;
  bool worldSpace = false;

 protected:
  void Sample(float f) override;
};

class TweenAnchoredPosition : public TweenComponent {
 public:
  Vector2 from, to;

 protected:
  void Sample(float f) override;
};

// Euler angles, interpolated as numbers (0 to 360 turns a full circle).
class TweenRotation : public TweenComponent {
 public:
  Vector3 from, to;
  bool worldSpace = false;

 protected:
  void Sample(float f) override;
};

class TweenScale : public TweenComponent {
 public:
  Vector3 from{1, 1, 1}, to{1, 1, 1};

 protected:
  void Sample(float f) override;
};

// The object's image or text; `apply` instead when set (a material's colour).
class TweenColor : public TweenComponent {
 public:
  Color from = Color::white, to = Color::white;
  std::function<void(const Color&)> apply;

 protected:
  void Sample(float f) override;
};

// The object's canvas group, else its image or text; `apply` instead when set.
class TweenAlpha : public TweenComponent {
 public:
  float from = 1, to = 0;
  std::function<void(float)> apply;

 protected:
  void Sample(float f) override;
};

// Along straight segments through the points at an even speed; with lookAhead >= 0 the
// object faces the point that far ahead (a fraction of the whole path).
class TweenPath : public TweenComponent {
 public:
  std::vector<Vector3> points;
  bool worldSpace = false;
  float lookAhead = -1;

 protected:
  void Sample(float f) override;
};

}  // namespace engine
