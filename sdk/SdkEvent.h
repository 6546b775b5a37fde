#pragma once
// A notification of a stand-in SDK: handlers subscribed by the game, run in the order they
// were added. A handler that throws is logged and the others still run, as the SDK's own
// dispatcher would go on.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SafeCall.h"

namespace sdk {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler h) {
    handlers_.push_back({++nextId_, std::move(h)});
    return nextId_;
  }
  void Remove(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }

  void Fire(const Args&... args) const {
    // A handler may subscribe or unsubscribe: run the ones there when the notification came.
    std::vector<Entry> now = handlers_;
    for (const Entry& e : now)
      if (e.handler) engine::CallSafely("an SDK notification", [&] { e.handler(args...); });
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 0;
};

}  // namespace sdk
