// Touching pairs and the contact and trigger callbacks sent after each step.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_parts;

bool PhysicsSystem::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  struct Side {
    Kind kind = Kind::Static;
    bool trigger = false;
    int layer = 0;
    const Rigidbody* rb = nullptr;
    const Collider* single = nullptr;
  };
  auto side = [](const btCollisionObject* o, Side& s) {
    if (o->getUserIndex() == kColliderObject) {
      auto* c = static_cast<const Collider*>(o->getUserPointer());
      s.single = c;
      s.trigger = c->isTrigger_;
      s.layer = c->gameObject()->layer;
      s.rb = c->body_;
      if (s.rb) {
        if (!s.rb->detectCollisions_) return false;
        s.kind = s.rb->isKinematic_ ? Kind::Kinematic : Kind::Dynamic;
      } else {
        s.kind = dynamic_cast<const CharacterController*>(c) ? Kind::Kinematic : Kind::Static;
      }
      return true;
    }
    if (o->getUserIndex() == kBodyObject) {
      auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
      if (rb->colliders_.empty() || !rb->detectCollisions_) return false;
      s.rb = rb;
      s.layer = rb->gameObject()->layer;
      s.kind = rb->isKinematic_ ? Kind::Kinematic : Kind::Dynamic;
      if (rb->colliders_.size() == 1) s.single = rb->colliders_[0];
      return true;
    }
    return false;
  };
  Side sa, sb;
  if (!side(a, sa) || !side(b, sb)) return false;
  if (sa.rb && sa.rb == sb.rb) return false;
  if (!LayersCollide(sa.layer, sb.layer)) return false;
  if (sa.kind == Kind::Static && sb.kind == Kind::Static) return false;
  if (!sa.trigger && !sb.trigger && sa.kind != Kind::Dynamic && sb.kind != Kind::Dynamic) return false;
  if (sa.single && sb.single && !ignoredPairs_.empty() &&
      ignoredPairs_.count(PairKey{std::min(sa.single, sb.single), std::max(sa.single, sb.single)}))
    return false;
  return true;
}

void PhysicsSystem::GatherContacts() {
  for (Pair& p : pairs_) {
    p.seen = false;
    p.contacts.clear();
    p.impulseOnA = Vector3::zero;
  }
  const std::size_t before = pairs_.size();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    // Without compounds every point of a manifold belongs to the same two colliders.
    auto compound = [](const btCollisionObject* o) {
      return o->getUserIndex() == kBodyObject && static_cast<const Rigidbody*>(o->getUserPointer())->compound_;
    };
    const bool perPoint = compound(oa) || compound(ob);
    Collider* lastA = nullptr;
    Collider* lastB = nullptr;
    Pair* pair = nullptr;
    bool swap = false;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* ca = perPoint || k == 0 ? ColliderOf(oa, pt.m_index0) : lastA;
      Collider* cb = perPoint || k == 0 ? ColliderOf(ob, pt.m_index1) : lastB;
      if (!ca || !cb || ca == cb) continue;
      bool trigger = ca->isTrigger_ || cb->isTrigger_;
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      if (!pair || ca != lastA || cb != lastB) {
        lastA = ca;
        lastB = cb;
        if (!ignoredPairs_.empty() && ignoredPairs_.count(PairKey{std::min(ca, cb), std::max(ca, cb)})) {
          pair = nullptr;
          continue;
        }
        swap = cb->order_ < ca->order_;
        Collider* first = swap ? cb : ca;
        Collider* second = swap ? ca : cb;
        PairKey key{first, second};
        auto it = pairIndex_.find(key);
        if (it == pairIndex_.end()) {
          pairIndex_.emplace(key, pairs_.size());
          Pair np2;
          np2.a = first;
          np2.b = second;
          np2.refA = first;
          np2.refB = second;
          pairs_.push_back(std::move(np2));
          pair = &pairs_.back();
          ++first->pairCount_;
          ++second->pairCount_;
        } else {
          pair = &pairs_[it->second];
        }
        pair->seen = true;
        pair->trigger = trigger;
      }
      if (!trigger) {
        // normalWorldOnB points from body 1 towards body 0.
        Vector3 nrm = FromBt(pt.m_normalWorldOnB);
        if (swap) nrm = -nrm;
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.normal = nrm;
        cp.separation = pt.getDistance();
        cp.thisCollider = pair->a;
        cp.otherCollider = pair->b;
        pair->contacts.push_back(cp);
        pair->impulseOnA += nrm * pt.getAppliedImpulse();
      }
    }
  }
  // Events in pair order; pairs no longer touching leave the list.
  events_.clear();
  gone_.clear();
  bool anyGone = false;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (!p.seen) {
      anyGone = true;
      --p.a->pairCount_;
      --p.b->pairCount_;
      events_.push_back({PairKey{p.a, p.b}, Phase::Exit});
      gone_.push_back(std::move(p));
    } else {
      events_.push_back({PairKey{p.a, p.b}, i >= before ? Phase::Enter : Phase::Stay});
    }
  }
  if (anyGone) {
    std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
    pairIndex_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) pairIndex_.emplace(PairKey{pairs_[i].a, pairs_[i].b}, i);
  }

  // Callbacks may end pairs and add colliders: work on copies, look pairs up again each time.
  std::vector<Event> events;
  events.swap(events_);
  std::vector<Pair> gone;
  gone.swap(gone_);
  ++dispatching_;
  std::size_t goneAt = 0;
  for (const Event& e : events) {
    if (e.phase == Phase::Exit) {
      Pair& p = gone[goneAt++];
      if (Hears(p.a, p.trigger, Phase::Exit) || Hears(p.b, p.trigger, Phase::Exit)) Dispatch(p, Phase::Exit);
      continue;
    }
    auto it = pairIndex_.find(e.key);
    if (it == pairIndex_.end()) continue;  // ended by a callback (a collider was disabled)
    Pair& src = pairs_[it->second];
    if (!Hears(src.a, src.trigger, e.phase) && !Hears(src.b, src.trigger, e.phase)) continue;
    // The step's points go with the copy: they are gathered afresh at the next step.
    Pair p;
    p.a = src.a;
    p.b = src.b;
    p.refA = src.refA;
    p.refB = src.refB;
    p.trigger = src.trigger;
    p.seen = src.seen;
    p.contacts = std::move(src.contacts);
    p.impulseOnA = src.impulseOnA;
    Dispatch(p, e.phase);
  }
  --dispatching_;
  events.clear();
  gone.clear();
  if (events_.empty()) events_.swap(events);  // keep the storage for the next step
  if (gone_.empty()) gone_.swap(gone);
}

