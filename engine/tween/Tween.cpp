/*
 * Moves a tween's clock and turns its position into a value and callbacks. Step and SequenceGoto
 * lead to MoveTo, which limits the time, has ApplyAt set the value and then runs the callbacks.
 * ApplyAt splits the time into a loop index and an eased fraction for the derived class's Apply.
 * elapsed_ runs across all loops and leaves out the delay.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SafeCall.h"

namespace engine {

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

// Whether the target lives is asked through the handle; the raw pointer is kept for target() and
// is not followed here.
Tween& Tween::SetTarget(Object* target) {
  hasTarget_ = target != nullptr;
  targetHandle_ = target ? target->handle() : nullptr;
  targetRaw_ = target;
  return *this;
}

bool Tween::TargetAlive() const { return !hasTarget_ || (targetHandle_ && *targetHandle_); }

float Tween::Total() const {
  return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

float Tween::Duration(bool includeLoops) const { return includeLoops ? Total() : duration_; }

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops || duration_ <= 0) return static_cast<float>(elapsed_);
  // Within the current loop; the last loop of a finished tween counts as whole.
  int k = CompletedLoops();
  // With duration 2 and 3 loops, a finished tween has elapsed 6 and 3 completed loops. Limiting
  // the count to 2 gives 2, the whole last loop, instead of 0.
  if (loops_ >= 0) k = std::min(k, loops_ - 1);
  return static_cast<float>(elapsed_ - duration_ * static_cast<double>(k));
}

int Tween::CompletedLoops() const {
  if (duration_ <= 0) return complete_ ? loops_ : 0;
  return LoopIndexFloor(elapsed_);
}

int Tween::LoopIndexFloor(double t) const {
  if (loops_ >= 0 && t >= Total()) return loops_;
  return static_cast<int>(std::floor(t / duration_));
}

// Used going backwards, where a loop end counts once it is reached: with duration 2, moving from
// 2.5 to 2 goes from 2 to 1. The small subtraction keeps a rounding error just above a boundary
// from adding a loop.
int Tween::LoopIndexCeil(double t) const {
  if (loops_ >= 0 && t >= Total()) return loops_;
  return static_cast<int>(std::ceil(t / duration_ - 1e-9));
}

void Tween::Call(const std::function<void()>& f) {
  if (f) CallSafely("a tween callback", f);
}

// With a dead target started_ stays false, so Startup does not run.
void Tween::EnsureStarted() {
  if (started_ || !TargetAlive()) return;
  started_ = true;
  Startup();
}

void Tween::ApplyAt(double time) {
  if (!TargetAlive()) return;
  if (duration_ <= 0) {
    Apply(time > 0 || complete_ ? 1.0f : 0.0f, 0);
    return;
  }
  int idx;
  double local;
  if (loops_ >= 0 && time >= Total()) {
    // The very end belongs to the last loop: time 6 with duration 2 and 3 loops is loop 2 at
    // fraction 1, not loop 3 at fraction 0.
    idx = loops_ - 1;
    local = duration_;
  } else {
    idx = static_cast<int>(std::floor(time / duration_));
    local = time - static_cast<double>(idx) * duration_;
  }
  float t = static_cast<float>(local / duration_);
  // Odd loops run in reverse: time 2.5 with duration 2 is loop 1 at 0.25, which becomes 0.75.
  if (loopType_ == LoopType::Yoyo && idx % 2 == 1) t = 1 - t;
  int inc = loopType_ == LoopType::Incremental ? idx : 0;
  // Set before Apply, because Sequence::Apply reads it to notice a new loop.
  applyLoop_ = idx;
  Apply(EaseValue(ease_, t), inc);
}

void Tween::MoveTo(double time, bool callbacks) {
  if (duration_ <= 0) {
    // Nothing to run through: a forward step is a whole play, a backward one a rewind.
    if (!backwards_) {
      if (complete_) return;
      elapsed_ = 0;
      if (TargetAlive()) Apply(1, 0);
      if (!callbacks) return;
      Call(onUpdate_);
      // An endless tween without duration reports one loop per step and does not complete.
      int steps = loops_ < 0 ? 1 : loops_;
      for (int i = 0; i < steps && !killed_; ++i) Call(onStepComplete_);
      if (loops_ >= 0 && !killed_) {
        complete_ = true;
        playing_ = false;
        Call(onComplete_);
        if (autoKill_ && !inSequence_) Kill();
      }
    } else {
      if (TargetAlive()) Apply(0, 0);
      playing_ = false;
      if (callbacks) Call(onRewind_);
    }
    return;
  }
  double total = Total();
  double old = elapsed_;
  if (time < 0) time = 0;
  if (time > total) time = total;
  elapsed_ = time;
  // Staying at the same time counts as forward unless the tween plays backwards, so a tween
  // already at its end can still complete.
  bool forward = time > old || (time == old && !backwards_);
  if (time < total) complete_ = false;
  ApplyAt(time);
  if (!callbacks) return;
  Call(onUpdate_);
  // With duration 2, going from 1.5 to 4.5 crosses two loop ends and makes two calls. A callback
  // may kill the tween, which stops the rest.
  int crossed = forward ? LoopIndexFloor(time) - LoopIndexFloor(old) : LoopIndexCeil(old) - LoopIndexCeil(time);
  for (int i = 0; i < crossed && !killed_; ++i) Call(onStepComplete_);
  if (killed_) return;
  if (forward && loops_ >= 0 && time >= total) {
    // A sequence keeps placing a finished child at its end; this stops OnComplete from running
    // each time.
    if (complete_) return;
    complete_ = true;
    if (!backwards_) playing_ = false;
    Call(onComplete_);
    if (autoKill_ && !inSequence_ && !killed_) Kill();
  } else if (!forward && time <= 0) {
    complete_ = false;
    if (backwards_) playing_ = false;
    if (old > 0) Call(onRewind_);
  }
}

void Tween::Step(float dt) {
  if (killed_ || !playing_) return;
  if (!TargetAlive()) {
    KillSilently();
    return;
  }
  if (!backwards_) {
    if (delayElapsed_ < delay_) {
      delayElapsed_ += dt;
      if (delayElapsed_ < delay_) return;
      // Time beyond the delay goes to the tween: with delay 1, 0.75 waited and a step of 0.5, it
      // moves by 0.25.
      dt = delayElapsed_ - delay_;
      delayElapsed_ = delay_;
    }
    EnsureStarted();
    MoveTo(elapsed_ + dt, true);
  } else {
    MoveTo(elapsed_ - dt, true);
  }
}

void Tween::Play() {
  if (killed_) return;
  if (!backwards_ && complete_) return;
  playing_ = true;
}

void Tween::PlayForward() {
  if (killed_) return;
  backwards_ = false;
  if (!complete_) playing_ = true;
}

void Tween::PlayBackwards() {
  if (killed_) return;
  backwards_ = true;
  // Plays only if there is something to go back over. Without duration, complete_ stands for that,
  // so it must be read before the next line clears it.
  playing_ = started_ && (elapsed_ > 0 || (duration_ <= 0 && complete_));
  if (duration_ <= 0 && complete_) complete_ = false;
}

void Tween::Restart(bool includeDelay) {
  if (killed_) return;
  elapsed_ = 0;
  // Setting the waited time to the full delay marks the delay as served.
  delayElapsed_ = includeDelay ? 0 : delay_;
  backwards_ = false;
  complete_ = false;
  playing_ = true;
  if (started_) ApplyAt(0);
}

void Tween::Rewind() {
  if (killed_) return;
  // Taken before the fields are cleared, so OnRewind runs only if the tween had left its start.
  bool moved = elapsed_ > 0 || complete_;
  elapsed_ = 0;
  delayElapsed_ = 0;
  backwards_ = false;
  complete_ = false;
  playing_ = false;
  if (started_) {
    ApplyAt(0);
    if (moved) Call(onRewind_);
  }
}

void Tween::Goto(float time, bool andPlay) {
  if (killed_) return;
  delayElapsed_ = delay_;
  EnsureStarted();
  double t = time < 0 ? 0 : time;
  if (t > Total()) t = Total();
  elapsed_ = t;
  // The flags are set directly and not through MoveTo, so no callback runs even when the jump
  // lands on the end.
  complete_ = loops_ >= 0 && t >= Total();
  ApplyAt(t);
  playing_ = andPlay && !(complete_ && !backwards_);
}

void Tween::Complete() {
  if (killed_ || loops_ < 0) return;
  delayElapsed_ = delay_;
  EnsureStarted();
  // Must come before MoveTo, which would otherwise treat a tween already at its end as going
  // backwards.
  backwards_ = false;
  MoveTo(Total(), true);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    // Completing kills an auto-kill tween that is outside a sequence, so OnKill has already run.
    if (killed_) return;
  }
  killed_ = true;
  playing_ = false;
  Call(onKill_);
}

void Tween::KillSilently() {
  killed_ = true;
  playing_ = false;
}

// Puts the start value back without callbacks. started_ stays set, so the next loop reuses the
// start values already read.
void Tween::ResetForSequence() {
  elapsed_ = 0;
  complete_ = false;
  if (started_) ApplyAt(0);
}

void Tween::SequenceGoto(float local) {
  if (!TargetAlive()) return;
  double t = static_cast<double>(local) - delay_;
  if (t < 0) {
    // The sequence has gone back to before this tween's start, so it returns to 0, once.
    if (started_ && elapsed_ > 0) MoveTo(0, true);
    return;
  }
  EnsureStarted();
  // An endless tween stops after one loop, matching the span Sequence::Add gives it.
  double end = loops_ < 0 ? duration_ : Total();
  MoveTo(t < end ? t : end, true);
}

}  // namespace engine
