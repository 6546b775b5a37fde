/*
 * Drives the playing tweens from the engine's Update. Play fetches the ticker through Instance,
 * which creates it when absent, and adds a shared pointer to the list; Stop takes one away.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUIManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/World.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

engine::Ref<AnimationUIManager> AnimationUIManager::instance;

namespace {

AnimationUIManager* MakeManager() {
  auto* host = engine::GameObject::Create("AnimationUIManager");
  AnimationUIManager* manager = host->AddComponent<AnimationUIManager>();
  AnimationUIManager::instance = manager;
  return manager;
}

}  // namespace

AnimationUIManager* AnimationUIManager::Instance() {
  static bool initialised = false;
  if (!initialised) {
    initialised = true;
    engine::Log::Info("Initializing AnimationUIManager.");
    AnimationUIManager* manager = MakeManager();
    engine::DontDestroyOnLoad(manager->gameObject());
    return manager;
  }
  if (!instance) return MakeManager();
  return instance.get();
}

void AnimationUIManager::Update() {
  if (!updateEvent.empty()) updateEvent.Invoke();
}

void AnimationUIEvent::Remove(const AnimationUIBase* tween) {
  // Searching from the back leaves an earlier subscription of the same tween at its place in the
  // step order.
  for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
    if (it->get() == tween) {
      // A reverse iterator's base() lies one past its element, so one further step is needed to
      // erase the element itself.
      list_.erase(std::next(it).base());
      return;
    }
  }
}

int AnimationUIEvent::CountOf(const AnimationUIBase* tween) const {
  return static_cast<int>(std::count_if(list_.begin(), list_.end(), [&](const auto& t) { return t.get() == tween; }));
}

void AnimationUIEvent::Invoke() {
  // A step may play or stop tweens: work on a copy (kept to save allocations frame to frame).
  std::vector<std::shared_ptr<AnimationUIBase>> calling;
  calling.swap(calling_);
  // The copied pointers keep a tween alive through its own step, even when that step stops it and
  // drops the last other owner.
  calling.assign(list_.begin(), list_.end());
  for (const auto& tween : calling) engine::CallSafely("a tween step", [&] { tween->UpdateOnBehaviour(); });
  // Releases the copies now, so the kept buffer does not hold finished tweens until the next
  // frame.
  calling.clear();
  if (calling_.capacity() < calling.capacity()) calling_.swap(calling);
}

}  // namespace UIHelper::UI::Animation
