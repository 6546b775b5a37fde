// The arena player on a fixed seed: running by drag, the choice of victim, throws and strikes
// with their cadence, the thrown weapon's flight, the death, the revive and the give-up.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "minigames/arena/Move_TouchRotateSingle.h"
#include "tests/minigames/arena/ArenaTestKit.h"

using namespace arenatest;

namespace {

// A copy of a thrown form launched by hand from `from` towards `to`.
Move_DamageEntity* Launch(Arena& a, int id, Vector3 from, Vector3 to, bool byPlayer, float speed = 0) {
  // Two empty objects give OnMove the transforms it takes, so a flight can be tested without
  // moving real fighters into place.
  engine::GameObject* thrower = engine::GameObject::Create("Thrower");
  thrower->transform()->SetPosition(from);
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition(to);
  engine::GameObject* copy = engine::Instantiate(a.gm->WeaponThrow[static_cast<std::size_t>(id)]);
  copy->transform()->SetPosition(from);
  auto* d = copy->GetComponent<Move_DamageEntity>();
  // Set as opposites and before OnMove, so that the copy already knows whose weapon it is when it
  // starts to fly.
  d->playerWeapon = byPlayer;
  d->enemyWeapon = !byPlayer;
  // Zero leaves the speed that the weapon's own form carries.
  if (speed > 0) d->speed = speed;
  d->OnMove(thrower->transform(), target->transform());
  return d;
}

}  // namespace

TEST(ArenaPlayer, HoldingRunsAlongTheDragAtTheWeaponsSpeed) {
  Arena a;
  a.Start();
  a.Calm();
  // With no reach and the enemies far off, no attack can interrupt the run.
  a.player->range = 0;
  a.player->transform()->SetPosition(Vector3(0, 0, -4));
  // Identity faces the body to +z, so the distance run can be read from z alone; holding without a
  // drag keeps that facing.
  a.player->tran_Rotate->SetLocalRotation(engine::Quaternion::identity);
  a.Press(engine::Vector2(540, 600));
  // One frame lets the press be taken in, so that the second measured after it is all running.
  a.t.Frames(1);
  const Vector3 from = a.playerAt();
  a.t.Seconds(1);
  EXPECT_NEAR((a.playerAt() - from).z, 6, 0.3) << "speed 6 along the body's facing";
  EXPECT_EQ(a.player->ani_Apply, Move_Ani_State::Run);
  EXPECT_FALSE(a.player->anim->GetBool("IsIdle"));
  // Dragging right turns the runner to +x from the next step on.
  a.Move(engine::Vector2(740, 600));
  // The drag from (540, 600) to (740, 600) is purely to the right, so forward must become almost
  // exactly (1, 0, 0).
  a.t.Frames(3);
  const Vector3 f = a.player->tran_Rotate->forward();
  EXPECT_NEAR(f.x, 1, 0.01);
  const Vector3 p1 = a.playerAt();
  // Half a second at speed 6 makes 3 units, now along x.
  a.t.Seconds(0.5);
  EXPECT_NEAR((a.playerAt() - p1).x, 3, 0.3);
  EXPECT_LE(a.playerAt().y, 0.1f);
  // A new press measures the drag from the new point: no move yet keeps the facing.
  a.Release(engine::Vector2(740, 600));
  a.t.Frames(2);
  a.Press(engine::Vector2(300, 300));
  a.t.Frames(2);
  // Measured from the old start (540, 600), a finger at (300, 300) would read as a long drag and
  // turn the runner.
  EXPECT_EQ(Move_TouchRotateSingle::eulerRotation, Vector3::zero);
  EXPECT_NEAR(a.player->tran_Rotate->forward().x, 1, 0.01);
  a.Release(engine::Vector2(300, 300));
  a.t.Frames(2);
}

TEST(ArenaPlayer, TheRunningSoundStopsHalfASecondAfterTheFingerLifts) {
  Arena a;
  a.Start();
  a.Calm();
  a.player->range = 0;
  a.Press();
  a.t.Seconds(0.5);
  EXPECT_TRUE(a.player->Run->enabled());
  a.Release();
  // The checks at 0.4 s and 0.6 s after the lift stand on either side of the half second.
  a.t.Seconds(0.4);
  EXPECT_TRUE(a.player->Run->enabled());
  a.t.Seconds(0.2);
  EXPECT_FALSE(a.player->Run->enabled());
}

