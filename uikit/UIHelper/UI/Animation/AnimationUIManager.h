#pragma once
// The one ticker of the library's tweens: every frame it steps each subscribed tween, in the
// order they were played. It lives on an object of its own, made on first use.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace UIHelper::UI::Animation {

class AnimationUIBase;

// A list of subscriptions, one per Play; the same tween may be in it more than once.
class AnimationUIEvent {
 public:
  void Add(std::shared_ptr<AnimationUIBase> tween) { list_.push_back(std::move(tween)); }
  // Drops the tween's latest subscription, if it has one.
  void Remove(const AnimationUIBase* tween);
  int count() const { return static_cast<int>(list_.size()); }
  int CountOf(const AnimationUIBase* tween) const;
  bool empty() const { return list_.empty(); }
  // Steps every subscription in force when the call began; changes made meanwhile count from
  // the next call.
  void Invoke();

 private:
  std::vector<std::shared_ptr<AnimationUIBase>> list_;
  std::vector<std::shared_ptr<AnimationUIBase>> calling_;
};

class AnimationUIManager : public engine::Behaviour {
 public:
  static engine::Ref<AnimationUIManager> instance;
  // The ticker; made again (not kept across scene loads then) when the first one is gone.
  static AnimationUIManager* Instance();

  AnimationUIEvent updateEvent;

  void Update() override;
};

}  // namespace UIHelper::UI::Animation
