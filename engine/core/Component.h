#pragma once
// Components: the parts of a game object. `Behaviour` is the base of every scripted
// component (the game's classes): Start/Update/FixedUpdate/LateUpdate, routines,
// Invoke by method name and messages.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// The contact callbacks, each a bit of Component::contactHooks().
enum ContactHook : unsigned {
  kHookCollisionEnter,
  kHookCollisionStay,
  kHookCollisionExit,
  kHookTriggerEnter,
  kHookTriggerStay,
  kHookTriggerExit,
  kContactHookCount
};

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Lifecycle; the world calls these.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Contacts, sent by the physics to every component of both objects.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnParticleSystemStopped() {}

  bool awoken() const { return awoken_; }
  // The contact callbacks this component's class declares (bit per ContactHook); all of them
  // unless AddComponent knew the class. The physics calls no other.
  unsigned contactHooks() const { return contactHooks_; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  unsigned char contactHooks_ = (1u << kContactHookCount) - 1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

// The frame's walks: Update, FixedUpdate and LateUpdate.
enum BehaviourHook : unsigned { kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookCount };

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  // Routines: run at once up to their first wait, then stepped by the frame loop.
  // They stop when this object is deactivated or destroyed.
  Routine StartRoutine(Routine routine);
  void StopRoutine(const Routine& routine);
  void StopAllRoutines();

  // Methods callable by name: Invoke, SendMessage, animation events, button bindings.
  void Method(std::string name, std::function<void()> fn);
  bool HasMethod(std::string_view name) const;
  bool CallMethod(std::string_view name);
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

 private:
  friend class World;
  friend class GameObject;
  bool started_ = false;
  bool startQueued_ = false;
  // The walks this behaviour's class may take part in (bit per BehaviourHook): AddComponent
  // leaves out those it does not declare, so the frame never visits a behaviour for nothing.
  unsigned char hooks_ = (1u << kHookCount) - 1;
  std::size_t hookSlot_[kHookCount] = {};  // index in the world's list of each walk
  std::size_t startSlot_ = 0;  // index in the world's list of Starts to run
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::unordered_map<std::string, std::function<void()>> methods_;
};

// Whether T (or a base between it and Base) declares the method fn of type F itself: a
// member still of type `F Base::*` is Base's own. A member out of reach counts as declared.
// Read at compile time from the member's type, so a frame calls no empty method.
template <class F, class Base>
using MemberOf = F Base::*;
#define TOLLIVEX_DECLARES(T, fn, Base, F)                                     \
  ([] {                                                                       \
    if constexpr (requires { &T::fn; })                                       \
      return !std::is_same_v<decltype(&T::fn), MemberOf<F, Base>>;            \
    else                                                                      \
      return true;                                                            \
  }())

// Which walks T declares a method for.
template <class T>
constexpr unsigned char HooksOf() {
  return TOLLIVEX_DECLARES(T, Update, Behaviour, void()) << kHookUpdate |
         TOLLIVEX_DECLARES(T, FixedUpdate, Behaviour, void()) << kHookFixedUpdate |
         TOLLIVEX_DECLARES(T, LateUpdate, Behaviour, void()) << kHookLateUpdate;
}

// Which contact callbacks T declares.
template <class T>
constexpr unsigned char ContactHooksOf() {
  return TOLLIVEX_DECLARES(T, OnCollisionEnter, Component, void(const Collision&)) << kHookCollisionEnter |
         TOLLIVEX_DECLARES(T, OnCollisionStay, Component, void(const Collision&)) << kHookCollisionStay |
         TOLLIVEX_DECLARES(T, OnCollisionExit, Component, void(const Collision&)) << kHookCollisionExit |
         TOLLIVEX_DECLARES(T, OnTriggerEnter, Component, void(Collider*)) << kHookTriggerEnter |
         TOLLIVEX_DECLARES(T, OnTriggerStay, Component, void(Collider*)) << kHookTriggerStay |
         TOLLIVEX_DECLARES(T, OnTriggerExit, Component, void(Collider*)) << kHookTriggerExit;
}

}  // namespace engine

// The object model is complete once GameObject and Transform are known too.
#include "engine/core/GameObject.h"

namespace engine {
// Inline: the render list and the game scripts ask for it thousands of times a frame.
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
}  // namespace engine
