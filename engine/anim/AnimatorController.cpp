/*
 * Builds up an animator's layers and parameters and turns the names used while building into
 * indices. Lookups search from the front and give -1 on a miss; Require turns that miss into an
 * exception for the calls that need an existing state. Entries are only appended here, so an index
 * handed out earlier keeps pointing at the same entry.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

AnimatorState& AnimatorLayer::AddState(std::string name, AnimationClipPtr clip, float speed) {
  if (IndexOf(name) >= 0) throw std::invalid_argument("state named twice: " + name);
  AnimatorState s;
  s.name = std::move(name);
  // Must come before the move on the next line: a moved-from clip is empty, and the state would
  // then take the fallback of looping.
  s.loop = clip ? clip->loop() : true;
  s.clip = std::move(clip);
  s.speed = speed;
  states_.push_back(std::move(s));
  // The deque keeps this reference valid while more states are appended, which a vector would not.
  return states_.back();
}

int AnimatorLayer::IndexOf(std::string_view stateName) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

AnimatorState* AnimatorLayer::FindState(std::string_view stateName) {
  int i = IndexOf(stateName);
  return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

int AnimatorLayer::Require(std::string_view stateName) const {
  int i = IndexOf(stateName);
  if (i < 0) throw std::invalid_argument("no state named " + std::string(stateName) + " in layer " + name_);
  return i;
}

AnimatorTransition& AnimatorLayer::AddTransition(std::string_view from, std::string_view to) {
  int f = Require(from);
  AnimatorTransition t;
  // Both names are resolved before anything is stored, so a missing state throws and leaves the
  // layer unchanged.
  t.destination = Require(to);
  auto& list = states_[static_cast<std::size_t>(f)].transitions;
  list.push_back(std::move(t));
  return list.back();
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string_view to) {
  AnimatorTransition t;
  t.destination = Require(to);
  any_.push_back(std::move(t));
  return any_.back();
}

// A missing name throws before the assignment, so the previous default stays.
void AnimatorLayer::SetDefaultState(std::string_view name) { default_ = Require(name); }

// The typed Add functions all end here, so names are unique across types: a Bool and a Float
// cannot share one.
void AnimatorController::AddParameter(AnimatorParameter p) {
  if (ParameterIndex(p.name) >= 0) throw std::invalid_argument("parameter named twice: " + p.name);
  parameters_.push_back(std::move(p));
}

void AnimatorController::AddBool(std::string name, bool value) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
  p.defaultBool = value;
  AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string name, int value) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
  p.defaultInt = value;
  AddParameter(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float value) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
  p.defaultFloat = value;
  AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
  AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
  layers_.emplace_back(std::move(name));
  return layers_.back();
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
