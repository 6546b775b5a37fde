// The walking plush monster: its hunts, in the glass bridge and in a scene of its own.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/tween/TweenComponent.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"
#include "minigames/glass_bridge/scenes/GrumboModel.h"
#include "support/TestWorld.h"

using namespace Brenvik3;
using engine::Vector3;

namespace {

// Puts a plush monster on a waypoint path, starts a hunt by a direct call, then steps the test
// world and reads which stage has been reached: target taken, hunting, eating. Arena supplies the
// monster and its two targets to every test but the last, which sets two monsters on a player who
// gives up. Both setups run two frames before a hunt is asked for. Most waits come in pairs that
// end shortly before and shortly after the moment a flag should turn.
engine::Transform* Marker(const char* name, Vector3 at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  return go->transform();
}

// A small scene like the end of a tug of war: a monster on its path, a target on each side.
struct Arena {
  // Declared first, so the world exists before the constructor creates objects in it and is torn
  // down after the other members.
  test::TestWorld t;
  Dudur_Grumbo_manager* monster = nullptr;
  engine::Transform* win = nullptr;
  engine::Transform* lose = nullptr;
  Arena() {
    win = Marker("TargetWin", Vector3(-20, 0, 10));
    lose = Marker("TargetLose", Vector3(24, 0, 10));
    monster = BuildGrumbo(nullptr, Vector3(0, 0, 0), {Vector3(0, 0, 0), Vector3(0, 0, 6), Vector3(4, 0, 6)});
    // Both targets are set before the first frame runs; a hunt copies one of them into
    // transTarget.
    monster->transTargetWin = win;
    monster->transTargetLose = lose;
    t.Frames(2);
  }
  engine::Animator* anim() const { return monster->anim.get(); }
};

TEST(Grumbo, WalksItsPathUntilTold) {
  Arena a;
  ASSERT_NE(a.anim(), nullptr);
  EXPECT_TRUE(a.anim()->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FALSE(a.anim()->GetBool("isIdle"));
  const Vector3 start = a.monster->transform()->position();
  a.t.Seconds(1);
  EXPECT_GT(Vector3::Distance(a.monster->transform()->position(), start), 0.5f) << "on its path";
  EXPECT_FALSE(a.monster->isHunting);
}

TEST(Grumbo, TheLosingSideIsHuntedAfterTwoSecondsAndEatenThere) {
  Arena a;
  a.monster->HunterLose();
  EXPECT_EQ(a.monster->transTarget.get(), a.lose);
  a.t.Frames(2);
  EXPECT_EQ(a.monster->GetComponent<engine::TweenPath>(), nullptr) << "the path is dropped";
  const Vector3 dropped = a.monster->transform()->position();
  // The two frames above plus 1.9 s stay under the two-second delay, and the next 0.2 s carry the
  // clock past it.
  a.t.Seconds(1.9);
  EXPECT_FALSE(a.monster->isHunting);
  EXPECT_EQ(a.monster->transform()->position(), dropped) << "waits where it stood";
  a.t.Seconds(0.2);
  EXPECT_TRUE(a.monster->isHunting);
  // 24 units and a little at 12 a second.
  a.t.Seconds(2.5);
  EXPECT_TRUE(a.monster->isEating);
  // The marker is 26 units from the origin, so coming within one unit is about 25 / 12 = 2.1 s of
  // running, inside the 2.5 s allowed.
  EXPECT_LE(Vector3::Distance(a.monster->transform()->position(), a.lose->position()), 1.0f);
  EXPECT_TRUE(a.anim()->GetCurrentAnimatorStateInfo(0).IsName("Sitdown"));
  const Vector3 sat = a.monster->idlePos;
  // Moving the target away shows that an eating monster is pinned to idlePos and no longer follows
  // transTarget.
  a.lose->SetPosition(Vector3(60, 0, 60));
  a.t.Seconds(1);
  EXPECT_EQ(a.monster->transform()->position(), sat) << "held where it sat";
}

TEST(Grumbo, TheWinningSideAfterOneAndAHalfSeconds) {
  Arena a;
  a.monster->Hunter();
  a.t.Seconds(1.4);
  EXPECT_FALSE(a.monster->isHunting);
  a.t.Seconds(0.2);
  EXPECT_TRUE(a.monster->isHunting);
  EXPECT_EQ(a.monster->transTarget.get(), a.win);
}

TEST(Grumbo, AHuntWhileEatingChangesNothing) {
  Arena a;
  a.monster->HunterLose();
  // Two seconds of delay and about two of running leave margin, so the monster is already eating
  // when the second hunt is called.
  a.t.Seconds(6);
  ASSERT_TRUE(a.monster->isEating);
  a.monster->Hunter();
  EXPECT_EQ(a.monster->transTarget.get(), a.lose);
}

TEST(Grumbo, AnInactiveMonsterTakesItsTargetButNeverHunts) {
  Arena a;
  a.monster->gameObject()->SetActive(false);
  a.monster->HunterLose();
  EXPECT_EQ(a.monster->transTarget.get(), a.lose);
  a.t.Seconds(3);
  EXPECT_FALSE(a.monster->isHunting);
  // Waking the monster must not revive the hunt: a start asked for while inactive is lost, not
  // postponed.
  a.monster->gameObject()->SetActive(true);
  a.t.Seconds(3);
  EXPECT_FALSE(a.monster->isHunting);
}

TEST(Grumbo, ATargetWithinOneUnitIsEatenOnTheFirstHuntingFrame) {
  Arena a;
  a.lose->SetPosition(a.monster->transform()->position() + Vector3(0.9f, 0, 0));
  a.monster->HunterLose();
  a.t.Frames(1);
  // The monster may still take a step along its path after the call, so the target is set again,
  // 0.9 from where it now stands.
  a.lose->SetPosition(a.monster->transform()->position() + Vector3(0.9f, 0, 0));
  // This ends just past the two-second delay, too soon for a run, so both flags being up means the
  // hunt and the meal began together.
  a.t.Seconds(2.02);
  EXPECT_TRUE(a.monster->isHunting);
  EXPECT_TRUE(a.monster->isEating);
}

TEST(Grumbo, LookTurnsToTheWinningSideAtOnce) {
  Arena a;
  a.monster->Look();
  const Vector3 f = a.monster->transform()->forward();
  const Vector3 want = (a.win->position() - a.monster->transform()->position()).normalized();
  // The dot product of two unit vectors is 1 when they point the same way. No frame runs after
  // Look, so the turn must happen inside the call.
  EXPECT_NEAR(Vector3::Dot(f, want), 1.0f, 1e-3f);
}

TEST(Grumbo, ThePlayerWhoGivesUpIsReachedByEveryMonster) {
  test::TestWorld t;
  engine::GameObject* body = engine::GameObject::Create("Player");
  body->transform()->SetPosition(Vector3(0, 0, 30));
  auto* player = body->AddComponent<ManagePlayerGlass>();
  Dudur_Grumbo_manager* m1 = BuildGrumbo(nullptr, Vector3(-10, 0, 0), {Vector3(-10, 0, 0), Vector3(-10, 0, 8)});
  // Built without waypoints, so the test covers a standing monster as well as one on a path.
  Dudur_Grumbo_manager* m2 = BuildGrumbo(nullptr, Vector3(12, 0, 4));
  player->listGrumbo = {m1, m2};
  t.Frames(2);
  player->Fail();
  EXPECT_TRUE(player->hasGivenUp());
  // Giving up hands over the target between 0.15 s and 0.25 s, and the hunt is on by 0.5 s, far
  // sooner than after Hunter or HunterLose.
  t.Seconds(0.15);
  EXPECT_EQ(m1->transTarget.get(), nullptr);
  t.Seconds(0.1);
  EXPECT_EQ(m1->transTarget.get(), player->transform());
  t.Seconds(0.25);
  EXPECT_TRUE(m1->isHunting);
  EXPECT_TRUE(m2->isHunting);
  // The farther monster starts about 31.6 units away, roughly 2.6 s at 12 a second, so four
  // seconds are enough for both.
  t.Seconds(4);
  for (Dudur_Grumbo_manager* m : {m1, m2}) {
    EXPECT_TRUE(m->isEating);
    EXPECT_LE(Vector3::Distance(m->transform()->position(), body->transform()->position()), 1.0f);
  }
}

}  // namespace
