#pragma once
// One event of the glass bridge's bus: listeners run in the order they were added. A raise
// works on a snapshot, so a listener that adds or removes listeners (itself included) changes
// only the next raise. Every listener is isolated: a throw is logged and the rest still run.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SafeCall.h"

namespace Brenvik3 {

template <class... Args>
class BrenvikEvent {
 public:
  using Id = std::uint64_t;
  using Fn = std::function<void(Args...)>;

  explicit BrenvikEvent(std::string name) : name_(std::move(name)) {}

  Id AddListener(Fn fn) {
    const Id id = ++next_;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  // A listener that goes quiet once `owner` is destroyed.
  template <class O>
  Id AddListener(O* owner, Fn fn) {
    engine::Ref<O> keep(owner);
    return AddListener([keep, fn = std::move(fn)](Args... args) {
      if (keep) fn(args...);
    });
  }
  void RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  bool HasListener(Id id) const {
    for (const Entry& e : listeners_)
      if (e.id == id) return true;
    return false;
  }

  void Invoke(Args... args) {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) engine::CallSafely(name_, [&] { e.fn(args...); });
  }

 private:
  struct Entry {
    Id id;
    Fn fn;
  };
  std::string name_;
  std::vector<Entry> listeners_;
  Id next_ = 0;
};

}  // namespace Brenvik3
