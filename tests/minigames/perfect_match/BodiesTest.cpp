// The perfect match's bodies: active ragdolls that shove, fall and go limp.
#include <cmath>

#include "minigames/perfect_match/MatchFixture.h"
#include "engine/anim/ActiveRagdoll.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "minigames/perfect_match/PerfectMatch_CopyMotion.h"

using namespace pmtest;

namespace {

// Loads the match scene and places bodies by hand to check how the ragdolls are wired, how they
// push each other, and what a fall switches off. The hips are reached by child order, three first
// children down from the body, so the tests depend on that hierarchy. A bot's nav agent is stopped
// or disabled before the bot is pushed or dropped, so that the movement measured is not its own
// walking. Falls are awaited frame by frame under a time limit, and the steps that follow them are
// checked after fixed delays.
engine::Transform* Hips(engine::GameObject* body) { return body->transform()->GetChild(0)->GetChild(0)->GetChild(0); }

}  // namespace

TEST(PerfectMatchBodies, EachBodyIsAnActiveRagdollWithADriverOnEveryFollowedBone) {
  Match m(0);
  for (engine::GameObject* body : {m.mover()->gameObject(), m.gm->bots[0]->gameObject()}) {
    SCOPED_TRACE(body->name);
    auto* ragdoll = body->transform()->GetChild(0)->GetComponent<engine::ActiveRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(Hips(body), ragdoll->humanoid()->skeleton()->GetBone(engine::HumanBone::Hips));
    EXPECT_NE(Hips(body)->GetComponent<engine::Rigidbody>(), nullptr);
    int drivers = 0;
    for (auto* d : body->GetComponentsInChildren<PerfectMatch_CopyMotion>()) {
      ++drivers;
      EXPECT_NE(d->mirrorJoint.get(), nullptr);
      EXPECT_NE(d->GetComponent<engine::ConfigurableJoint>(), nullptr);
      // A driver must mirror a bone of the animated skeleton; one outside it would copy a pose
      // that the animation does not move.
      EXPECT_TRUE(d->mirrorJoint->IsChildOf(ragdoll->animatedSkeleton()->transform()));
    }
    EXPECT_EQ(drivers, 11);
  }
  // While alive the player is moved by its transform and not by forces; the fall test below checks
  // that the body turns dynamic.
  EXPECT_TRUE(m.mover()->GetComponent<engine::Rigidbody>()->isKinematic());
  // The marker is found by its child index, and the fall test uses the same index to see it
  // hidden, so a change in child order breaks both.
  EXPECT_EQ(m.mover()->transform()->GetChild(3)->name(), "Marker");
  EXPECT_EQ(PerfectMatch_Player::ins->transform()->parent(), m.mover()->transform());
}

TEST(PerfectMatchBodies, ARunningPlayerShovesABotAndABotNudgesAStandingPlayer) {
  Match m(0);
  m.Seconds(0.5);
  PerfectMatch_Bot* bot = m.gm->bots[0].get();
  // Out of everyone's way, on the board.
  for (auto& b : m.gm->bots)
    if (b.get() != bot) b->agent->SetEnabled(false), b->transform()->SetPosition(engine::Vector3(50, 0, 50));
  m.mover()->transform()->SetPosition(engine::Vector3(-2, 0, 4.57f));
  // Warp moves the agent along with the body; with a live agent, a bare position change could be
  // overwritten on its next update.
  bot->agent->Warp(engine::Vector3(0.0f, 0, 4.57f));
  bot->agent->SetIsStopped(true);
  m.t.Frames(2);
  const engine::Vector3 before = bot->transform()->position();
  // Two units apart: the player runs into the bot within a quarter of a second.
  m.Run(engine::Vector2(1, 0), 0.35);
  m.Seconds(0.25);
  const engine::Vector3 shoved = bot->transform()->position() - before;
  EXPECT_GE(shoved.x, 2.2f - 0.05f) << "a shove carries the bot 2.2 away";
  // Contact can last longer than one shove, so anything from one shove (2.2) to just under three
  // (6.6) is accepted.
  EXPECT_LT(shoved.x, 2.2f * 3) << "and no further than a few shoves while touching";

  // A bot walking into the standing player moves the player 0.7 away.
  m.Seconds(1);
  // Taken after a second's rest, so what is left of the first collision does not count as part of
  // the nudge.
  const engine::Vector3 me = m.mover()->transform()->position();
  bot->agent->SetIsStopped(false);
  bot->agent->Warp(me + engine::Vector3(2, 0, 0));
  // The goal lies three units beyond the player, so the bot's straight way from two units on the
  // near side leads through it.
  bot->agent->SetDestination(me + engine::Vector3(-3, 0, 0));
  double bumpAt = -1;
  for (int k = 0; k < 90 && bumpAt < 0; ++k) {
    m.t.Frames(1);
    // A shift of 0.02 is enough to show contact while ignoring tiny jitter; 90 frames without one
    // leave bumpAt at -1 and fail the test.
    if ((m.mover()->transform()->position() - me).magnitude() > 0.02f) bumpAt = engine::Time::time();
  }
  ASSERT_GT(bumpAt, 0) << "the bot reached the player";
  // The bot stops dead where it touched, so that it does not touch again.
  bot->agent->SetEnabled(false);
  bot->botRigidbody->SetVelocity(engine::Vector3::zero);
  bot->transform()->SetPosition(bot->transform()->position() + engine::Vector3(0.6f, 0, 0));
  m.Seconds(0.45);
  engine::Vector3 d = m.mover()->transform()->position() - me;
  d.y = 0;
  EXPECT_NEAR(d.magnitude(), 0.7f, 0.15f);
  // The bot came from the positive side, so the player must go the negative way; 0.4 out of 0.7
  // leaves room for a slanted push.
  EXPECT_LT(d.x, -0.4f) << "away from the bot";
  EXPECT_FALSE(m.gm->endGame) << "the clock did not start: no move";
}

