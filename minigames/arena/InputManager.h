#pragma once
// Turns the primary pointer into touch, drag and tap events, once per frame.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace arena {

enum class INPUT_STATE { FREE = 0, TOUCHING = 1, DRAG = 2 };

// A list of listeners; Add gives the id that Remove takes.
template <class... Args>
class InputEvent {
 public:
  int Add(std::function<void(Args...)> f) {
    listeners_.emplace_back(++next_, std::move(f));
    return next_;
  }
  void Remove(int id) { std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }); }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int next_ = 0;
};

class InputManager : public engine::Behaviour {
 public:
  static inline engine::Ref<InputManager> Ins;
  INPUT_STATE inputState = INPUT_STATE::FREE;
  InputEvent<> OnStartDrag;
  InputEvent<engine::Vector2> OnTouch;
  InputEvent<engine::Vector2> OnTap;
  InputEvent<engine::Vector2> OnDraging;
  InputEvent<engine::Vector2> OnFinishDrag;
  float dragThreshold = 20;
  float dragThresholdSqr = 400;
  engine::Vector2 touchPos;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace arena
