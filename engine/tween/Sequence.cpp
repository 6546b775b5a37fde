/*
 * Plays child tweens and callbacks along one timeline whose length, end_, is also the sequence's
 * own duration. The base class calls Apply with an eased fraction; Apply turns it into a timeline
 * time and places the children through SequenceGoto.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sequence::Sequence() { SetEase(Ease::Linear); }

void Sequence::Add(float start, const TweenPtr& t) {
  if (!t || t.get() == this) return;
  t->inSequence_ = true;
  t->autoKill_ = false;
  // Not playing makes the child's own Step return at once, so only the sequence moves it.
  t->playing_ = false;
  // An endless tween takes up one loop, since its total is infinite: delay 1 and duration 2 give a
  // span of 3.
  float span = t->delay_ + (t->loops_ < 0 ? t->duration_ : t->Total());
  items_.push_back(Item{start, t, nullptr});
  lastStart_ = start;
  end_ = std::max(end_, start + span);
  SetDuration(end_);
}

Sequence& Sequence::Append(const TweenPtr& t) {
  Add(end_, t);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& t) {
  Add(lastStart_, t);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& t) {
  Add(at < 0 ? 0 : at, t);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  end_ += seconds > 0 ? seconds : 0;
  SetDuration(end_);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) { return InsertCallback(end_, std::move(f)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
  items_.push_back(Item{at < 0 ? 0 : at, nullptr, std::move(f)});
  end_ = std::max(end_, at);
  SetDuration(end_);
  return *this;
}

void Sequence::Forward(float before, float now) {
  std::vector<Item> items = items_;  // callbacks may add to the sequence
  for (const Item& it : items) {
    if (it.tween) {
      // The range excludes before and includes now, so a callback on the boundary between two
      // steps runs once.
      if (it.tween->IsActive()) it.tween->SequenceGoto(now - it.start);
    } else if (it.callback && it.start > before && it.start <= now) {
      Call(it.callback);
    }
    // A callback may have killed the sequence.
    if (!IsActive()) return;
  }
}

void Sequence::Backward(float now) {
  // Later tweens first, so the earlier ones have the last word.
  std::vector<Item> items = items_;
  for (auto i = items.rbegin(); i != items.rend(); ++i)
    if (i->tween && i->tween->IsActive()) i->tween->SequenceGoto(now - i->start);
}

void Sequence::Apply(float eased, int) {
  float now = eased * end_;
  int loop = applyLoop();
  // With end_ 2, going from 1.9 to 0.1 of the next loop runs Forward(1.9, 2), resets the children,
  // then runs Forward(-1, 0.1). Starting from -1 lets callbacks at time 0 run again.
  if (loop > lastLoop_ && loopType_ != LoopType::Yoyo) {
    // A new loop: finish the last one, then start over from the beginning.
    Forward(lastTime_, end_);
    if (!IsActive()) return;
    for (auto i = items_.rbegin(); i != items_.rend(); ++i)
      if (i->tween) i->tween->ResetForSequence();
    lastTime_ = -1;
  }
  lastLoop_ = loop;
  float before = lastTime_;
  lastTime_ = now;
  if (now >= before)
    Forward(before, now);
  else
    Backward(now);
}

}  // namespace engine
