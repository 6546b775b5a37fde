#pragma once
// A timeline of tweens and callbacks, itself a tween (linear by default). Tweens added to
// a sequence are driven by it and no longer by the system; each reads its start values
// when the sequence first reaches it, so appended moves chain from where the last ended.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  // After everything so far.
  Sequence& Append(const TweenPtr& t);
  // At the same time as the last appended or joined tween.
  Sequence& Join(const TweenPtr& t);
  Sequence& Insert(float at, const TweenPtr& t);
  // The same for a tween still being set up in a chain: seq->Append(Tweens::Move(...)->SetEase(...)).
  Sequence& Append(Tween& t) { return Append(t.shared_from_this()); }
  Sequence& Join(Tween& t) { return Join(t.shared_from_this()); }
  Sequence& Insert(float at, Tween& t) { return Insert(at, t.shared_from_this()); }
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(float at, std::function<void()> f);

 protected:
  void Apply(float eased, int increments) override;

 private:
  struct Item {
    float start;
    TweenPtr tween;  // or null for a callback
    std::function<void()> callback;
  };
  void Add(float start, const TweenPtr& t);
  void Forward(float before, float now);
  void Backward(float now);
  float end_ = 0;
  float lastStart_ = 0;
  float lastTime_ = -1;
  int lastLoop_ = 0;
  std::vector<Item> items_;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
