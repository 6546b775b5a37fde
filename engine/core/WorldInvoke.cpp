// Delayed calls by method name.
#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/World.h"

namespace engine {

void World::ScheduleInvoke(Behaviour* b, std::string method, double delay, double repeat) {
  // The frame number is stored so that RunInvokes holds the call back to a later frame, even with
  // a delay of 0.
  invokes_.push_back({b->handle(), b, std::move(method), time.time + std::max(0.0, delay), time.frameCount, repeat});
}

void World::CancelInvokes(Behaviour* b, std::string_view method, bool all) {
  // Entries are only flagged here: a method run by RunInvokes may cancel, and erasing would shift
  // the entries that loop is indexing.
  for (auto& inv : invokes_)
    if (inv.behaviour == b && *inv.target && (all || inv.method == method)) inv.cancelled = true;
}

bool World::IsInvoking(const Behaviour* b, std::string_view method) const {
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.behaviour == b && *inv.target && inv.method == method) return true;
  return false;
}

void World::RunInvokes() {
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || !*invokes_[i].target) continue;
    if (time.time < invokes_[i].at || time.frameCount <= invokes_[i].frame) continue;
    Behaviour* b = invokes_[i].behaviour;
    // A due call on an inactive object stays queued until the object is active again.
    if (!b->gameObject()->activeInHierarchy()) continue;
    // Copied because the called method may schedule more calls, which can reallocate invokes_.
    std::string method = invokes_[i].method;
    // Counted from the due time, so late frames add no drift: due at 2.0, repeat 0.5, run at 2.1,
    // next due at 2.5.
    if (invokes_[i].repeat > 0) invokes_[i].at += invokes_[i].repeat;
    else invokes_[i].cancelled = true;
    CallSafely(b, "Invoke", [&] {
      if (!b->CallMethod(method)) Log::Warning("Invoke: no method '" + method + "' on " + b->gameObject()->name);
    });
  }
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled || !*inv.target; });
}

}  // namespace engine
