/*
 * Checks which collision and trigger callbacks reach which objects, how often and with what data,
 * while things touch, rest, part, change or are destroyed. A table of body kinds sinks one object
 * onto another and then moves it far away, counting enters and exits on both sides. The later
 * tests each build a small scene, run frames and read a recorder, whose entries join the event and
 * the other object's name, so the names given to objects are part of the checks. The last ones
 * cover listeners that appear or disappear while a contact lasts, and which components of an
 * object are told.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

// Static has a collider and no Rigidbody; Controller has a CharacterController and no Rigidbody;
// the other three carry a Rigidbody. Make builds each kind and Sinker moves it, so a new kind
// needs a branch in both and a word in Name.
enum class BodyKind { Static, Kinematic, Dynamic, FrozenDynamic, Controller };

// The words become part of the generated test names, so they must differ from each other and hold
// only letters, digits or underscores.
const char* Name(BodyKind k) {
  switch (k) {
    case BodyKind::Static: return "static";
    case BodyKind::Kinematic: return "kinematic";
    case BodyKind::Dynamic: return "dynamic";
    case BodyKind::FrozenDynamic: return "frozen";
    case BodyKind::Controller: return "controller";
  }
  return "?";
}

// Moves its object straight down at 2 units a second, the way its kind is moved.
class Sinker : public Behaviour {
 public:
  // Must match the kind given to Make: FixedUpdate uses the component that kind has without
  // checking for null.
  BodyKind kind = BodyKind::Static;
  void FixedUpdate() override {
    // Scaled by the fixed step, so the speed is the same whatever the step length: over 1.5
    // seconds a mover that nothing stops sinks 3 units.
    Vector3 step(0, -2 * Time::fixedDeltaTime(), 0);
    switch (kind) {
      case BodyKind::Kinematic: {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + step);
        break;
      }
      case BodyKind::Controller: GetComponent<CharacterController>()->Move(step); break;
      case BodyKind::Static: transform()->SetPosition(transform()->position() + step); break;
      default: break;  // dynamic bodies fall by themselves
    }
  }
};

// The trigger flag only affects box colliders; for a controller it is ignored, and the table's
// controller rows pass false. The recorder goes on every object, so both sides of a contact can be
// counted.
GameObject* Make(const std::string& name, BodyKind kind, bool trigger, const Vector3& pos) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  if (kind == BodyKind::Controller) {
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.2f);
  } else {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(trigger);
  }
  if (kind == BodyKind::Kinematic || kind == BodyKind::Dynamic || kind == BodyKind::FrozenDynamic) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kind == BodyKind::Kinematic);
    // Still a non-kinematic body, only held in place. This lets a kinematic mover or a controller
    // meet a dynamic body that does not fall away or get pushed off before the counts are read.
    if (kind == BodyKind::FrozenDynamic) {
      rb->SetUseGravity(false);
      rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
  }
  go->AddComponent<test::Recorder>();
  return go;
}

struct ContactCase {
  BodyKind mover;
  bool moverTrigger;
  BodyKind target;
  bool targetTrigger;
  // A row sets at most one of these two; both false means that the pair touches without any
  // message.
  bool collision;  // OnCollision* expected on both sides
  bool trigger;    // OnTrigger* expected on both sides
};

class ContactByKind : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactByKind, ReportsToBothSidesAndEndsOnSeparation) {
  const ContactCase& c = GetParam();
  test::TestWorld t;
  GameObject* target = Make("Target", c.target, c.targetTrigger, Vector3(0, 0, 0));
  GameObject* mover = Make("Mover", c.mover, c.moverTrigger, Vector3(0, 2, 0));
  mover->AddComponent<Sinker>()->kind = c.mover;
  // The unit boxes start 2 apart, centre to centre, leaving a gap of 1. At 2 units a second they
  // meet after half a second, well within the run. A trigger pair may have passed through and
  // parted already by the end; the exit counts below hold in that case too.
  t.Seconds(1.5);
  auto* a = mover->GetComponent<test::Recorder>();
  auto* b = target->GetComponent<test::Recorder>();
  EXPECT_EQ(a->Count("CollisionEnter:Target"), c.collision ? 1 : 0);
  EXPECT_EQ(b->Count("CollisionEnter:Mover"), c.collision ? 1 : 0);
  EXPECT_EQ(a->Count("TriggerEnter:Target"), c.trigger ? 1 : 0);
  EXPECT_EQ(b->Count("TriggerEnter:Mover"), c.trigger ? 1 : 0);

  // Far away: every touch ends, once.
  mover->GetComponent<Sinker>()->SetEnabled(false);
  mover->transform()->SetPosition(Vector3(50, 50, 0));
  // Drops the speed gained in the fall, so a dynamic mover starts from rest at its new place.
  // Static and controller movers have no Rigidbody, hence the test for null.
  if (auto* rb = mover->GetComponent<Rigidbody>()) rb->SetVelocity(Vector3::zero);
  t.Seconds(0.1);
  // These counts cover the whole run, so an exit sent twice fails just as a missing one does.
  EXPECT_EQ(a->Count("CollisionExit:Target"), c.collision ? 1 : 0);
  EXPECT_EQ(b->Count("CollisionExit:Mover"), c.collision ? 1 : 0);
  EXPECT_EQ(a->Count("TriggerExit:Target"), c.trigger ? 1 : 0);
  EXPECT_EQ(b->Count("TriggerExit:Mover"), c.trigger ? 1 : 0);
}

using K = BodyKind;
// The rows follow two rules. A collision is reported when neither side is a trigger and at least
// one is a non-kinematic body, frozen or not: kinematic on frozen reports, kinematic on static
// does not. A trigger is reported when one side is a trigger and at least one side has a Rigidbody
// or a controller: two static colliders stay silent even then.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContactByKind,
    ::testing::Values(ContactCase{K::Dynamic, false, K::Static, false, true, false},
                      ContactCase{K::Dynamic, false, K::Kinematic, false, true, false},
                      ContactCase{K::Dynamic, false, K::FrozenDynamic, false, true, false},
                      ContactCase{K::Kinematic, false, K::Static, false, false, false},
                      ContactCase{K::Kinematic, false, K::FrozenDynamic, false, true, false},
                      ContactCase{K::Static, false, K::Static, false, false, false},
                      ContactCase{K::Controller, false, K::Static, false, false, false},
                      ContactCase{K::Controller, false, K::FrozenDynamic, false, true, false},
                      ContactCase{K::Dynamic, false, K::Static, true, false, true},
                      ContactCase{K::Kinematic, false, K::Static, true, false, true},
                      ContactCase{K::Controller, false, K::Static, true, false, true},
                      ContactCase{K::Static, false, K::Static, true, false, false},
                      ContactCase{K::Dynamic, true, K::Static, false, false, true},
                      ContactCase{K::Kinematic, true, K::Static, false, false, true},
                      ContactCase{K::Static, true, K::Kinematic, false, false, true},
                      ContactCase{K::Static, true, K::FrozenDynamic, false, false, true},
                      ContactCase{K::Controller, false, K::Kinematic, true, false, true}),
    [](const ::testing::TestParamInfo<ContactCase>& i) {
      const ContactCase& c = i.param;
      // Kinds and trigger flags together keep the names unique, as the test library requires: a
      // dynamic mover on a static trigger becomes "dynamic_staticTrigger".
      return std::string(Name(c.mover)) + (c.moverTrigger ? "Trigger" : "") + "_" + Name(c.target) +
             (c.targetTrigger ? "Trigger" : "");
    });

// A ball asleep on a still floor keeps touching it (the contact is not worked out again while
// neither moves); moving the floor away ends the contact at the next step.
TEST(Contacts, ASleepingBodyKeepsItsContactUntilTheStillColliderMoves) {
  test::TestWorld t;
  GameObject* floor = test::Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  // With a radius of 0.5 it drops only 0.1, so it settles and falls asleep within the 4 seconds.
  GameObject* ball = test::Ball("Ball", Vector3(0, 0.6f, 0));
  auto* rec = ball->AddComponent<test::Recorder>();
  t.Seconds(4);
  ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_EQ(rec->Count("CollisionEnter:Floor"), 1);
  const int stays = rec->stays;
  t.Seconds(0.5);
  // The stay message must go on at the step rate during sleep: over 20 more in half a second.
  EXPECT_GT(rec->stays, stays + 20) << "still touching while asleep";
  EXPECT_EQ(rec->Count("CollisionExit:Floor"), 0);
  EXPECT_NEAR(rec->lastCollision.contacts.at(0).point.y, 0, 0.02f);
  // The top of the floor goes from 0 to -2.5 while the ball is left alone, so the exit has to come
  // from the floor's move.
  floor->transform()->SetPosition(Vector3(0, -3, 0));
  t.Frames(3);
  EXPECT_EQ(rec->Count("CollisionExit:Floor"), 1);
}

TEST(Contacts, CollisionDataIsSeenFromEachSide) {
  test::TestWorld t;
  GameObject* ground = test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  auto* groundLog = ground->AddComponent<test::Recorder>();
  GameObject* ball = test::Ball("Ball", Vector3(0, 3, 0));
  auto* ballLog = ball->AddComponent<test::Recorder>();
  t.Seconds(1.5);
  ASSERT_EQ(ballLog->Count("CollisionEnter:Ground"), 1);
  ASSERT_EQ(groundLog->Count("CollisionEnter:Ball"), 1);
  EXPECT_GT(ballLog->stays, 10);

  test::TestWorld fresh;  // the landing itself, looked at closely
  GameObject* g2 = test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  auto* gl = g2->AddComponent<test::Recorder>();
  GameObject* b2 = test::Ball("Ball", Vector3(0, 3, 0));
  auto* bl = b2->AddComponent<test::Recorder>();
  while (bl->log.empty()) fresh.Frames(1);
  const Collision& onBall = bl->lastCollision;
  EXPECT_EQ(onBall.collider, g2->GetComponent<Collider>());
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_EQ(onBall.gameObject, g2);
  ASSERT_GT(onBall.contactCount(), 0);
  // The normal points towards the side being told: up for the ball, down for the ground below.
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1, 1e-3f);
  EXPECT_NEAR(onBall.GetContact(0).point.y, 0, 0.1f);
  // Relative velocity is the other side's minus one's own. The ball's bottom falls 2.5 units,
  // which under ordinary gravity gives about 7 downwards, so the ball sees the ground coming up at
  // +7 and the ground sees -7.
  EXPECT_GT(onBall.relativeVelocity.y, 5);
  EXPECT_GT(onBall.impulse.y, 0);
  const Collision& onGround = gl->lastCollision;
  EXPECT_EQ(onGround.rigidbody, b2->GetComponent<Rigidbody>());
  EXPECT_NEAR(onGround.GetContact(0).normal.y, -1, 1e-3f);
  EXPECT_LT(onGround.relativeVelocity.y, -5);
}

TEST(Contacts, ChildColliderReportsToItsObjectAndToTheBodyObject) {
  test::TestWorld t;
  test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  auto* root = GameObject::Create("Root");
  root->transform()->SetPosition(Vector3(0, 2, 0));
  root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<test::Recorder>();
  auto* child = GameObject::Create("Foot");
  child->transform()->SetParent(root->transform(), false);
  child->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
  // The child has no Rigidbody of its own, so its collider belongs to the root's body. One touch
  // is therefore reported on two objects, once on each. At rest the root stands 0.5 + 0.25 = 0.75
  // above the ground.
  child->AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* childLog = child->AddComponent<test::Recorder>();
  t.Seconds(1.5);
  EXPECT_EQ(rootLog->Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(childLog->Count("CollisionEnter:Ground"), 1);
  // The body rests on its child's sphere.
  EXPECT_NEAR(root->transform()->position().y, 0.75f, 0.03f);
}

TEST(Contacts, DisablingOrDestroyingInsideATriggerSendsExit) {
  struct Case {
    const char* name;
    void (*end)(GameObject* inside);
  };
  const Case cases[] = {
      {"disable collider", [](GameObject* go) { go->GetComponent<Collider>()->SetEnabled(false); }},
      {"deactivate object", [](GameObject* go) { go->SetActive(false); }},
      {"destroy object", [](GameObject* go) { Destroy(go); }},
      {"destroy now", [](GameObject* go) { DestroyImmediate(go); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld t;
    GameObject* zone = test::Box("Zone", Vector3::zero, Vector3(4, 4, 4));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<test::Recorder>();
    GameObject* ball = test::Ball("Ball", Vector3::zero);
    // Keeps the ball at the zone's centre, so that only the case's own action can end the overlap.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    t.Frames(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
    c.end(ball);
    // Leaves time for the deferred Destroy to take effect and for the exit to be sent.
    t.Frames(3);
    // The exit must still carry the ball's name, even where the ball has been destroyed.
    EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
  }
}

TEST(Contacts, PickingUpAndDisablingInsideTheEnterCallbackIsSafe) {
  // A racer picks up what it touches and switches the pick-up's collider off at once.
  class Picker : public Behaviour {
   public:
    int exits = 0;
    // Changes the hierarchy and the set of active colliders while contacts are being reported, so
    // the reporting has to cope with both changing under it.
    void OnTriggerEnter(Collider* c) override {
      c->transform()->SetParent(transform());
      c->SetEnabled(false);
    }
    void OnTriggerExit(Collider*) override { ++exits; }
  };
  test::TestWorld t;
  GameObject* runner = test::Ball("Runner", Vector3::zero);
  runner->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* picker = runner->AddComponent<Picker>();
  // Spans z from 0 to 1 and so overlaps the runner from the start; no movement is needed to set
  // off the pick-up.
  GameObject* dummy = test::Box("Dummy", Vector3(0, 0, 0.5f), Vector3::one);
  dummy->GetComponent<Collider>()->SetIsTrigger(true);
  t.Frames(5);
  EXPECT_EQ(dummy->transform()->parent(), runner->transform());
  // The pick-up now hangs under the runner and its collider is off, yet the enter must still be
  // paired with exactly one exit.
  EXPECT_EQ(picker->exits, 1);
}

TEST(Contacts, TurningASolidIntoATriggerEndsTheCollisionAndLetsBodiesFall) {
  test::TestWorld t;
  GameObject* tile = test::Box("Tile", Vector3(0, -0.5f, 0), Vector3(2, 1, 2));
  auto* tileLog = tile->AddComponent<test::Recorder>();
  GameObject* ball = test::Ball("Ball", Vector3(0, 1, 0));
  t.Seconds(1);
  ASSERT_EQ(tileLog->Count("CollisionEnter:Ball"), 1);
  // The pair never separates here: the same overlap has to end as a collision and begin again as a
  // trigger.
  tile->GetComponent<Collider>()->SetIsTrigger(true);
  t.Seconds(0.5);
  EXPECT_EQ(tileLog->Count("CollisionExit:Ball"), 1);
  EXPECT_EQ(tileLog->Count("TriggerEnter:Ball"), 1);
  // The ball rested at y = 0.5, so a height below 0 shows that the tile no longer holds it.
  EXPECT_LT(ball->transform()->position().y, 0);
}

TEST(Contacts, IgnoredLayersNeitherCollideNorTrigger) {
  test::TestWorld t;
  Physics::IgnoreLayerCollision(8, 9, true);
  // Read with the layers swapped: the setting belongs to the pair, not to an order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  GameObject* ground = test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  ground->layer = 8;
  GameObject* zone = test::Box("Zone", Vector3(0, 2, 0), Vector3(2, 1, 2));
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  zone->layer = 8;
  auto* zoneLog = zone->AddComponent<test::Recorder>();
  GameObject* ball = test::Ball("Ball", Vector3(0, 4, 0));
  ball->layer = 9;
  t.Seconds(1.5);
  // It fell through the zone at y = 2 and then through the ground, so both a trigger and a solid
  // were ignored.
  EXPECT_LT(ball->transform()->position().y, -1);
  EXPECT_TRUE(zoneLog->log.empty());
  // Allowed again: the next ball lands.
  Physics::IgnoreLayerCollision(8, 9, false);
  // Dropped at x = 3, clear of the zone, which ends at x = 1: only the ground can be met.
  GameObject* second = test::Ball("Second", Vector3(3, 2, 0));
  second->layer = 9;
  t.Seconds(1.5);
  EXPECT_NEAR(second->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace

namespace {

TEST(Contacts, AWeaponTriggerCarriedByAFighterHitsAnotherFighter) {
  test::TestWorld t;
  auto fighter = [](const char* name, const Vector3& at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetCenter(Vector3(0, 1, 0));
    cc->SetRadius(0.4f);
    go->AddComponent<test::Recorder>();
    return go;
  };
  GameObject* player = fighter("Player", Vector3::zero);
  GameObject* enemy = fighter("Enemy", Vector3(0, 0, 3));
  // The hitbox hangs off the player's hand: a collider of its own, moved with the player.
  auto* hitbox = GameObject::Create("DieBox");
  hitbox->transform()->SetParent(player->transform(), false);
  hitbox->transform()->SetLocalPosition(Vector3(0, 1, 0.8f));
  auto* box = hitbox->AddComponent<BoxCollider>();
  // With its centre at z = 0.8 the box reaches from 0.4 to 1.2, short of the enemy's front at 3 -
  // 0.4 = 2.6. After the step of 1.6 it reaches from 2.0 to 2.8 and overlaps the enemy, while the
  // player's own front is only at 2.0 and is not blocked.
  box->SetSize(Vector3(0.3f, 0.3f, 0.8f));
  box->SetIsTrigger(true);
  t.Frames(3);
  auto* enemyLog = enemy->GetComponent<test::Recorder>();
  EXPECT_EQ(enemyLog->Count("TriggerEnter:DieBox"), 0);
  // Swing: the player steps forward; the hitbox reaches the enemy.
  player->GetComponent<CharacterController>()->Move(Vector3(0, 0, 1.6f));
  t.Frames(3);
  EXPECT_EQ(enemyLog->Count("TriggerEnter:DieBox"), 1);
  // The player's own controller also overlaps its hitbox, as the game's checks expect.
  EXPECT_EQ(player->GetComponent<test::Recorder>()->Count("TriggerEnter:DieBox"), 1);
  hitbox->SetActive(false);
  t.Frames(1);
  EXPECT_EQ(enemyLog->Count("TriggerExit:DieBox"), 1);
}

}  // namespace

namespace {

TEST(Contacts, IgnoredColliderPairsPassThroughEachOther) {
  test::TestWorld t;
  GameObject* ground = test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  GameObject* ghost = test::Ball("Ghost", Vector3(0, 2, 0));
  // The control: same ground, same height, but not in the ignored pair, so it must still land.
  GameObject* solid = test::Ball("Solid", Vector3(3, 2, 0));
  Physics::IgnoreCollision(ghost->GetComponent<Collider>(), ground->GetComponent<Collider>());
  auto* log = ground->AddComponent<test::Recorder>();
  t.Seconds(1.5);
  EXPECT_LT(ghost->transform()->position().y, -1);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(log->Count("CollisionEnter:Ghost"), 0);
  EXPECT_EQ(log->Count("CollisionEnter:Solid"), 1);
}

}  // namespace

TEST(Contacts, AListenerAddedWhereABodyWasDestroyedHearsTheContact) {
  // The object keeps as many components as before: only their identity changed.
  struct Case {
    const char* what;
    bool deferred;  // Destroy at the end of the frame rather than at once
  };
  for (Case c : {Case{"destroyed at once", false}, Case{"destroyed at the end of the frame", true}}) {
    SCOPED_TRACE(c.what);
    test::TestWorld t;
    GameObject* pad = test::Box("Pad", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    pad->AddComponent<Rigidbody>()->SetIsKinematic(true);
    test::Ball("Ball", Vector3(0, 0.6f, 0));
    t.Frames(10);  // touching, and nobody listens
    // Taken while the Rigidbody is there. Removing it and adding a recorder brings the number
    // back, so anything that compared only counts would miss the new listener.
    std::size_t count = pad->components().size();
    if (c.deferred) {
      Destroy(pad->GetComponent<Rigidbody>());
      t.Frames(1);
    } else {
      DestroyImmediate(pad->GetComponent<Rigidbody>());
    }
    auto* heard = pad->AddComponent<test::Recorder>();
    // Guards the premise: with a different count the test would no longer show what it is for.
    ASSERT_EQ(pad->components().size(), count);
    t.Frames(10);
    // Either message will do: the touch may be reported as going on or as a new one, as long as
    // the new listener hears of it.
    EXPECT_GT(heard->stays + heard->Count("CollisionEnter:Ball"), 0);
  }
}

namespace {

// Puts a recorder on whatever it first touches, from inside the contact callback.
class Tagger : public Behaviour {
 public:
  // Null until the first touch. It limits the tagging to one object and tells the test's loop when
  // to stop.
  test::Recorder* put = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    if (!put) put = c.gameObject->AddComponent<test::Recorder>();
  }
};

}  // namespace

TEST(Contacts, ASideWithoutListenersIsToldOnceTheFirstSideGaveItOne) {
  test::TestWorld t;
  GameObject* ground = test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));  // the pair's first side
  auto* tagger = ground->AddComponent<Tagger>();
  GameObject* ball = test::Ball("Ball", Vector3(0, 3, 0));
  while (!tagger->put) t.Frames(1);
  ASSERT_EQ(tagger->put->gameObject(), ball);
  // The ball had no listener when the ground was told. The recorder added during that call must
  // still get the enter of the same touch, with the data turned to the ball's side.
  EXPECT_EQ(tagger->put->Count("CollisionEnter:Ground"), 1);
  const Collision& onBall = tagger->put->lastCollision;
  ASSERT_GT(onBall.contactCount(), 0);
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1, 1e-3f);
  EXPECT_EQ(onBall.gameObject, ground);
}

namespace {

// Not a behaviour: heard only where a behaviour lives too.
struct StayCounter : Component {
  int stays = 0;
  void OnCollisionStay(const Collision&) override { ++stays; }
};
struct EnterOnly : Behaviour {
  int enters = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
};

}  // namespace

// The mask has one bit for each callback, at that callback's index, and is found from the type
// alone: no object is made here.
TEST(Contacts, TheCallbacksAClassDeclaresAreKnownAtAddComponent) {
  EXPECT_EQ(ContactHooksOf<EnterOnly>(), 1u << kHookCollisionEnter);
  EXPECT_EQ(ContactHooksOf<StayCounter>(), 1u << kHookCollisionStay);
  // All bits set, because the recorder declares every callback: if there were 3 of them, (1 << 3)
  // - 1 would give 7.
  EXPECT_EQ(ContactHooksOf<test::Recorder>(), (1u << kContactHookCount) - 1);
  EXPECT_EQ(ContactHooksOf<BoxCollider>(), 0u);
}

// A callback declared by one component of an object is sent as before: to that object's
// components that declare it, whichever other one made the object a listener.
TEST(Contacts, EachCallbackReachesTheComponentsThatDeclareIt) {
  test::TestWorld t;
  test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  GameObject* heard = test::Ball("Heard", Vector3(0, 1, 0));
  auto* enter = heard->AddComponent<EnterOnly>();
  // EnterOnly makes the object a listener but declares no stay callback; the stays must be sent
  // all the same, for this component's sake.
  auto* counter = heard->AddComponent<StayCounter>();
  GameObject* alone = test::Ball("Alone", Vector3(3, 1, 0));
  auto* lone = alone->AddComponent<StayCounter>();
  // The fall of 0.5 takes a small part of this, leaving plenty of resting steps for more than 10
  // stays.
  t.Frames(120);
  EXPECT_EQ(enter->enters, 1);
  EXPECT_GT(counter->stays, 10) << "a behaviour on the object: its other components hear too";
  EXPECT_EQ(lone->stays, 0) << "no behaviour on the object: nobody there is told";
}
