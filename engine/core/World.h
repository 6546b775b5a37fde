#pragma once
// The world: every live object, the frame loop, scenes, routines, delayed calls and the
// engine systems (physics, tweens, animators, interface, rendering) that hook into the
// frame. One world is current at a time; tests make a fresh one each.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/SlotList.h"
#include "engine/core/Time.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
struct InputState;

// An engine service that works on the frame: override the phases it needs.
class System {
 public:
  virtual ~System() = default;
  virtual void OnFrameStart() {}                 // after input, before fixed steps
  virtual void OnFixedStep(float /*dt*/) {}      // after every FixedUpdate: physics
  virtual void OnAfterFixedStep() {}             // after physics: contact callbacks
  virtual void OnTweens() {}
  virtual void OnAnimate() {}
  virtual void OnAfterLateUpdate() {}            // layout before drawing
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
  virtual void OnSceneUnload() {}                // the scene's objects are about to go
  virtual void OnObjectDestroyed(GameObject*) {}
  virtual int order() const { return 0; }        // lower runs first within a phase
};

// The phases a system takes part in: the frame only calls a system in the phases it
// overrides, so the many systems that work in one or two phases cost the others nothing.
enum SystemPhase : unsigned {
  kPhaseFrameStart,
  kPhaseFixedStep,
  kPhaseAfterFixedStep,
  kPhaseTweens,
  kPhaseAnimate,
  kPhaseAfterLateUpdate,
  kPhaseRender,
  kPhaseEndOfFrame,
  kPhaseSceneUnload,
  kPhaseObjectDestroyed,
  kPhaseCount
};

// Which phases S overrides (TOLLIVEX_DECLARES, with System as the base).
template <class S>
constexpr unsigned PhasesOf() {
  return TOLLIVEX_DECLARES(S, OnFrameStart, System, void()) << kPhaseFrameStart |
         TOLLIVEX_DECLARES(S, OnFixedStep, System, void(float)) << kPhaseFixedStep |
         TOLLIVEX_DECLARES(S, OnAfterFixedStep, System, void()) << kPhaseAfterFixedStep |
         TOLLIVEX_DECLARES(S, OnTweens, System, void()) << kPhaseTweens |
         TOLLIVEX_DECLARES(S, OnAnimate, System, void()) << kPhaseAnimate |
         TOLLIVEX_DECLARES(S, OnAfterLateUpdate, System, void()) << kPhaseAfterLateUpdate |
         TOLLIVEX_DECLARES(S, OnRender, System, void()) << kPhaseRender |
         TOLLIVEX_DECLARES(S, OnEndOfFrame, System, void()) << kPhaseEndOfFrame |
         TOLLIVEX_DECLARES(S, OnSceneUnload, System, void()) << kPhaseSceneUnload |
         TOLLIVEX_DECLARES(S, OnObjectDestroyed, System, void(GameObject*)) << kPhaseObjectDestroyed;
}

class AsyncOperation {
 public:
  bool isDone = false;
  float progress = 0;
  std::string sceneName;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();

