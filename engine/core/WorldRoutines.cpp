// Routines: started by behaviours, resumed by the world when their wait is over.
#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SafeCall.h"
#include "engine/core/World.h"

namespace engine {

// Runs the routine at once, in the caller, up to its first suspension; only one still running
// after that joins routines_ for ResumeRoutines.
void World::StartRoutineState(const std::shared_ptr<RoutineState>& s, Behaviour* host) {
  if (!s || s->done || !s->handle) return;
  s->host = host;
  s->running = true;
  s->wait = WaitKind::None;
  if (host) {
    auto& mine = host->routines_;
    std::erase_if(mine, [](const auto& r) { return r->done || !r->running; });
    mine.push_back(s);
  }
  // The resumed code may drop the caller's pointer or clear the host's list, so this copy keeps
  // the state alive.
  std::shared_ptr<RoutineState> keep = s;
  keep->handle.resume();
  if (keep->handle.done()) {
    keep->done = true;
    keep->running = false;
  }
  // A routine stopped and restarted before the next sweep is still in routines_; queued stops it
  // from being listed, and resumed, twice.
  if (keep->running && !keep->queued) {
    keep->queued = true;
    routines_.push_back(keep);
  }
}

void World::StopRoutinesOf(Behaviour* host) {
  // Only flags change here; ResumeRoutines drops the entries from routines_ at its next sweep.
  for (auto& r : host->routines_) {
    r->running = false;
    r->host = nullptr;
  }
  host->routines_.clear();
}

bool World::WaitOver(const RoutineState& s, bool fixedPhase, bool endOfFrame) const {
  switch (s.wait) {
    // With 7 steps counted, a wait begun outside a fixed step gets target 8 from FixedStepTarget,
    // and one begun inside gets 7.
    case WaitKind::FixedStep: return fixedPhase && fixedStepCount_ >= s.fixedStep;
    case WaitKind::EndOfFrame: return endOfFrame;
    default: break;
  }
  if (fixedPhase || endOfFrame || time.frameCount <= s.afterFrame) return false;
  switch (s.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return time.time >= s.until;
    case WaitKind::RealSeconds: return time.realtimeSinceStartup >= s.until;
    case WaitKind::Until: return s.pred && s.pred();
    case WaitKind::While: return !s.pred || !s.pred();
    case WaitKind::Child: return !s.child || s.child->done;
    default: return false;
  }
}

void World::ResumeRoutines(bool fixedPhase, bool endOfFrame) {
  // Routines started during the walk land past n and wait for a later one.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (!s->running || s->done) continue;
    bool over = false;
    if (!CallSafely("a routine's wait condition", [&] { over = WaitOver(*s, fixedPhase, endOfFrame); }))
      s->running = false;
    // The condition may itself have stopped the routine, so running is tested again.
    if (!over || !s->running) continue;
    // Cleared before resuming, so that a wait set during the resume is not wiped.
    s->wait = WaitKind::None;
    s->child.reset();
    s->pred = nullptr;  // let go of what the condition holds
    s->handle.resume();
    if (s->handle.done()) {
      s->done = true;
      s->running = false;
    }
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
    bool drop = !s->running || s->done;
    if (drop) s->queued = false;
    return drop;
  });
}

}  // namespace engine