TEST(PerfectMatchBodies, ABotFallsOnlyBelowTheEdgeAndGoesLimp) {
  Match m(0);
  m.FirstMove();
  m.Seconds(0.5);
  PerfectMatch_Bot* bot = m.gm->bots[0].get();
  // This reference turns false once the object is destroyed. The raw bot pointer must not be used
  // after the last wait below.
  engine::Ref<engine::GameObject> go(bot->gameObject());
  const int before = m.gm->soBotConSong;
  // With the agent off, navigation cannot hold the bot on the board or pull it back.
  bot->agent->SetEnabled(false);
  // Over the void: it drops; the fall is counted only once its hips pass -1.
  bot->transform()->SetPosition(engine::Vector3(30, 0, 4));
  bool sawBetween = false;
  while (!bot->died && engine::Time::time() < 40) {
    m.t.Frames(1);
    const float y = bot->hipTransform->position().y;
    // Without a sample in this gap, a limit of -0.5 would pass the test just as well as the real
    // one of -1.
    if (!bot->died && y < -0.5f && y > -1) sawBetween = true;
  }
  ASSERT_TRUE(bot->died);
  EXPECT_TRUE(sawBetween) << "hips between -0.5 and -1 are not a fall for a bot";
  EXPECT_LT(bot->hipTransform->position().y, -1);
  EXPECT_EQ(m.gm->soBotConSong, before - 1);
  EXPECT_TRUE(bot->botAnimator->GetBool("isFall"));
  EXPECT_FALSE(bot->agent->enabled());
  // The collider is a trigger from the moment of the fall and turns solid again within half a
  // second, by which time the body is kinematic.
  EXPECT_TRUE(bot->botCollider->isTrigger());
  m.Seconds(0.5);
  EXPECT_FALSE(bot->botCollider->isTrigger());
  EXPECT_TRUE(bot->botRigidbody->isKinematic());
  EXPECT_FALSE(bot->botAnimator->enabled());
  // Limp joints share one spring value on both drives, and the drivers checked below must be off
  // too, or they would go on passing the animated pose to the joints.
  for (auto* j : bot->gameObject()->GetComponentsInChildren<engine::ConfigurableJoint>()) {
    EXPECT_EQ(j->angularXDrive.positionSpring, 200);
    EXPECT_EQ(j->angularYZDrive.positionSpring, 200);
  }
  for (auto* d : bot->gameObject()->GetComponentsInChildren<PerfectMatch_CopyMotion>()) EXPECT_FALSE(d->enabled());
  // Together with the earlier half second this makes 2.6 s, just past the removal.
  m.Seconds(2.1);
  EXPECT_FALSE(go) << "gone 2.5 s after the fall";
}

TEST(PerfectMatchBodies, ThePlayerFallsBelowHalfAUnitAndGoesLimp) {
  Match m(0);
  m.FirstMove();
  m.Seconds(1);
  const float clock = m.gm->thoiGian36s;
  m.PushOffBoard();
  while (!PerfectMatch_Player::ins->died && engine::Time::time() < 40) {
    // Checked while the player still counts as alive: 0.2 allows for the distance fallen between
    // two checks, and anything lower means the fall was missed.
    ASSERT_GE(m.hipsY(), -0.5f - 0.2f);
    m.t.Frames(1);
  }
  ASSERT_TRUE(PerfectMatch_Player::ins->died);
  EXPECT_LT(m.hipsY(), -0.5f);
  EXPECT_GT(m.hipsY(), -1.0f) << "already at -0.5";
  EXPECT_TRUE(m.gm->endGame);
  EXPECT_FALSE(m.gm->playerAlive);
  // The match clock counts down, so the value stored at the fall is lower than the one read before
  // the push by the length of the fall. Under standard gravity 0.55 s covers about 1.5 units.
  EXPECT_NEAR(m.gm->thoiGianLucChet, clock - 0.55f, 0.2f) << "a free fall of about half a second";
  EXPECT_FALSE(m.mover()->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(m.mover()->transform()->GetChild(3)->gameObject()->activeSelf());
  EXPECT_TRUE(m.mover()->playerAnimator->GetBool("isFall"));
  m.Seconds(0.7);
  EXPECT_FALSE(m.mover()->playerAnimator->enabled());
  for (auto* j : PerfectMatch_Player::ins->gameObject()->GetComponentsInChildren<engine::ConfigurableJoint>())
    EXPECT_EQ(j->angularXDrive.positionSpring, 200);
  // The two waits add up to 1.7 s, so the popup due at 1.5 s is open.
  m.Seconds(1);
  EXPECT_NE(m.Shown(&SceneManager::popup_Revive), nullptr) << "1.5 s after the fall";
}

TEST(PerfectMatchBodies, BotsChooseAStandingTileInTheCountdown) {
  Match m(3);
  m.FirstMove();
  // The 3-2-1 starts four seconds after the first move, so this is 0.3 s into it, when the bots
  // have already chosen.
  m.Seconds(4.3);
  ASSERT_TRUE(m.gm->demNguocBaGiay);
  for (auto& b : m.gm->bots) {
    EXPECT_FALSE(b->mustChooseCard);
    bool onTile = false;
    for (std::size_t i = 0; i < m.gm->planes.size(); ++i)
      onTile = onTile || (m.tile(i)->position() - b->targetPosition).magnitude() < 1e-3;
    EXPECT_TRUE(onTile);
  }
}