bool PhysicsSystem::Listens(const Collider* c) {
  Rigidbody* rb = c->body_;
  GameObject* own = c->gameObject();
  GameObject* other = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;
  // Cached against the objects' component versions: looking at every component each step
  // is costly.
  std::uint64_t ownVersion = own->componentsVersion();
  std::uint64_t otherVersion = other ? other->componentsVersion() : 0;
  if (ownVersion == c->listensOwnVersion_ && otherVersion == c->listensOtherVersion_) return c->listens_;
  // Only the game's behaviours do anything with contacts: the engine's own parts (transform,
  // physics, renderers, sound, animation) never do.
  auto listens = [](const GameObject* go) {
    for (auto& comp : go->components())
      if (dynamic_cast<const Behaviour*>(comp.get())) return true;
    return false;
  };
  auto hears = [](const GameObject* go) {
    unsigned m = 0;
    for (auto& comp : go->components()) m |= comp->contactHooks();
    return m;
  };
  c->listensOwnVersion_ = ownVersion;
  c->listensOtherVersion_ = otherVersion;
  c->listens_ = listens(own) || (other && listens(other));
  c->hears_ = c->listens_ ? static_cast<unsigned char>(hears(own) | (other ? hears(other) : 0)) : 0;
  return c->listens_;
}

namespace {
unsigned HookOf(bool trigger, int phase) { return (trigger ? kHookTriggerEnter : kHookCollisionEnter) + phase; }
}  // namespace

bool PhysicsSystem::Hears(const Collider* c, bool trigger, Phase phase) {
  return Listens(c) && (c->hears_ >> HookOf(trigger, static_cast<int>(phase)) & 1u);
}

void PhysicsSystem::SendExitsFor(const Collider* c) {
  if (c->pairCount_ == 0) return;  // touching nothing: no need to look through every pair
  std::vector<Pair> ending;
  std::vector<Pair> kept;
  for (Pair& p : pairs_) {
    if (p.a == c || p.b == c) ending.push_back(std::move(p));
    else kept.push_back(std::move(p));
  }
  if (ending.empty()) return;
  for (Pair& p : ending) {
    --p.a->pairCount_;
    --p.b->pairCount_;
  }
  // Bodies resting on what goes away must not sleep on through it.
  for (Pair& p : ending)
    for (Collider* side : {p.a, p.b})
      if (side != c && side->body_ && side->body_->body_) side->body_->body_->activate(true);
  pairs_ = std::move(kept);
  pairIndex_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i) pairIndex_.emplace(PairKey{pairs_[i].a, pairs_[i].b}, i);
  if (unloading_) return;  // the whole scene goes: nobody is told of every touch ending
  for (Pair& p : ending) {
    p.contacts.clear();
    Dispatch(p, Phase::Exit);
  }
}