  // One frame whose unscaled length is `dt` seconds.
  void Step(float dt);
  // Runs frames of `dt` until `seconds` of real time have passed.
  void RunSeconds(double seconds, float dt = 1.0f / 60.0f);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);

  // Scenes. A load requested in a frame happens at the start of the next one.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
  // Loads at once, outside any frame: for start-up and tests. Inside a frame or a scene
  // build it is refused (an error, false): objects the frame is walking would go.
  bool LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneBuildIndex() const { return SceneRegistry::IndexOf(activeScene_); }
  bool isLoadingScene() const { return pendingLoad_ != nullptr; }

  // App lifecycle, sent to every component.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // The player leaves the app for `seconds` (no frames run) and comes back.
  void LeaveApp(double seconds);
  bool quitRequested = false;
  // Called after every scene load with the scene's name (the driver's trace).
  std::vector<std::function<void(const std::string&)>> onSceneLoaded;

  TimeState time;
  Clock clock;
  std::mt19937 random{12345};
  InputState& input() { return *input_; }

  template <class S> S& GetSystem() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>();
    S& ref = *s;
    AddSystem(std::type_index(typeid(S)), std::move(s), PhasesOf<S>());
    return ref;
  }
  template <class S> S* FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Objects.
  const std::vector<GameObject*>& roots() const { return roots_.items(); }
  int RootIndexOf(const GameObject* go) const;
  template <class F> void ForEachObject(F&& f) const {
    for (auto& o : objects_)
      if (o) f(o.get());
  }
  void DontDestroyOnLoad(GameObject* go);
  void Destroy(Object* obj, double delaySeconds = 0);
  void DestroyImmediate(Object* obj);

  // Deferred activation: objects made inside a batch (a scene build, a prefab) get
  // their Awake/OnEnable only when the outermost batch ends. BatchScope keeps them paired.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool inBatch() const { return batchDepth_ > 0; }
  int batchDepth() const { return batchDepth_; }
  // Ends the batch begun at `depth` and any a throw left open inside it.
  void EndBatchesTo(int depth);

  // Routines.
  void StartRoutineState(const std::shared_ptr<RoutineState>& s, Behaviour* host);
  void StopRoutinesOf(Behaviour* host);
  // The fixed step after which a fixed wait begun now ends.
  long long FixedStepTarget() const { return time.inFixedStep ? fixedStepCount_ : fixedStepCount_ + 1; }

  // Delayed calls by method name.
  void ScheduleInvoke(Behaviour* b, std::string method, double delay, double repeat);
  void CancelInvokes(Behaviour* b, std::string_view method, bool all);
  bool IsInvoking(const Behaviour* b, std::string_view method) const;

  // Internal hooks for GameObject, Component and Transform.
  void Register(GameObject* go);
  void OnComponentAdded(Component* c);
  void OnHierarchyChanged(GameObject* go);
  void OnActiveChanged(GameObject* go);
  void OnEnabledChanged(Component* c);

 private:
  struct Invocation {
    std::shared_ptr<Object*> target;
    Behaviour* behaviour;
    std::string method;
    double at;
    long long frame;
    double repeat;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    std::shared_ptr<Object*> target;
    double at;
  };

  struct SystemEntry {
    System* system;
    unsigned phases;
  };
  void AddSystem(std::type_index type, std::unique_ptr<System> s, unsigned phases);
  void MergeNewSystems();
  // The systems of one phase, in order.
  template <class F> void ForSystems(SystemPhase phase, F&& f) {
    if (!newSystems_.empty()) MergeNewSystems();
    const std::vector<System*>& list = phaseSystems_[phase];
    for (std::size_t i = 0, n = list.size(); i < n; ++i) f(list[i]);
  }
  void PerformSceneLoad();
  void RunPendingStarts();
  void RunFixedStep();
  void ResumeRoutines(bool fixedPhase, bool endOfFrame);
  bool WaitOver(const RoutineState& s, bool fixedPhase, bool endOfFrame) const;
  void RunInvokes();
  void RunDestroys();
  void Activate(GameObject* go);
  void Deactivate(GameObject* go);
  void RefreshActive(GameObject* go, bool parentActive, std::vector<GameObject*>& on,
                     std::vector<GameObject*>& off);
  void AwakeAndEnable(GameObject* go);
  void AddToBatch(GameObject* go);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void DropBehaviour(Behaviour* b);
  // Calls f on every started, enabled behaviour of an active object in one walk's list;
  // those added meanwhile wait for the next walk.
  template <class F> void WalkHooked(BehaviourHook hook, F&& f);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Both drop entries at a constant cost: a scene of many roots, or many objects made and
  // destroyed before their Start, cost no more than their number.
  SlotList<GameObject, &GameObject::rootSlot_> roots_;
  // Per walk (BehaviourHook), the behaviours whose class declares its method, in creation
  // order; null once destroyed.
  std::vector<Behaviour*> hooked_[kHookCount];
  SlotList<Behaviour, &Behaviour::startSlot_> pendingStarts_;
  std::vector<GameObject*> batchObjects_;
  int batchDepth_ = 0;
  bool needsCompact_ = false;

  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Invocation> invokes_;
  std::vector<std::shared_ptr<Object*>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<SystemEntry> orderedSystems_;
  std::vector<SystemEntry> newSystems_;
  std::vector<System*> phaseSystems_[kPhaseCount];

  std::string activeScene_;
  std::shared_ptr<AsyncOperation> pendingLoad_;
  long long pendingLoadFrame_ = 0;
  long long fixedStepCount_ = 0;
  double fixedAccumulator_ = 0;
  std::unique_ptr<InputState> input_;
  World* previous_ = nullptr;  // current before this one was made; kept alive (see ~World)
  int frameDepth_ = 0;         // inside Step
  bool buildingScene_ = false;
};

// A batch open while it lives; it ends even when the build inside throws, and closes any
// batch the throw left open within it.
class BatchScope {
 public:
  explicit BatchScope(World* w) : world_(w), depth_(w ? w->batchDepth() : 0) {
    if (world_) world_->BeginBatch();
  }
  ~BatchScope() {
    if (world_) world_->EndBatchesTo(depth_);
  }
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

 private:
  World* world_;
  int depth_;
};

// Free functions in the style of the engine's scripting API.
void Destroy(Object* obj, double delaySeconds = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