TEST(ArenaPlayer, TheFirstEnemyWithinReachInListOrderIsAttacked) {
  Arena a;
  // The steps of Start are split here so that the enemies can be placed between taking the weapon
  // and starting the fight; otherwise the first search would see them elsewhere.
  a.Take(0);
  a.Calm();
  a.player->range = 4;
  const Vector3 me = a.playerAt();
  Arena::Place(a.gm->listEnemy[2].get(), me + Vector3(1, 0, 0));  // nearer, later in the list
  Arena::Place(a.gm->listEnemy[5].get(), me + Vector3(0, 0, 3));
  a.gm->StartGame();
  // Calm switched the enemies off and Place only moves them, so the search goes by the list and
  // the positions, not by who is active.
  a.t.Frames(2);
  ASSERT_TRUE(a.player->isPlayingAttackAnim());
  EXPECT_EQ(a.player->victim.get(), a.gm->listEnemy[2]->transform());
}

TEST(ArenaPlayer, NothingOutOfReachIsAttacked) {
  Arena b;
  b.Take(0);
  b.Calm();
  b.player->range = 4;
  // Just past the reach of 4, by 0.2. The half second that follows gives the search many frames in
  // which to go wrong.
  Arena::Place(b.gm->listEnemy[1].get(), b.playerAt() + Vector3(4.2f, 0, 0));
  b.gm->StartGame();
  b.t.Seconds(0.5);
  EXPECT_FALSE(b.player->isPlayingAttackAnim());
  EXPECT_EQ(b.player->victim.get(), nullptr);
}

TEST(ArenaPlayer, HoldingDuringTheWindUpCancelsTheThrow) {
  // The row without a press is the control: it proves that the same set-up does throw within 0.3
  // s, so the empty result of the other row comes from the hold.
  for (bool hold : {false, true}) {
    SCOPED_TRACE(hold);
    Arena a;
    a.Take(0);
    a.Calm();
    a.player->range = 4;
    Arena::Place(a.gm->listEnemy[1].get(), a.playerAt() + Vector3(3, 0, 0));
    a.gm->StartGame();
    a.t.Frames(2);
    ASSERT_TRUE(a.player->isPlayingAttackAnim());
    // Pressed once the attack has begun but before the weapon leaves the hand; a later press would
    // find the copy already flying.
    if (hold) a.Press();
    a.t.Seconds(0.3);
    EXPECT_EQ(a.Thrown().size(), hold ? 0u : 1u);
    EXPECT_EQ(a.player->isPlayingAttackAnim(), !hold);
    if (hold) {
      a.Release();
      a.t.Frames(2);
    }
  }
}

TEST(ArenaPlayer, ThrowsComeEveryOnePointFourNineSecondsAndStrikesEveryTwoPointTwoFive) {
  const struct {
    const char* scene;
    double period;
  } table[] = {{"Skorvane_ios", 1.49}, {"Skorvane_dark_ios", 2.25}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.scene);
    Arena a(row.scene);
    a.Take(0);
    a.Calm();
    // In these two scenes a modeId of 0 goes with throwing and any other value with striking,
    // which decides what is measured below.
    const bool melee = a.gm->modeId != 0;
    if (melee) EXPECT_FLOAT_EQ(a.player->range, 3.375f);
    // An enemy out of play stays in reach: it never dies, so the attacks go on.
    Arena::Place(a.gm->listEnemy[1].get(), a.playerAt() + Vector3(2.5f, 0, 0));
    a.gm->StartGame();
    std::vector<double> starts;
    double hitOn = -1, hitOff = -1;
    bool was = false;
    const double t0 = engine::Time::timeAsDouble();
    // In melee the first child of the weapon mount is the hitbox, switched on only for part of a
    // strike.
    engine::GameObject* hitbox = a.player->transWeapon->transform()->GetChild(0)->gameObject();
    // Five seconds are enough for three starts at the longer period too: about 0, 2.25 and 4.5.
    while (engine::Time::timeAsDouble() - t0 < 5) {
      const bool now = a.player->isPlayingAttackAnim();
      const double at = engine::Time::timeAsDouble() - t0;
      // A start is the frame where the flag turns from false to true, so an attack lasting many
      // frames is entered once.
      if (now && !was) starts.push_back(at);
      // Only the first strike is timed; with a second start in the list the size is 2 and the
      // marks stay as they are.
      if (melee && starts.size() == 1) {
        if (hitOn < 0 && hitbox->activeSelf()) hitOn = at - starts[0];
        // The hitbox is also off before it first comes on, so an off time counts only after an on
        // time has been seen.
        if (hitOn >= 0 && hitOff < 0 && !hitbox->activeSelf()) hitOff = at - starts[0];
      }
      was = now;
      a.t.Frames(1);
    }
    ASSERT_GE(starts.size(), 3u);
    // The tolerance allows for starts being noticed only at frame steps.
    for (std::size_t k = 1; k < starts.size(); ++k) EXPECT_NEAR(starts[k] - starts[k - 1], row.period, 0.04) << k;
    if (melee) {
      // The hitbox is live from 0.15 s to 1.25 s of the strike, so about 1.1 s of the 2.25 s
      // between strikes.
      EXPECT_NEAR(hitOn, 0.15, 0.03);
      EXPECT_NEAR(hitOff, 1.25, 0.03);
      EXPECT_TRUE(a.Thrown().empty()) << "a melee player throws nothing";
    } else {
      EXPECT_FALSE(a.Thrown().empty());
    }
  }
}

