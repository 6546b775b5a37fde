#pragma once
// An animator's state machine, built in code: parameters, layers of states (a clip, a speed,
// a loop flag) and transitions on parameter conditions, from a state or from any state.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddBool("Run");
//   auto& base = c->AddLayer("Base");
//   base.AddState("Idle", HumanClips::Get("Idle"));
//   base.AddState("Run", HumanClips::Get("Run"));
//   base.AddTransition("Idle", "Run").If("Run").Duration(0.15f);
//   base.AddTransition("Run", "Idle").IfNot("Run");
//
// Building is done before the controller is handed to animators; a state named twice or a
// transition to a missing state is a programming error and throws std::invalid_argument.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  // The parameter's index in its controller, found on first use (-2: not yet).
  mutable int index = -2;
};

struct AnimatorTransition {
  int destination = -1;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  // Without conditions a transition needs an exit time; one with neither never fires.
  bool hasExitTime = false;
  float exitTime = 1;      // normalised time of the source state
  float duration = 0.15f;  // seconds of blending
  float offset = 0;        // normalised start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& If(std::string param) { return Add(AnimatorConditionMode::If, std::move(param), 0); }
  AnimatorTransition& IfNot(std::string param) { return Add(AnimatorConditionMode::IfNot, std::move(param), 0); }
  AnimatorTransition& Trigger(std::string param) { return If(std::move(param)); }
  AnimatorTransition& Greater(std::string param, float v) { return Add(AnimatorConditionMode::Greater, std::move(param), v); }
  AnimatorTransition& Less(std::string param, float v) { return Add(AnimatorConditionMode::Less, std::move(param), v); }
  AnimatorTransition& Equals(std::string param, int v) {
    return Add(AnimatorConditionMode::Equals, std::move(param), static_cast<float>(v));
  }
  AnimatorTransition& NotEqual(std::string param, int v) {
    return Add(AnimatorConditionMode::NotEqual, std::move(param), static_cast<float>(v));
  }
  AnimatorTransition& ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
  }
  AnimatorTransition& Duration(float seconds) {
    duration = seconds > 0 ? seconds : 0;
    return *this;
  }
  AnimatorTransition& Offset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
  }
  AnimatorTransition& ToSelf(bool on = true) {
    canTransitionToSelf = on;
    return *this;
  }

 private:
  AnimatorTransition& Add(AnimatorConditionMode m, std::string p, float v) {
    conditions.push_back({m, std::move(p), v, -2});
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be empty: the state then lasts one second and writes nothing
  float speed = 1;
  bool loop = true;  // taken from the clip when added
  std::deque<AnimatorTransition> transitions;

  float length() const { return clip && clip->length() > 0 ? clip->length() : (clip ? 0.0f : 1.0f); }
};

class AnimatorLayer {
 public:
  explicit AnimatorLayer(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Later layers override the ones below them by their weight.
  float weight = 1;

  // The first state added is the default until SetDefaultState.
  AnimatorState& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorTransition& AddAnyStateTransition(std::string_view to);
  void SetDefaultState(std::string_view name);

  int IndexOf(std::string_view stateName) const;
  AnimatorState* FindState(std::string_view stateName);
  const AnimatorState& state(int index) const { return states_[static_cast<std::size_t>(index)]; }
  int stateCount() const { return static_cast<int>(states_.size()); }
  int defaultState() const { return default_; }
  const std::deque<AnimatorTransition>& anyStateTransitions() const { return any_; }

 private:
  int Require(std::string_view stateName) const;

  std::string name_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> any_;
  int default_ = 0;
};

class AnimatorController {
 public:
  void AddBool(std::string name, bool value = false);
  void AddInt(std::string name, int value = 0);
  void AddFloat(std::string name, float value = 0);
  void AddTrigger(std::string name);

  AnimatorLayer& AddLayer(std::string name);
  AnimatorLayer& layer(int index) { return layers_.at(static_cast<std::size_t>(index)); }
  const AnimatorLayer& layer(int index) const { return layers_.at(static_cast<std::size_t>(index)); }
  int layerCount() const { return static_cast<int>(layers_.size()); }

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int ParameterIndex(std::string_view name) const;

 private:
  void AddParameter(AnimatorParameter p);

  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorLayer> layers_;
};

}  // namespace engine
