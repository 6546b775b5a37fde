#pragma once
// An event with listeners that can be removed one by one: by the id AddListener returned,
// or by an identity key (an owner and a name, like a method of an object). Listeners run
// in the order they were added; one added or removed while the event runs takes effect
// from the next call. A listener that throws is logged and the others still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SafeCall.h"

namespace engine::ui {

struct ListenerKey {
  const void* owner = nullptr;
  std::string name;
  bool operator==(const ListenerKey& o) const { return owner == o.owner && name == o.name; }
};

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;

  int AddListener(Fn fn) {
    int id = ++nextId_;
    listeners_.push_back(Entry{id, ListenerKey{}, false, std::move(fn)});
    return id;
  }
  int AddListener(ListenerKey key, Fn fn) {
    int id = ++nextId_;
    listeners_.push_back(Entry{id, std::move(key), true, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; });
  }
  // Every listener added with this key.
  void RemoveListener(const ListenerKey& key) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.keyed && e.key == key; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
      if (e.fn) CallSafely("an interface event listener", [&] { e.fn(args...); });
    }
  }

 private:
  struct Entry {
    int id;
    ListenerKey key;
    bool keyed;
    Fn fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 0;
};

}  // namespace engine::ui