TEST(ArenaPlayer, MeleeCardsKeepTheReachAndTheSecondRunsFaster) {
  // The second card's 7.5 is 6 times 1.25; the other two leave the speed at 6.
  const struct {
    int card;
    float speed;
  } table[] = {{0, 6}, {1, 7.5f}, {2, 6}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.card);
    Arena a("Skorvane_dark_ios");
    a.Take(row.card);
    EXPECT_FLOAT_EQ(a.player->range, 3.375f);
    EXPECT_FLOAT_EQ(a.player->speed, row.speed);
    EXPECT_NEAR(a.player->Cycle->localScale().x, 1.95f, 1e-5);
    // Whichever card is taken in melee, the weapon in hand is the mount's first child, not a copy
    // made for the card.
    EXPECT_EQ(a.player->_curWeapon.get(), a.player->transWeapon->transform()->GetChild(0));
    EXPECT_FALSE(a.player->_curWeapon->gameObject()->activeSelf()) << "the hitbox waits for a strike";
  }
}

TEST(ArenaPlayer, AThrownWeaponFliesItsSpeedAlongAnAxisAndSlowerOnADiagonal) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->transform()->SetPosition(Vector3(0, 0, -8));
  const float speed = a.gm->WeaponThrow.empty() ? 0 : 14;
  // Half a second at 14 makes 7 units along an axis and 7 * 0.7071 = 4.95 on a diagonal.
  const struct {
    Vector3 to;
    float factor;
  } table[] = {{Vector3(10, 1, 0), 1.0f}, {Vector3(0, 1, 10), 1.0f}, {Vector3(10, 1, 10), 0.7071f}, {Vector3(-10, 1, 10), 0.7071f}};
  for (const auto& row : table) {
    Move_DamageEntity* d = Launch(a, 0, Vector3(0, 1, 0), row.to, true, speed);
    // Held as a Ref so that a copy destroyed on the way fails the assertion instead of being read
    // after its end.
    engine::Ref<engine::GameObject> go(d->gameObject());
    a.t.Seconds(0.5);
    ASSERT_TRUE(go);
    Vector3 moved = go->transform()->position() - Vector3(0, 1, 0);
    EXPECT_NEAR(moved.magnitude(), speed * 0.5f * row.factor, 0.35f) << row.to.x << "," << row.to.z;
    EXPECT_NEAR(moved.y, 0, 1e-4) << "flies flat";
    engine::Destroy(go.get());
    a.t.Frames(1);
  }
}

TEST(ArenaPlayer, APlayersWeaponPassesThePlayerAndAWallEndsAnyWeapon) {
  Arena a;
  a.Take(0);
  a.Calm();
  // The player stands on the line of flight at x = 3, so a copy found beyond x = 4 must have gone
  // through.
  a.player->transform()->SetPosition(Vector3(3, 0, 0));
  Move_DamageEntity* d = Launch(a, 0, Vector3(0, 1, 0), Vector3(10, 1, 0), true);
  engine::Ref<engine::GameObject> go(d->gameObject());
  a.t.Seconds(0.5);
  ASSERT_TRUE(go) << "flew on through its thrower";
  EXPECT_GT(go->transform()->position().x, 4);
  EXPECT_FALSE(a.player->_isDead);
  a.t.Seconds(0.6);
  EXPECT_FALSE(go) << "the wall at 13.5 ends it before its life time";
  // Without anything in the way it goes after its life time.
  Move_DamageEntity* slow = Launch(a, 0, Vector3(-3, 1, -3), Vector3(-3, 1, 10), true, 0.5f);
  engine::Ref<engine::GameObject> slowGo(slow->gameObject());
  // Read into a local first, because `slow` no longer points to anything once the copy is gone.
  // The checks then stand 0.1 s before and after that moment.
  const float life = slow->lifeTime;
  a.t.Seconds(life - 0.1);
  EXPECT_TRUE(slowGo);
  a.t.Seconds(0.2);
  EXPECT_FALSE(slowGo);
}

