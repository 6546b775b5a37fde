#pragma once
// One tween: a value driven from a start to an end over a duration, with an ease, a delay
// and loops. Made by the Tweens factories and stepped by the TweenSystem in the frame's
// tween phase (after Update, routines and Invoke calls; before LateUpdate), on game time
// or, with SetUpdate(true), on real time.
//
// Timing: the delay runs first (forwards only). Then the tween's time goes from 0 to
// duration x loops. Restart loops jump back to the start, Yoyo loops play back in time,
// Incremental loops go on from where the last one ended. Start values are read when the
// delay is over (a Move goes from wherever the target is then).
//
// Callbacks, within a step: OnUpdate after the value is set, then OnStepComplete once per
// loop end crossed (in either direction), then OnComplete when the end is reached going
// forwards (then the tween is killed unless SetAutoKill(false)), or OnRewind when the start
// is reached going backwards; OnKill when killed. A tween whose target has been destroyed
// ends silently: no further value, no callback.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Sequence;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  // loops: how many times to play; -1 for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; return *this; }
  // True: real time, going on while the game clock stands (time scale 0).
  Tween& SetUpdate(bool ignoreTimeScale) { unscaled_ = ignoreTimeScale; return *this; }
  Tween& SetAutoKill(bool on) { autoKill_ = on; return *this; }
  // The object the tween works on: Tweens::Kill(target) finds it by this, and the tween
  // ends silently once it is destroyed.
  Tween& SetTarget(Object* target);
  // The end value is read as an offset from the start value.
  Tween& SetRelative(bool on = true) { relative_ = on; return *this; }
  Tween& OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
  Tween& OnStepComplete(std::function<void()> f) { onStepComplete_ = std::move(f); return *this; }
  Tween& OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return *this; }
  Tween& OnKill(std::function<void()> f) { onKill_ = std::move(f); return *this; }
  Tween& OnRewind(std::function<void()> f) { onRewind_ = std::move(f); return *this; }
  void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }

  void Play();
  void Pause() { playing_ = false; }
  // Plays on from where it is, towards the end / towards the start.
  void PlayForward();
  void PlayBackwards();
  // Back to the start and playing forwards, the delay waited again unless told otherwise.
  void Restart(bool includeDelay = true);
  // Back to the start (start values set) and paused.
  void Rewind();
  // Jumps to a time (loops included) without callbacks; plays from there when asked.
  void Goto(float time, bool andPlay = false);
  // Jumps to the end with the end callbacks. Does nothing on an endless tween.
  void Complete();
  // Ends the tween (after completing it when asked); OnKill runs.
  void Kill(bool complete = false);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !killed_; }
  bool IsComplete() const { return complete_; }
  bool IsBackwards() const { return backwards_; }
  bool isUnscaled() const { return unscaled_; }
  float Duration(bool includeLoops = false) const;
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const { return loops_; }
  Ease ease() const { return ease_; }
  const Object* target() const { return targetRaw_; }
  bool TargetAlive() const;
  bool inSequence() const { return inSequence_; }

  // The system's step; dt in the tween's own clock.
  void Step(float dt);

 protected:
  Tween() = default;
  explicit Tween(float duration) { SetDuration(duration); }
  // Reads the start values (once, when the tween first starts).
  virtual void Startup() {}
  // Sets the target at an eased fraction; `increments` is the number of whole changes to
  // add on top (Incremental loops).
  virtual void Apply(float eased, int increments) = 0;
  bool relative() const { return relative_; }
  // The loop whose value Apply is setting (0 for the first).
  int applyLoop() const { return applyLoop_; }

 private:
  friend class Sequence;
  float Total() const;
  void EnsureStarted();
  void MoveTo(double time, bool callbacks);
  void ApplyAt(double time);
  int LoopIndexFloor(double time) const;
  int LoopIndexCeil(double time) const;
  void KillSilently();
  static void Call(const std::function<void()>& f);
  // Placement by an enclosing sequence: `local` counts from the start of the delay.
  void SequenceGoto(float local);
  void ResetForSequence();

  float duration_ = 0;
  float delay_ = 0;
  float delayElapsed_ = 0;
  double elapsed_ = 0;  // double: endless loops run for hours
  int loops_ = 1;
  int applyLoop_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool relative_ = false;
  bool playing_ = true;
  bool backwards_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
  bool hasTarget_ = false;
  std::shared_ptr<Object*> targetHandle_;
  const Object* targetRaw_ = nullptr;
  std::function<void()> onComplete_, onStepComplete_, onUpdate_, onKill_, onRewind_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
