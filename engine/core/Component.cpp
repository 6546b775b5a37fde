/*
 * Implements the non-template part of components and behaviours, mostly by passing requests to the
 * current world. The world is told of enable changes, starts routines and schedules timed calls,
 * while a behaviour keeps its own table of methods by name. Without a current world, those
 * requests do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Runs after the flag is stored, so the world's handler sees the new value.
  if (World* w = World::current()) w->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyRequested_;
}

Behaviour::~Behaviour() {
  // Handles elsewhere may outlive this behaviour through the shared state, so each state is marked
  // stopped and loses its pointer to the dying host.
  for (auto& r : routines_) {
    r->running = false;
    r->host = nullptr;
  }
}

Routine Behaviour::StartRoutine(Routine routine) {
  if (!routine.valid()) return routine;
  if (!gameObject()->activeInHierarchy()) {
    Log::Warning("A routine cannot start on inactive object '" + gameObject()->name + "'");
    return routine;
  }
  if (World* w = World::current()) w->StartRoutineState(routine.state(), this);
  return routine;
}

void Behaviour::StopRoutine(const Routine& routine) {
  if (!routine.valid()) return;
  auto& s = routine.state();
  // A routine hosted by another behaviour, or already stopped and so without a host, is left
  // alone.
  if (s->host != this) return;
  s->running = false;
  s->host = nullptr;
  std::erase(routines_, s);
}

void Behaviour::StopAllRoutines() {
  if (World* w = World::current()) w->StopRoutinesOf(this);
}

void Behaviour::Method(std::string name, std::function<void()> fn) { methods_[std::move(name)] = std::move(fn); }

bool Behaviour::HasMethod(std::string_view name) const { return methods_.find(std::string(name)) != methods_.end(); }

bool Behaviour::CallMethod(std::string_view name) {
  auto it = methods_.find(std::string(name));
  if (it == methods_.end()) return false;
  auto fn = it->second;  // the call may replace the entry
  fn();
  return true;
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
  // Shares the world call with InvokeRepeating; a single call passes 0 as its repeat interval.
  if (World* w = World::current()) w->ScheduleInvoke(this, std::string(method), delaySeconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  if (World* w = World::current()) w->ScheduleInvoke(this, std::string(method), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke() {
  // The empty name goes with true, for all methods; the overload below passes a name and false.
  if (World* w = World::current()) w->CancelInvokes(this, {}, true);
}

void Behaviour::CancelInvoke(std::string_view method) {
  if (World* w = World::current()) w->CancelInvokes(this, method, false);
}

bool Behaviour::IsInvoking(std::string_view method) const {
  World* w = World::current();
  return w && w->IsInvoking(this, method);
}

}  // namespace engine
