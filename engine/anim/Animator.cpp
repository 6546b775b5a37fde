/*
 * Steps a state machine per controller layer and turns its clips into one pose and a set of
 * values. The setters, Play and CrossFade only change parameters and play heads; Step then
 * advances time, collects crossed events, tries transitions, samples and blends the layers, writes
 * the outcome and sends the events last. Parameter changes bump version_, which lets a state with
 * no timed transitions skip its checks until something changes. layers_, values_ and timed_ are
 * laid out to match the controller, so SetController rebuilds them together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// name() returns a reference, so the answer for no state must outlive the call.
const std::string kEmpty;

// Event times are crossed when lastTime < t <= time; entering a state starts just before 0
// so that an event at 0 fires.
constexpr float kBeforeStart = -1e-6f;

// True when the value compares differently from before (every condition compares), so a value
// set to what it was every frame does not make the transitions be looked at again.
template <typename T>
bool Assign(T& slot, T value) {
  bool changed = !(slot == value);
  slot = value;
  return changed;
}

}  // namespace

const std::string& AnimatorStateInfo::name() const { return state ? state->name : kEmpty; }

void Animator::Awake() {
  if (!skeleton_) {
    Skeleton* s = GetComponent<Skeleton>();
    if (!s) s = gameObject()->GetComponentInChildren<Skeleton>(true);
    skeleton_ = s;
  }
  // Nothing here unregisters an animator; the system drops references that have gone empty.
  if (World* w = World::current()) w->GetSystem<AnimatorSystem>().Add(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  values_.clear();
  timed_.clear();
  Changed();
  hasPose_ = false;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.resize(static_cast<std::size_t>(controller_->layerCount()));
  timed_.resize(layers_.size());
  for (int i = 0; i < controller_->layerCount(); ++i) {
    const AnimatorLayer& layer = controller_->layer(i);
    auto hasExitTime = [](const std::deque<AnimatorTransition>& list) {
      return std::any_of(list.begin(), list.end(), [](const AnimatorTransition& t) { return t.hasExitTime; });
    };
    // An any-state transition can leave from every state, so one with an exit time makes the whole
    // layer timed.
    bool any = hasExitTime(layer.anyStateTransitions());
    for (int s = 0; s < layer.stateCount(); ++s) timed_[static_cast<std::size_t>(i)].push_back(any || hasExitTime(layer.state(s).transitions));
    if (layer.stateCount() > 0) Enter(layer, layers_[static_cast<std::size_t>(i)].current, layer.defaultState(), 0);
  }
}

// Parameters.

void Animator::Warn(std::string_view what, std::string_view name) const {
  std::string key = std::string(what) + ":" + std::string(name);
  if (!warned_.insert(key).second) return;
  Log::Warning("Animator on " + gameObject()->name + ": " + std::string(what) + " '" + std::string(name) + "'");
}

// Gives the index into values_, or -1 for no controller, an unknown name or another type. Only
// setters warn; a getter falls back to false or 0 in silence.
int Animator::Param(std::string_view name, AnimatorParameterType type, bool isSetter) const {
  int i = controller_ ? controller_->ParameterIndex(name) : -1;
  if (i < 0) {
    if (isSetter) Warn("no parameter", name);
    return -1;
  }
  if (controller_->parameters()[static_cast<std::size_t>(i)].type != type) {
    if (isSetter) Warn("parameter of another type", name);
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimatorParameterType::Bool, true); i >= 0 && Assign(values_[static_cast<std::size_t>(i)].b, value))
    Changed();
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimatorParameterType::Int, true); i >= 0 && Assign(values_[static_cast<std::size_t>(i)].i, value))
    Changed();
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimatorParameterType::Float, true); i >= 0 && Assign(values_[static_cast<std::size_t>(i)].f, value))
    Changed();
}
// Stays set until a transition uses it or ResetTrigger clears it, even if no transition wants it
// now.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, true); i >= 0 && Assign(values_[static_cast<std::size_t>(i)].b, true))
    Changed();
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, true); i >= 0 && Assign(values_[static_cast<std::size_t>(i)].b, false))
    Changed();
}
bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, AnimatorParameterType::Bool, false);
  if (i < 0) i = Param(name, AnimatorParameterType::Trigger, false);
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, AnimatorParameterType::Int, false);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, AnimatorParameterType::Float, false);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

// States.

float Animator::Normalized(const AnimatorLayer& layer, const Playhead& play) const {
  float len = layer.state(play.state).length();
  // Not wrapped: 3 seconds into a 2 second clip is 1.5. A state of length 0 counts as finished, so
  // an exit time up to 1 is met at once.
  return len > 0 ? play.time / len : 1.0f;
}

void Animator::Enter(const AnimatorLayer& layer, Playhead& play, int state, float normalizedTime) {
  play.state = state;
  float len = layer.state(state).length();
  // A normalized 0.25 of a 2 second state starts at 0.5 seconds; kNoTime, being infinite, starts
  // at 0. Events before that point do not fire, one exactly on it does.
  play.time = std::isfinite(normalizedTime) ? normalizedTime * len : 0.0f;
  play.lastTime = play.time + kBeforeStart;
}

int Animator::FindLayer(std::string_view state, int layer) const {
  if (!controller_) return -1;
  // A layer asked for by number is the only one searched; there is no falling back to others.
  if (layer >= 0) return layer < controller_->layerCount() && controller_->layer(layer).IndexOf(state) >= 0 ? layer : -1;
  for (int i = 0; i < controller_->layerCount(); ++i)
    if (controller_->layer(i).IndexOf(state) >= 0) return i;
  return -1;
}

bool Animator::HasState(int layer, std::string_view state) const { return FindLayer(state, layer) >= 0; }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int li = FindLayer(state, layer);
  if (li < 0) {
    Warn("no state", state);
    return;
  }
  const AnimatorLayer& l = controller_->layer(li);
  LayerRun& run = layers_[static_cast<std::size_t>(li)];
  int s = l.IndexOf(state);
  if (!std::isfinite(normalizedTime)) {
    // During a blend the state being left does not count as playing: Play of A while A fades to B
    // drops the fade and restarts A at 0.
    if (run.inTransition ? run.next.state == s : run.current.state == s) return;
    normalizedTime = 0;
  }
  run.inTransition = false;
  Enter(l, run.current, s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  int li = FindLayer(state, layer);
  if (li < 0) {
    Warn("no state", state);
    return;
  }
  // Written this way round so that NaN also jumps instead of starting a fade that never ends.
  if (!(seconds > 0)) {
    Play(state, li, normalizedTime);
    return;
  }
  const AnimatorLayer& l = controller_->layer(li);
  LayerRun& run = layers_[static_cast<std::size_t>(li)];
  int s = l.IndexOf(state);
  if (!std::isfinite(normalizedTime)) {
    if (run.inTransition ? run.next.state == s : run.current.state == s) return;
    normalizedTime = 0;
  }
  if (run.inTransition) run.current = run.next;  // the blend so far gives way to the new one
  Enter(l, run.next, s, normalizedTime);
  run.inTransition = true;
  run.fadeTime = 0;
  run.fadeDuration = seconds;
}

AnimatorStateInfo Animator::Info(int layer, const Playhead& play) const {
  AnimatorStateInfo info;
  if (play.state < 0) return info;
  const AnimatorLayer& l = controller_->layer(layer);
  const AnimatorState& s = l.state(play.state);
  info.state = &s;
  info.normalizedTime = Normalized(l, play);
  info.speed = s.speed;
  // A 2 second clip at speed 2 or -2 lasts 1 second; at speed 0 the unscaled length is given to
  // avoid dividing by zero.
  info.length = s.speed != 0 ? s.length() / std::fabs(s.speed) : s.length();
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[static_cast<std::size_t>(layer)].inTransition) return {};
  return Info(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].inTransition;
}

// Stepping.

int Animator::ConditionParam(const AnimatorCondition& c) const {
  // -2 marks a name not yet looked up. The result is stored in the condition itself, so later
  // checks skip the search; a missing parameter stays negative and its transition never fires.
  if (c.index == -2) c.index = controller_->ParameterIndex(c.parameter);
  return c.index;
}

bool Animator::Conditions(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    int i = ConditionParam(c);
    if (i < 0) return false;
    const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(i)];
    const Value& v = values_[static_cast<std::size_t>(i)];
    // Bools and triggers become 1 or 0 and ints become floats, so one comparison serves all types.
    // Ints beyond 2^24 may round, which matters for Equals.
    float number = p.type == AnimatorParameterType::Float ? v.f
                   : p.type == AnimatorParameterType::Int ? static_cast<float>(v.i)
                                                          : (v.b ? 1.0f : 0.0f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = number != 0; break;
      case AnimatorConditionMode::IfNot: ok = number == 0; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(const AnimatorLayer& layer, LayerRun& run, const AnimatorTransition& t) {
  // A transition takes the triggers it used.
  for (const AnimatorCondition& c : t.conditions) {
    // The trigger is cleared at once, so a layer stepped later in the same frame no longer sees
    // it.
    int i = ConditionParam(c);
    if (i >= 0 && controller_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger &&
        Assign(values_[static_cast<std::size_t>(i)].b, false))
      Changed();
  }
  if (t.duration <= 0) {
    Enter(layer, run.current, t.destination, t.offset);
    return;
  }
  Enter(layer, run.next, t.destination, t.offset);
  run.inTransition = true;
  run.fadeTime = 0;
  run.fadeDuration = t.duration;
}

bool Animator::TryTransitions(int layerIndex, const AnimatorLayer& layer, LayerRun& run) {
  const int state = run.current.state;
  // Only an untimed state is ever marked idle, so the mark alone says nothing needs a look.
  if (run.idleState == state && run.idleVersion == version_) return false;
  run.idleState = -1;
  // A state added after the controller was handed over counts as timed: always looked at.
  const std::vector<char>& timedStates = timed_[static_cast<std::size_t>(layerIndex)];
  const bool timed = static_cast<std::size_t>(state) >= timedStates.size() || timedStates[static_cast<std::size_t>(state)] != 0;
  // Any-state transitions come before the state's own, and in each list the first that passes
  // wins.
  for (const AnimatorTransition& t : layer.anyStateTransitions()) {
    if (t.destination == run.current.state && !t.canTransitionToSelf) continue;
    // Neither a condition nor an exit time: it would otherwise fire at every look.
    if (t.conditions.empty() && !t.hasExitTime) continue;
    // Loops are counted in, so an exit time of 0.9 is met from 90% of the first play and stays met
    // in later loops.
    if (t.hasExitTime && Normalized(layer, run.current) < t.exitTime) continue;
    if (!Conditions(t)) continue;
    StartTransition(layer, run, t);
    return true;
  }
  for (const AnimatorTransition& t : layer.state(run.current.state).transitions) {
    if (t.conditions.empty() && !t.hasExitTime) continue;
    if (t.hasExitTime && Normalized(layer, run.current) < t.exitTime) continue;
    if (!Conditions(t)) continue;
    StartTransition(layer, run, t);
    return true;
  }
  if (!timed) {
    run.idleState = state;
    run.idleVersion = version_;
  }
  return false;
}

void Animator::Advance(const AnimatorLayer& layer, Playhead& play, float dt) {
  const AnimatorState& s = layer.state(play.state);
  play.time += dt * s.speed;
  // Running backwards fires nothing, but lastTime follows, so events are crossed again once time
  // moves forward.
  if (!s.clip || s.clip->events().empty() || !(play.time > play.lastTime)) {
    play.lastTime = play.time;
    return;
  }
  const AnimationClip& clip = *s.clip;
  float len = s.length();
  const auto& evs = clip.events();
  for (std::size_t e = 0; e < evs.size(); ++e) {
    float te = evs[e].time;
    if (!s.loop || len <= 0) {
      if (play.lastTime < te && te <= play.time) events_.push_back({&clip, e});
      continue;
    }
    // Once for every loop whose copy of the event (at te, te + len, ...) the play head crossed.
    long long first = std::max(0LL, static_cast<long long>(std::floor((play.lastTime - te) / len)) + 1);
    // With te 0.5, length 2 and time going from 1.9 to 4.6, first is 1 and last is 2: the copies
    // at 2.5 and 4.5 fire.
    long long last = static_cast<long long>(std::floor((play.time - te) / len));
    // At most 64 firings of an event per step, so a very long dt over a tiny clip cannot flood the
    // list.
    for (long long k = first; k <= last && k - first < 64; ++k) events_.push_back({&clip, e});
  }
  play.lastTime = play.time;
}

void Animator::Sample(const AnimatorLayer& layer, const Playhead& play, AnimationSample& out) const {
  const AnimatorState& s = layer.state(play.state);
  // Nothing is written, so a blend with another state takes that one's pose whole.
  if (!s.clip) return;
  float len = s.clip->length();
  float t = play.time;
  // Looping time wraps also below zero: with length 2, 5.5 and -0.5 both become 1.5.
  if (len <= 0) t = 0;
  else if (s.loop) t = t - std::floor(t / len) * len;
  else t = Mathf::Clamp(t, 0.0f, len);
  s.clip->Sample(t, out);
}

void Animator::Step(float dt) {
  if (!controller_ || layers_.empty()) return;
  // Speed scales fades as well as clips: at 0 both stand still, at 2 a fade takes half the time.
  dt *= speed;
  AnimationSample& result = scratch_[0];
  AnimationSample& layerSample = scratch_[1];
  AnimationSample& nextSample = scratch_[2];
  Skeleton* sk = skeleton_.get();
  // Only the samples a step uses are touched: a second layer's and a blend's are set up when
  // sampled.
  auto prepare = [&](AnimationSample& s) {
    s.Clear();
    s.root = transform();
    s.hasSkeleton = sk != nullptr;
  };
  prepare(result);

  for (int li = 0; li < controller_->layerCount(); ++li) {
    const AnimatorLayer& layer = controller_->layer(li);
    LayerRun& run = layers_[static_cast<std::size_t>(li)];
    if (run.current.state < 0) continue;
    Advance(layer, run.current, dt);
    if (run.inTransition) {
      Advance(layer, run.next, dt);
      run.fadeTime += dt;
      // A finished fade hands over its play head with its time, so the clip does not restart, and
      // transitions are tried again in this very step.
      if (run.fadeTime >= run.fadeDuration) {
        run.current = run.next;
        run.inTransition = false;
      }
    }
    // Not tried during a fade; a trigger set meanwhile waits until the fade is over.
    if (!run.inTransition) TryTransitions(li, layer, run);

    AnimationSample& target = li == 0 ? result : layerSample;
    if (li > 0) prepare(target);
    Sample(layer, run.current, target);
    if (run.inTransition) {
      prepare(nextSample);
      Sample(layer, run.next, nextSample);
      // A transition fired in this step has fadeTime 0 and still shows the old state. With a fade
      // of 0.2 and steps of 0.05 the next weights are 0.25, 0.5 and 0.75.
      target.BlendTowards(nextSample, run.fadeDuration > 0 ? run.fadeTime / run.fadeDuration : 1.0f);
    }
    // The weight scales only what lower layers also wrote; a pose or value they lack comes in
    // whole.
    if (li > 0) result.BlendTowards(layerSample, layer.weight);
  }

  if (result.poseWritten) {
    // The result's pose is only ever written with poseWritten set, so it stays the last pose
    // through steps that write none.
    hasPose_ = true;
    // With followAnimator off the bones are left alone, yet lastPose() still moves on.
    if (sk && sk->followAnimator) sk->ApplyPose(result.pose);
  }
  result.ApplyValues(gameObject());

  if (!events_.empty()) {
    // Handlers may change this animator; take the list first.
    std::vector<PendingEvent> fire;
    fire.swap(events_);
    auto keep = controller_;  // the clips outlive a controller swapped by a handler
    Ref<Animator> self(this);
    for (const PendingEvent& e : fire) {
      // A handler may destroy this animator or its object; the events left are then dropped.
      if (!self || !gameObject()) break;
      gameObject()->SendMessage(e.clip->events()[e.index].method);
    }
  }
}

void AnimatorSystem::OnAnimate() {
  bool holes = false;
  // Animators added by an event handler wait for the next frame.
  std::size_t n = animators_.size();
  // Indexed, as Add from a handler may move the vector's storage.
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (!a) {
      holes = true;
      continue;
    }
    if (!a->isActiveAndEnabled()) continue;
    // The next one's bones are asked for now, so they arrive while this one steps.
    if (i + 1 < n)
      if (Animator* next = animators_[i + 1].get())
        if (Skeleton* s = next->skeleton()) s->PrefetchBones();
    a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  // Removed after the loop so indices stay valid in it; remove_if keeps the creation order.
  if (holes)
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
}

}  // namespace engine