TEST(ArenaPlayer, ATargetOnTheThrowersOwnSpotSendsTheWeaponAlongItsFacing) {
  // The two points differ only in height, which is ignored, so there is no direction between them
  // and the third argument is used.
  const Vector3 dir = Move_DamageEntity::LaunchDirection(Vector3(2, 0, 2), Vector3(2, 5, 2), Vector3(0, 0, -1));
  EXPECT_EQ(dir, Vector3(0, 0, -1));
  // The parts add up to 1 instead of the vector having length 1: (0.5, 0.5) has length 0.7071, the
  // very factor measured on diagonal flights.
  const Vector3 diag = Move_DamageEntity::LaunchDirection(Vector3(0, 0, 0), Vector3(3, 0, 3), Vector3(0, 0, 1));
  EXPECT_NEAR(diag.x, 0.5f, 1e-6);
  EXPECT_NEAR(diag.z, 0.5f, 1e-6);
}

TEST(ArenaPlayer, AnEnemysWeaponKillsThePlayerWithBloodButNotTheLastFighter) {
  for (bool last : {false, true}) {
    SCOPED_TRACE(last);
    Arena a;
    a.Start();
    a.Calm();
    a.player->range = 0;
    // Keep(0) leaves only entry 0, which the kit's loops over enemies step over, and so makes the
    // player the last fighter.
    if (last) a.Keep(0);
    a.player->transform()->SetPosition(Vector3(4, 0, 0));
    Move_DamageEntity* d = Launch(a, 3, Vector3(0, 1, 0), Vector3(10, 1, 0), false);
    engine::Ref<engine::GameObject> go(d->gameObject());
    if (last) {
      a.t.Frames(2);
      EXPECT_FALSE(go) << "no one to hit: the copy is not left behind";
      EXPECT_FALSE(a.player->_isDead);
      continue;
    }
    a.t.Seconds(0.5);
    EXPECT_FALSE(go);
    EXPECT_TRUE(a.player->_isDead);
    EXPECT_NE(engine::GameObject::Find("EfxBlood"), nullptr);
  }
}

TEST(ArenaPlayer, ADeathHoldsTheClockOffersTheReviveAndTheReviveGoesOnWhereItStood) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  a.gm->maxTime = 42;
  a.gm->StartGame();
  // Two whole seconds come off 42, with 0.2 s to spare so that the second tick is surely in.
  a.t.Seconds(2.2);
  EXPECT_EQ(a.gm->maxTime, 40);
  const Vector3 at = a.playerAt();
  a.player->SetDied();
  EXPECT_TRUE(a.player->_isDead);
  EXPECT_FALSE(a.gm->isGamePlaying);
  EXPECT_EQ(a.player->ani_Apply, Move_Ani_State::Dead);
  EXPECT_TRUE(a.player->anim->GetBool("IsDead"));
  // Popup checks at 1.9 s and 2.1 s enclose the delay of two seconds between the death and the
  // offer.
  a.t.Seconds(1.9);
  EXPECT_EQ(a.revivePopup(), nullptr);
  EXPECT_EQ(a.gm->maxTime, 40) << "the clock stands while the player is dead";
  a.t.Seconds(0.2);
  Popup_Revive* revive = a.revivePopup();
  ASSERT_NE(revive, nullptr);
  EXPECT_FALSE(a.gm->Canvas->activeSelf());
  // A second spent on the open popup must cost nothing: the clock still reads 00:40 after the
  // revive.
  a.t.Seconds(1.0);
  revive->Btn_ReviveByAds();
  a.t.Frames(1);
  EXPECT_FALSE(a.player->_isDead);
  EXPECT_TRUE(a.gm->isGamePlaying);
  EXPECT_TRUE(a.gm->isSlient);
  EXPECT_TRUE(a.gm->Canvas->activeSelf());
  EXPECT_EQ(a.player->ani_Apply, Move_Ani_State::Idle);
  EXPECT_LT((a.playerAt() - at).magnitude(), 0.01f);
  EXPECT_EQ(a.gm->txtTime->text, "00:40");
  a.t.Seconds(1.05);
  EXPECT_EQ(a.gm->txtTime->text, "00:39");
  // 1.05 + 2.8 = 3.85 s since the revive, still inside the grace of 4 s; the next 0.3 s leads past
  // it to 4.15 s.
  a.t.Seconds(2.8);
  EXPECT_TRUE(a.gm->isSlient);
  a.t.Seconds(0.3);
  EXPECT_FALSE(a.gm->isSlient) << "a new grace of 4 s after the revive";
}