namespace {

// Every component of the collider's object, and of its body's object when that differs.
template <class F>
void ForRecipients(Collider* self, unsigned hook, F&& f) {
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
  Ref<GameObject> refs[2] = {objects[0], objects[1]};
  for (int k = 0; k < 2; ++k) {
    for (std::size_t i = 0;; ++i) {
      GameObject* go = refs[k].get();
      if (!go || !go->activeInHierarchy() || i >= go->components().size()) break;
      Component* comp = go->components()[i].get();
      if (!(comp->contactHooks() >> hook & 1u)) continue;  // the class keeps the empty one
      if (comp->IsDestroyRequested() && !comp->gameObject()->IsDestroyRequested()) continue;
      f(comp);
    }
  }
}

}  // namespace

Vector3 PhysicsSystem::ContactVelocity(const Collider* c) {
  if (Rigidbody* rb = c->body_) return rb->isKinematic_ ? rb->velocity() : rb->preStepVelocity_;
  if (auto* cc = dynamic_cast<const CharacterController*>(c)) return cc->velocity();
  return Vector3::zero;
}

bool PhysicsSystem::Live(const Pair& p, Phase phase) const {
  if (!p.refA || !p.refB) return false;
  // A pair ended by the first side's callback (a collider switched off) says no more.
  return phase == Phase::Exit || pairIndex_.count(PairKey{p.a, p.b}) != 0;
}

void PhysicsSystem::Dispatch(Pair& p, Phase phase) {
  Collider* a = p.refA.get();
  Collider* b = p.refB.get();
  if (!a || !b) return;
  // A side whose objects have no behaviour has nobody to tell.
  // (The second side is asked again after the first has heard: its callbacks may add one.)
  const bool hearA = Hears(a, p.trigger, phase);
  const bool hearB = Hears(b, p.trigger, phase);
  const unsigned hook = HookOf(p.trigger, static_cast<int>(phase));
  if (p.trigger) {
    auto send = [phase, hook](Collider* self, Collider* other) {
      Ref<Collider> otherRef = other;
      ForRecipients(self, hook, [&](Component* comp) {
        Collider* o = otherRef.get();
        if (!o) return;
        switch (phase) {
          case Phase::Enter: CallSafely(comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(o); }); break;
          case Phase::Stay: CallSafely(comp, "OnTriggerStay", [&] { comp->OnTriggerStay(o); }); break;
          case Phase::Exit: CallSafely(comp, "OnTriggerExit", [&] { comp->OnTriggerExit(o); }); break;
        }
      });
    };
    if (hearA) send(a, b);
    if (Live(p, phase) && Hears(b, p.trigger, phase)) send(b, a);
    return;
  }
  // The second side's record is a flipped copy; the first takes the points themselves once
  // that copy is made.
  auto make = [&](Collider* self, Collider* other, bool flip, bool take) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
    c.relativeVelocity = ContactVelocity(other) - ContactVelocity(self);
    c.impulse = flip ? -p.impulseOnA : p.impulseOnA;
    if (take) c.contacts = std::move(p.contacts);
    else c.contacts = p.contacts;
    if (flip)
      for (ContactPoint& cp : c.contacts) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
    return c;
  };
  // Both records are made before either side hears of the contact.
  Collision forB = hearB ? make(b, a, true, false) : Collision{};
  Collision forA = hearA ? make(a, b, false, hearB) : Collision{};
  auto send = [phase, hook](Collider* self, const Collision& col) {
    ForRecipients(self, hook, [&](Component* comp) {
      switch (phase) {
        case Phase::Enter: CallSafely(comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(col); }); break;
        case Phase::Stay: CallSafely(comp, "OnCollisionStay", [&] { comp->OnCollisionStay(col); }); break;
        case Phase::Exit: CallSafely(comp, "OnCollisionExit", [&] { comp->OnCollisionExit(col); }); break;
      }
    });
  };
  if (hearA) send(a, forA);
  if (!Live(p, phase)) return;
  if (!hearB && Hears(b, p.trigger, phase)) forB = make(b, a, true, false);
  if (hearB || Hears(b, p.trigger, phase)) send(b, forB);
}

}  // namespace engine
