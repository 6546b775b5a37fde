#pragma once
// Plays an AnimatorController on its object: parameters by name, states and transitions,
// Play/CrossFade, state info, animation events and the pose written to the object's skeleton
// and animated values. Every animator is stepped once a frame after tweens (AnimatorSystem).
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Skeleton;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  const AnimatorState* state = nullptr;
  float normalizedTime = 0;  // whole loops plus the fraction; goes past 1 for a finished clip
  float length = 0;          // seconds of one play at the state's speed
  float speed = 1;
  bool loop = false;

  bool IsName(std::string_view name) const { return state && state->name == name; }
  const std::string& name() const;
};

class Animator : public Component {
 public:
  static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

  // Starts every layer at its default state with the controller's parameter defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Kept for the callers that switch it; the clips here move no root.
  bool applyRootMotion = false;

  // Unknown names and names of another type are ignored, with one warning per name.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state (layer -1: the first layer that has it). Without a time a state already
  // playing (or being blended to) goes on undisturbed; with one it restarts there. The change
  // shows in the state info at once and in the pose at the next step.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime);
  // Blends to a state over `seconds`, with the same rule for a state already playing.
  void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = kNoTime);
  bool HasState(int layer, std::string_view state) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // The skeleton posed by skeleton clips: found on this object or below it when the
  // animator wakes, unless set.
  void SetSkeleton(Skeleton* skeleton) { skeleton_ = skeleton; }
  Skeleton* skeleton() const { return skeleton_.get(); }
  // The pose the clips gave at the last step (written or not), or null before any.
  const SkeletonPose* lastPose() const { return hasPose_ ? &scratch_[0].pose : nullptr; }

  // One step of `dt` seconds (before the animator's speed). The frame loop calls it.
  void Step(float dt);

  void Awake() override;

 private:
  struct Playhead {
    int state = -1;
    float time = 0;      // seconds into the state's clip, unbounded
    float lastTime = 0;  // where events were last looked at
  };
  struct LayerRun {
    Playhead current;
    Playhead next;
    bool inTransition = false;
    float fadeTime = 0;
    float fadeDuration = 0;
    // The state whose transitions last found nothing to fire, at which parameter version:
    // without exit times their outcome depends on nothing else, so they need no new look
    // until a parameter changes.
    int idleState = -1;
    std::uint64_t idleVersion = 0;
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct PendingEvent {
    const AnimationClip* clip;
    std::size_t index;
  };

  int Param(std::string_view name, AnimatorParameterType type, bool isSetter) const;
  void Warn(std::string_view what, std::string_view name) const;
  int ConditionParam(const AnimatorCondition& c) const;
  bool Conditions(const AnimatorTransition& t) const;
  bool TryTransitions(int layerIndex, const AnimatorLayer& layer, LayerRun& run);
  void Changed() { ++version_; }
  void StartTransition(const AnimatorLayer& layer, LayerRun& run, const AnimatorTransition& t);
  void Enter(const AnimatorLayer& layer, Playhead& play, int state, float normalizedTime);
  void Advance(const AnimatorLayer& layer, Playhead& play, float dt);
  void Sample(const AnimatorLayer& layer, const Playhead& play, AnimationSample& out) const;
  float Normalized(const AnimatorLayer& layer, const Playhead& play) const;
  AnimatorStateInfo Info(int layer, const Playhead& play) const;
  int FindLayer(std::string_view state, int layer) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerRun> layers_;
  std::vector<Value> values_;
  std::uint64_t version_ = 0;  // counts parameter changes
  // Per layer and state: whether a transition it may take (its own or an any-state one) has
  // an exit time, so that its outcome also depends on time.
  std::vector<std::vector<char>> timed_;
  Ref<Skeleton> skeleton_;
  bool hasPose_ = false;
  // The step's result (its pose is the last pose), a second layer's sample and a blend's.
  AnimationSample scratch_[3];
  std::vector<PendingEvent> events_;
  mutable std::unordered_set<std::string> warned_;
};

// Steps every active animator once a frame, in creation order.
class AnimatorSystem : public System {
 public:
  void Add(Animator* a) { animators_.emplace_back(a); }
  void OnAnimate() override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