TEST(ArenaPlayer, AReviveAfterTheLastEnemyFellWinsAtOnce) {
  Arena a;
  a.Start();
  a.Calm();
  a.player->range = 0;
  a.Keep(1);
  a.player->SetDied();
  ASSERT_TRUE(a.player->_isDead);
  // A weapon still in flight takes the last enemy.
  a.enemy(1)->SetDied();
  // One entry left would normally mean a win, but the player is dead, so the decision has to wait
  // for the revive.
  EXPECT_EQ(a.gm->listEnemy.size(), 1u);
  EXPECT_FALSE(a.gm->isWon()) << "not while the player is dead";
  a.t.Seconds(2.1);
  Popup_Revive* revive = a.revivePopup();
  ASSERT_NE(revive, nullptr);
  revive->Btn_ReviveByAds();
  // The win must be noticed within this frame, although no further enemy falls to trigger it.
  a.t.Frames(1);
  EXPECT_TRUE(a.gm->isWon());
  EXPECT_EQ(a.player->ani_Apply, Move_Ani_State::Win);
  a.t.Seconds(2.1);
  ASSERT_NE(a.endPopup(), nullptr);
  EXPECT_TRUE(a.endPopup()->isWin);
}

TEST(ArenaPlayer, TheLastFighterCannotDie) {
  Arena a;
  a.Start();
  a.Calm();
  a.Keep(0);
  a.player->SetDied();
  EXPECT_FALSE(a.player->_isDead);
  // Kill is a second way to die beside SetDied, and it must refuse the last fighter as well.
  a.player->Kill();
  EXPECT_FALSE(a.player->_isDead);
}

TEST(ArenaPlayer, NobodyDiesBeforeTheFightStarts) {
  Arena b;
  // The list is still full here, so the refusal comes from the fight not having started and not
  // from the rule about the last fighter.
  b.player->SetDied();
  EXPECT_FALSE(b.player->_isDead);
}

TEST(ArenaPlayer, GivingUpEndsThePlayLost) {
  Arena a;
  a.Start();
  a.Calm();
  a.player->range = 0;
  a.player->SetDied();
  a.t.Seconds(2.1);
  Popup_Revive* revive = a.revivePopup();
  ASSERT_NE(revive, nullptr);
  revive->Btn_LoseIt();
  a.t.Seconds(0.5);
  ASSERT_NE(a.endPopup(), nullptr);
  EXPECT_FALSE(a.endPopup()->isWin);
  EXPECT_TRUE(a.player->_isDead);
}

TEST(ArenaPlayer, ASpikeTrapKillsThePlayerWithASplashThatGoes) {
  Arena a;
  a.Start();
  a.Calm();
  a.player->range = 0;
  engine::GameObject* trap = engine::GameObject::Find("SpikeTrap");
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(trap->CompareTag("DieBox"));
  // Standing on the trap's own position makes the two overlap, and the frames after it let the
  // contact be noticed.
  a.player->transform()->SetPosition(trap->transform()->position());
  a.t.Frames(3);
  EXPECT_TRUE(a.player->_isDead);
  // Taken as a Ref while the splash exists, so that its later removal shows as false.
  engine::Ref<engine::GameObject> splash(engine::GameObject::Find("EfxBloodSplash"));
  EXPECT_TRUE(splash);
  a.t.Seconds(2.1);
  EXPECT_FALSE(splash);
}

TEST(ArenaPlayer, WithoutAWeaponNothingIsShownOrThrown) {
  Arena a;
  a.Calm();
  a.player->range = 4;
  // At 2 units with a reach of 4 an armed player would attack, so an empty result can only come
  // from the missing weapon.
  Arena::Place(a.gm->listEnemy[1].get(), a.playerAt() + Vector3(2, 0, 0));
  a.gm->GetReadyGo();  // the 3D go button's path: no weapon was taken
  a.gm->StartGame();
  a.t.Seconds(0.6);
  EXPECT_TRUE(a.Thrown().empty());
  // Running and stopping again are included because a weapon in hand could be shown or hidden at
  // those changes, and here there is none to touch.
  a.Press();
  a.t.Seconds(0.3);
  a.Release();
  a.t.Seconds(0.3);
  EXPECT_EQ(a.player->_curWeapon.get(), nullptr);
  engine::Transform* mount = a.player->transWeapon->transform();
  // Whatever hangs on the mount has to stay switched off, since no card has chosen any of it.
  for (engine::Transform* c : mount->children()) EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_TRUE(a.Thrown().empty());
}
