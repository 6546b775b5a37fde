#pragma once
// The physics of one world: a Bullet discrete dynamics world stepped once per fixed step,
// the bookkeeping between engine components and Bullet objects, and the contact and
// trigger callbacks sent after each step. Game code uses Rigidbody, the colliders and
// Physics; this class is for the engine.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SlotList.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Physics.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btTransform;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btOverlappingPairCache;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;
class ConfigurableJoint;
struct Ray;

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current world's physics (made on first use); null without a world.
  static PhysicsSystem* Current();

  void OnFixedStep(float dt) override;
  void OnAfterFixedStep() override;
  void OnSceneUnload() override;
  void OnFrameStart() override;
  int order() const override { return 10; }

  btDiscreteDynamicsWorld* dynamicsWorld() const { return world_.get(); }

  // Settings of this world.
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers = true;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;
  void IgnoreCollision(Collider* a, Collider* b, bool ignore);

  // Registration by the components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  // kindChanged (trigger flag): touching pairs end now and start again as their new kind.
  void ColliderChanged(Collider* c, bool kindChanged);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb);
  // Mass, gravity, constraints: applied to the built body in place.
  void BodyPropertiesChanged(Rigidbody* rb);
  void AddJoint(ConfigurableJoint* j);
  void RemoveJoint(ConfigurableJoint* j);
  // A Bullet constraint was added, removed, or switched on or off (broken).
  void JointsChanged();

  // Rebuilds what changed and pushes moved transforms to Bullet (queries in a row with nothing
  // moved in between look at the transforms once).
  void Sync();
  // A kinematic body was given a target: the next sync looks at the bodies again.
  void MoveQueued() { pushedValid_ = false; }
  // Rebuilds what changed (bodies and shapes), without moving anything.
  void EnsureBuilt() {
    if (structureDirty_) Rebuild();
  }
  float lastStep() const { return lastDt_; }
  // The collider a Bullet object (and compound child or triangle index) stands for.
  Collider* ColliderOf(const btCollisionObject* obj, int childIndex) const;
  // Whether a query with these settings may report this collider.
  bool QueryAccepts(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const;
  // Whether a query may accept anything of obj, before its shapes are tested: false only when
  // its one collider is already refused (a compound answers per child, after the test).
  bool QueryMayAccept(const btCollisionObject* obj, int layerMask, QueryTriggerInteraction triggers) const;
  // Moves a standalone collider's Bullet object to its transform now.
  void PlaceCollider(Collider* c);

  // World pose of a collider's shape.
  static btTransform ColliderWorldTransform(const Collider* c);

  // The broadphase pair rule.
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

  long long stepCount() const { return stepCount_; }
  // Enabled colliders, in the order they were switched on.
  const std::vector<Collider*>& colliders() const { return colliderList_.items(); }

 private:
  struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
      return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
  };
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Ref<Collider> refA, refB;
    bool trigger = false;
    bool seen = false;  // touching in this step
    std::vector<ContactPoint> contacts;  // from a's side
    Vector3 impulseOnA;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    PairKey key;
    Phase phase;
  };

  void Rebuild();
  void QueueCollider(Collider* c);
  void QueueBody(Rigidbody* rb);
  // Every registered collider on this object and below it.
  void QueueCollidersUnder(Transform* t);
  static void Attach(Collider* c, Rigidbody* rb);
  static Rigidbody* NearestBody(const Collider* c);
  void BuildCollider(Collider* c);
  void BuildBody(Rigidbody* rb);
  void RemoveColliderObject(Collider* c);
  void RemoveBodyObject(Rigidbody* rb);
  void ApplyBodyProperties(Rigidbody* rb);
  void PushTransforms();
  void WriteBack();
  void GatherContacts();
  void Dispatch(Pair& p, Phase phase);
  bool Live(const Pair& p, Phase phase) const;
  static Vector3 ContactVelocity(const Collider* c);
  // Whether any component that may care about contacts would hear of this collider's.
  static bool Listens(const Collider* c);
  // Whether anyone there would hear of this phase of a contact of this kind: a pair whose
  // sides declare no such callback is not sent at all.
  static bool Hears(const Collider* c, bool trigger, Phase phase);
  void SendExitsFor(const Collider* c);
  void DropJointsOf(const Rigidbody* rb);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btOverlappingPairCache> pairCache_;  // outlives the broadphase that uses it
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  Vector3 gravity_{0, -9.81f, 0};
  std::uint32_t layerCollides_[32];
  std::unordered_set<PairKey, PairKeyHash> ignoredPairs_;

  SlotList<Collider, &Collider::listSlot_> colliderList_;  // registered, in registration order
  SlotList<Rigidbody, &Rigidbody::listSlot_> bodyList_;    // registered, in registration order
  // What the next rebuild looks at: colliders whose body, shape or scale may have changed,
  // and bodies to build. Nothing else is walked, so adding or removing one costs its own parts.
  SlotList<Collider, &Collider::queueSlot_> colliderQueue_;
  SlotList<Rigidbody, &Rigidbody::queueSlot_> bodyQueue_;
  std::vector<ConfigurableJoint*> joints_;
  bool structureDirty_ = true;
  // The transforms' change count when they were last pushed to Bullet.
  unsigned pushedAt_ = 0;
  bool pushedValid_ = false;
  unsigned long long nextOrder_ = 1;
  long long stepCount_ = 0;
  float lastDt_ = 0.02f;

  std::vector<Pair> pairs_;  // touching pairs, in order of first contact
  std::unordered_map<PairKey, std::size_t, PairKeyHash> pairIndex_;
  std::vector<Event> events_;  // storage kept between steps
  std::vector<Pair> gone_;
  std::vector<Rigidbody*> writeOrder_;
  std::vector<Rigidbody*> depthOrder_;  // the registered bodies, parents first
  bool depthOrderStale_ = true;
  int dispatching_ = 0;
  bool unloading_ = false;
};

}  // namespace engine
