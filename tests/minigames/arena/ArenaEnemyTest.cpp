// The arena's enemies on a fixed seed with test profiles: the grace, the chase, the field of
// view, the attack search, the melee reach, the attack steps and friendly fire.
#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/arena/Move_TargetFollower.h"
#include "tests/minigames/arena/ArenaTestKit.h"

using namespace arenatest;

namespace {

// Builds a profile that leaves little to chance: each minimum equals its maximum, so a time drawn
// between them is fixed, and a rate of 0 or 100 makes the choice to chase certain. Fields not set
// here keep the defaults of Move_AI_Config.
std::shared_ptr<const Move_AI_Config> Profile(int toPlayer, int toEnemy, float ranger = 20, float chase = 10,
                                              float delay = 0.1f, float idle = 0.1f) {
  Move_AI_Config c;
  c.Ranger = ranger;
  c.rate_MoveToPlayer = toPlayer;
  c.rate_MoveToEnemy = toEnemy;
  c.time_MoveToEnemy_Min = c.time_MoveToEnemy_Max = chase;
  c.time_DelayAttack_Min = c.time_DelayAttack_Max = delay;
  c.time_MoveEnemy_Idle_Min = c.time_MoveEnemy_Idle_Max = idle;
  return std::make_shared<const Move_AI_Config>(c);
}

// Gives a test a bare transform to use as a target that is neither the player nor a fighter, so a
// later change of target is easy to tell.
engine::Transform* Marker(Vector3 at) {
  engine::GameObject* go = engine::GameObject::Create("Marker");
  go->transform()->SetPosition(at);
  return go->transform();
}

// Puts enemy i back in play at `at`, facing `facing`, walking towards `target`.
void Walk(Arena& a, std::size_t i, Vector3 at, engine::Transform* target) {
  Move_EnemyController* e = a.enemy(i);
  e->gameObject()->SetActive(true);
  // The agent is off while the transform is placed by hand and comes back on as the last step,
  // when position, facing and target are all in place.
  e->thisAgent->SetEnabled(false);
  e->transform()->SetPosition(at);
  // The target's height is replaced by the enemy's own, so LookAt turns the body about the
  // vertical axis and does not tilt it.
  Vector3 look = target->position();
  look.y = at.y;
  e->transform()->LookAt(look);
  e->tran_Rotate->SetLocalRotation(engine::Quaternion::identity);
  e->_target = target;
  e->_isMove = true;
  e->canAttack = false;
  // A fighter refused earlier stays in this list and would not be drawn again, so a fresh walk
  // starts with it empty.
  e->lstVictimOther.clear();
  e->thisAgent->SetEnabled(true);
}

// Reports an attack by either sign: the animation flag, or the first child of an enemy's weapon
// being active. The loop starts at 1 because index 0 of listEnemy is the player.
bool AnyAttack(Arena& a) {
  for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i) {
    Move_EnemyController* e = a.enemy(i);
    if (e->isPlayingAttackAnim()) return true;
    if (e->_curWeapon && e->_curWeapon->childCount() > 0 && e->_curWeapon->GetChild(0)->gameObject()->activeSelf())
      return true;
  }
  return false;
}

}  // namespace

TEST(ArenaEnemy, NobodyAttacksDuringTheGraceAfterTheTapOrAfterARevive) {
  for (const char* scene : {"Skorvane_ios", "Skorvane_dark_ios"}) {
    SCOPED_TRACE(scene);
    Arena a(scene);
    a.Take(0);
    a.player->range = 0;
    // Full rates, a reach of 30 and chases of 0.2 s make the enemies as eager as possible, so a
    // quiet start can be put down to the grace.
    for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i) a.enemy(i)->AILevel = Profile(100, 100, 30, 0.2f);
    a.gm->StartGame();
    bool early = false;
    // The condition returns false on purpose: Until then runs its whole 3.95 s, just short of the
    // 4 s grace, and early keeps any attack seen on the way.
    a.Until([&] {
      early = early || AnyAttack(a) || !a.Thrown().empty();
      return false;
    }, 3.95);
    EXPECT_FALSE(early) << "no attack, throw or hitbox in the first 4 s";
    EXPECT_GE(a.Until([&] { return AnyAttack(a); }, 3), 0) << "attacks come once the grace is over";
    // Again after a death and a revive.
    if (a.player->_isDead) continue;
    a.player->SetDied();
    ASSERT_GE(a.Until([&] { return a.revivePopup() != nullptr; }, 3), 0);
    a.revivePopup()->Btn_ReviveByAds();
    // Weapons still in flight from before the death would count as early attacks in the next
    // check, so they are removed and a frame is run before early is cleared.
    for (auto* d : a.Thrown()) engine::Destroy(d->gameObject());
    a.t.Frames(1);
    early = false;
    a.Until([&] {
      early = early || AnyAttack(a) || !a.Thrown().empty();
      return false;
    }, 3.9);
    EXPECT_FALSE(early) << "none in the grace after the revive";
  }
}

TEST(ArenaEnemy, AnEnemyThatSeesThePlayerChasesItOnTheFirstStepAfterTheGrace) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  a.player->transform()->SetPosition(Vector3(0, 0, 0));
  a.gm->StartGame();
  Move_EnemyController* e = a.enemy(1);
  e->AILevel = Profile(100, 100);
  // Stops 0.1 s short of the end of the grace, so that the enemy is placed while no target may be
  // chosen yet.
  a.t.Seconds(3.9);
  engine::Transform* far = Marker(Vector3(0, 0, -10));
  // From z = 5 the enemy faces the marker at z = -10, so the player at the origin lies straight
  // ahead, 5 units away and well within the reach of 20.
  Walk(a, 1, Vector3(0, 0, 5), far);
  EXPECT_TRUE(a.gm->isSlient);
  a.Until([&] { return !a.gm->isSlient; }, 1);
  EXPECT_EQ(e->_target.get(), far) << "nothing is chosen while the grace lasts; "
                                    << (e->_target.get() == a.player->transform() ? "player" : "other");
  a.t.Frames(2);  // one fixed step at least
  EXPECT_EQ(e->_target.get(), a.player->transform());
}

TEST(ArenaEnemy, ARefusedFighterIsNotDrawnAgainUntilTheReset) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  a.player->transform()->SetPosition(Vector3(0, 0, 0));
  a.gm->StartGame();
  Move_EnemyController* e = a.enemy(1);
  // With both rates at 0 a fighter that is seen gets refused, so the walk to the marker should go
  // on.
  e->AILevel = Profile(0, 0);
  a.t.Seconds(4.2);
  engine::Transform* far = Marker(Vector3(0, 0, -10));
  Walk(a, 1, Vector3(0, 0, 5), far);
  // The player stays in view for many steps here. A list of exactly one entry afterwards shows
  // that the refusal is recorded once and not again at each step.
  a.t.Seconds(0.3);
  EXPECT_EQ(e->_target.get(), far);
  ASSERT_EQ(e->lstVictimOther.size(), 1u) << "refused once, not drawn again";
  EXPECT_EQ(e->lstVictimOther[0].get(), a.player->gameObject());
  e->Reload();
  EXPECT_TRUE(e->lstVictimOther.empty());
}

TEST(ArenaEnemy, TheFieldOfViewReachesOneHundredAndTwentyDegreesEitherSide) {
  Arena a;
  a.Calm();
  Move_EnemyController* e = a.enemy(1);
  e->gameObject()->SetActive(true);
  e->thisAgent->SetEnabled(false);
  e->transform()->SetPosition(Vector3(0, 0, 0));
  e->transform()->SetEulerAngles(Vector3(0, 0, 0));
  // Angles are measured from the enemy's forward axis, +z. At 110 degrees the marker stands at
  // about (2.82, 0, -1.03), already behind the enemy's shoulder yet still seen. The rows nearest
  // the limit are 119 and 130, so rounding at exactly 120 decides nothing.
  const struct {
    float angle;
    bool seen;
  } table[] = {{0, true}, {60, true}, {110, true}, {-110, true}, {119, true}, {130, false}, {-130, false}, {180, false}};
  for (const auto& row : table) {
    const float rad = row.angle * 3.14159265f / 180;
    engine::Transform* target = Marker(Vector3(std::sin(rad) * 3, 0, std::cos(rad) * 3));
    EXPECT_EQ(e->checkAngle(target), row.seen) << row.angle;
  }
}

TEST(ArenaEnemy, TheAttackSearchCountsThePlayerTwice) {
  Arena a;
  a.Calm();
  Move_EnemyController* e = a.enemy(1);
  e->AILevel = Profile(0, 0, 10);
  e->transform()->SetPosition(Vector3(0, 0, 0));
  a.player->transform()->SetPosition(Vector3(3, 0, 0));
  a.gm->listEnemy[2]->transform()->SetPosition(Vector3(-3, 0, 0));
  int player = 0, other = 0;
  for (int k = 0; k < 600; ++k) {
    engine::Transform* v = e->FindVictim();
    if (v == a.player->transform()) ++player;
    else if (v == a.gm->listEnemy[2]->transform()) ++other;
    else ADD_FAILURE() << "only the two within reach";
  }
  // Two entries for the player against one for the other fighter give 2/3. Over 600 draws the
  // standard deviation is about 0.019, so 0.07 leaves room for chance while an even split of 0.5
  // would still fail.
  EXPECT_NEAR(static_cast<double>(player) / 600, 2.0 / 3, 0.07);
  // Nobody within reach: nothing.
  a.player->transform()->SetPosition(Vector3(12, 0, 0));
  // Both now stand 12 units away, beyond the profile's reach of 10.
  a.gm->listEnemy[2]->transform()->SetPosition(Vector3(-12, 0, 0));
  EXPECT_EQ(e->FindVictim(), nullptr);
}

TEST(ArenaEnemy, ASkippedSearchAttacksThePreviousVictimWhereverItIs) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  a.player->transform()->SetPosition(Vector3(0, 0, -9));
  a.gm->StartGame();
  a.t.Seconds(4.2);
  Move_EnemyController* e = a.enemy(1);
  e->gameObject()->SetActive(true);
  e->AILevel = Profile(0, 0, 0);  // the search finds no one
  engine::Transform* old = a.gm->listEnemy[2]->transform();
  int attacked = 0, reset = 0;
  // Whether the search is skipped is left to chance, so the same situation is set up 16 times and
  // both outcomes must turn up: an attack on the kept victim, or a search that finds no one and
  // sends the enemy walking again.
  for (int k = 0; k < 16; ++k) {
    // Clears what the previous round left behind. The routines are stopped first, since the later
    // steps of a running attack would otherwise change the flags set below.
    e->StopAllRoutines();
    e->SetIsPlayingAttackAnim(false);
    e->transWeapon->SetActive(true);
    e->transform()->SetPosition(Vector3(0, 0, 0));
    e->victim = old;
    e->_isMove = false;
    e->canAttack = true;
    a.t.Frames(2);
    if (e->isPlayingAttackAnim()) {
      ++attacked;
      EXPECT_EQ(e->victim.get(), old);
    } else {
      ++reset;
      EXPECT_EQ(e->victim.get(), nullptr);
      EXPECT_TRUE(e->_isMove) << "reset";
    }
  }
  EXPECT_GT(attacked, 0);
  EXPECT_GT(reset, 0);
}

TEST(ArenaEnemy, AShortMeleeWeaponMakesAFastEnemyAndALongOneASlowOne) {
  // Works out the speed factor by hand at both ends of the range: 1 / 0.7² is about 2.04 and 1 /
  // 1.45² about 0.476.
  EXPECT_NEAR(1 / std::pow(0.25f + 0.45f, 2.0f), 2.04f, 0.01f);
  EXPECT_NEAR(1 / std::pow(1.0f + 0.45f, 2.0f), 0.476f, 0.001f);
  Arena a("Skorvane_dark_ios");
  for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i) {
    Move_EnemyController* e = a.enemy(i);
    EXPECT_GE(e->range, 0.25f);
    EXPECT_LE(e->range, 1.0f);
    // Speed is 3.2 / (range + 0.45)², checked here as a product. A range of 0.25 gives about 6.5
    // and a range of 1 about 1.5.
    EXPECT_NEAR(e->thisAgent->speed * std::pow(e->range + 0.45f, 2.0f), 3.2f, 1e-4) << i;
    EXPECT_NEAR(e->_curWeapon->localScale().x, 1.1f * e->range, 1e-5) << i;
    // The hitbox two levels down: the copy's first child holds it.
    engine::Transform* hit = e->_curWeapon->GetChild(0);
    // The holder is inactive between strikes, which keeps the DieBox below it from killing anyone
    // until a strike switches it on.
    EXPECT_FALSE(hit->gameObject()->activeSelf());
    ASSERT_GT(hit->childCount(), 0);
    EXPECT_TRUE(hit->GetChild(0)->gameObject()->CompareTag("DieBox"));
  }
}

TEST(ArenaEnemy, ThrownModeKeepsTheTemplatesSpeed) {
  Arena b("Skorvane_ios");
  for (std::size_t i = 1; i < b.gm->listEnemy.size(); ++i) {
    // The range does not enter into the speed here, unlike in the melee arena.
    EXPECT_FLOAT_EQ(b.enemy(i)->thisAgent->speed, 3.6f) << i;
    EXPECT_FALSE(b.enemy(i)->_curWeapon->GetChild(0)->gameObject()->activeSelf());
  }
}

TEST(ArenaEnemy, TheAttackStepsRunTheirTimes) {
  // Times are in seconds from the start of the attack: the weapon acts, it stops acting, the
  // animation flag clears, and the enemy walks again. In both arenas the last step follows the
  // flag by 0.5 s.
  const struct {
    const char* scene;
    double act, actEnd, free, reset;
  } table[] = {{"Skorvane_ios", 0.23, 0.63, 1.49, 1.99}, {"Skorvane_dark_ios", 0.15, 0.5, 1.5, 2.0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.scene);
    Arena a(row.scene);
    a.Take(0);
    a.Calm();
    a.player->range = 0;
    a.player->transform()->SetPosition(Vector3(0, 0, -9));
    a.gm->StartGame();
    a.t.Seconds(4.2);
    const bool melee = a.gm->modeId != 0;
    Move_EnemyController* e = a.enemy(1);
    e->gameObject()->SetActive(true);
    // A reach of 6 takes in enemy 2 at 3 units but not the player at 9, so a search can only give
    // the same victim.
    e->AILevel = Profile(0, 0, 6);
    e->transform()->SetPosition(Vector3(0, 0, 0));
    a.gm->listEnemy[2]->transform()->SetPosition(Vector3(3, 0, 0));  // out of play, within reach
    e->victim = a.gm->listEnemy[2]->transform();  // kept or found again: the same one
    e->_isMove = false;
    e->canAttack = true;
    a.t.Frames(2);
    ASSERT_TRUE(e->isPlayingAttackAnim());
    EXPECT_FALSE(e->canAttack);
    EXPECT_EQ(e->victim.get(), a.gm->listEnemy[2]->transform());
    EXPECT_FALSE(e->thisAgent->enabled()) << "it stands while it attacks";
    // The attack began somewhere within the two frames above, so the measured times run slightly
    // short; the tolerance of 0.04 has to cover that as well as the frame step.
    const double t0 = engine::Time::timeAsDouble();
    // -1 means not seen yet. A step that does not happen keeps it and fails its check below.
    double act = -1, actEnd = -1, free = -1, reset = -1;
    bool thrown = false;
    engine::GameObject* hit = e->_curWeapon->GetChild(0)->gameObject();
    while (engine::Time::timeAsDouble() - t0 < 2.5) {
      a.t.Frames(1);
      const double at = engine::Time::timeAsDouble() - t0;
      // A melee strike shows as an active hitbox, a throw as the held weapon being hidden.
      const bool acting = melee ? hit->activeSelf() : !e->transWeapon->activeSelf();
      if (act < 0 && acting) act = at;
      if (act >= 0 && actEnd < 0 && !acting) actEnd = at;
      if (free < 0 && !e->isPlayingAttackAnim()) free = at;
      if (reset < 0 && e->_isMove) reset = at;
      // Sampled at each frame and kept, because a thrown weapon may be gone again by the end of
      // the loop.
      thrown = thrown || !a.Thrown().empty();
    }
    EXPECT_NEAR(act, row.act, 0.04);
    EXPECT_NEAR(actEnd, row.actEnd, 0.04);
    EXPECT_NEAR(free, row.free, 0.04);
    EXPECT_NEAR(reset, row.reset, 0.04);
    EXPECT_EQ(thrown, !melee);
  }
}

TEST(ArenaEnemy, AnEnemysWeaponPassesItsThrowerAndKillsAnotherEnemyWhoseBodyStays) {
  Arena a;
  a.Start();
  a.Calm();
  a.player->range = 0;
  a.player->transform()->SetPosition(Vector3(0, 0, -9));
  a.t.Seconds(4.2);
  Move_EnemyController* thrower = a.enemy(1);
  Move_EnemyController* victim = a.enemy(2);
  for (Move_EnemyController* e : {thrower, victim}) {
    e->gameObject()->SetActive(true);
    // A reach of 0 keeps both enemies from finding a victim themselves, so the weapon thrown by
    // hand below is the one under test.
    e->AILevel = Profile(0, 0, 0);
  }
  thrower->transform()->SetPosition(Vector3(0, 0, 0));
  victim->transform()->SetPosition(Vector3(4, 0, 0));
  // Object and list size are taken before the death, because the dead fighter leaves listEnemy and
  // can no longer be found by its index.
  engine::GameObject* body = victim->gameObject();
  const std::size_t before = a.gm->listEnemy.size();
  engine::GameObject* copy = engine::Instantiate(thrower->knife);
  // The copy starts at the thrower's own weapon, close to its body, which is what puts the pass
  // through the thrower to the test.
  copy->transform()->SetPosition(thrower->transWeapon->transform()->position());
  auto* d = copy->GetComponent<Move_DamageEntity>();
  d->enemyWeapon = true;
  d->OnMove(thrower->transform(), victim->transform());
  // A Ref turns false once its object is destroyed; the raw pointer could not be asked that
  // afterwards.
  engine::Ref<engine::GameObject> flying(copy);
  a.t.Seconds(0.6);
  EXPECT_FALSE(thrower->_isDead) << "its own weapon passes the thrower";
  EXPECT_TRUE(victim->_isDead);
  EXPECT_FALSE(flying);
  EXPECT_NE(engine::GameObject::Find("EfxBlood"), nullptr);
  EXPECT_EQ(a.gm->listEnemy.size(), before - 1);
  EXPECT_TRUE(std::ranges::none_of(a.gm->listEnemy, [&](const auto& r) { return r.get() == body; }));
  EXPECT_FALSE(victim->TargetImg->activeSelf());
  EXPECT_EQ(victim->ani_Apply, Move_Ani_State::Dead);
  EXPECT_TRUE(victim->anim->GetBool("IsDead"));
  EXPECT_FALSE(victim->controller->enabled());
  EXPECT_FALSE(victim->thisAgent->enabled());
  EXPECT_TRUE(body->activeInHierarchy()) << "the body stays where it fell";
  // Never chosen again by either search.
  Move_EnemyController* other = a.enemy(3);
  other->gameObject()->SetActive(true);
  other->AILevel = Profile(100, 100, 30);
  other->transform()->SetPosition(Vector3(4, 0, -3));
  // The pick is random, so it is repeated. The body is 3 units away with a reach of 30, and
  // distance cannot be what rules it out.
  for (int k = 0; k < 50; ++k) EXPECT_NE(other->FindVictim(), victim->transform());
  // Facing the body with full rates removes the other grounds on which CheckVictim could pass it
  // over.
  other->transform()->LookAt(Vector3(4, 0, 0));
  other->CheckVictim();
  EXPECT_NE(other->_target.get(), victim->transform());
}

TEST(ArenaEnemy, ASpikeTrapKillsAnEnemyButItsOwnHitboxDoesNot) {
  Arena a("Skorvane_dark_ios");
  a.Start();
  a.Calm();
  a.player->range = 0;
  a.player->transform()->SetPosition(Vector3(0, 0, -9));
  Move_EnemyController* e = a.enemy(1);
  e->gameObject()->SetActive(true);
  e->AILevel = Profile(0, 0, 0);
  e->transform()->SetPosition(Vector3(0, 0, 0));
  e->ActivateWeapon(true);
  a.t.Seconds(0.2);
  EXPECT_FALSE(e->_isDead) << "its own hitbox, two levels under its weapon, is not a death";
  // The hitbox is switched off before the move, so that the death that follows can be laid to the
  // trap alone.
  e->ActivateWeapon(false);
  engine::GameObject* trap = engine::GameObject::Find("SpikeTrap");
  // With the agent off, the enemy stays on the trap while the physics finds the contact.
  e->thisAgent->SetEnabled(false);
  e->transform()->SetPosition(trap->transform()->position());
  a.t.Frames(3);
  EXPECT_TRUE(e->_isDead);
  EXPECT_NE(engine::GameObject::Find("EfxBloodSplash"), nullptr);
}

TEST(ArenaEnemy, AMeleeStrikeKillsTheFighterInFront) {
  Arena a("Skorvane_dark_ios");
  a.Take(0);
  a.Calm();
  // The player's range is left as the weapon set it, unlike in the tests that put it to 0, because
  // here the player has to strike.
  a.player->transform()->SetPosition(Vector3(0, 0, 0));
  Move_EnemyController* e = a.enemy(1);
  e->gameObject()->SetActive(true);
  e->AILevel = Profile(0, 0, 0);
  e->thisAgent->SetEnabled(false);
  e->transform()->SetPosition(Vector3(0, 0, 2));
  a.gm->StartGame();
  // 1.5 s lies inside the 4 s grace, which holds back the enemies but not the player, so the enemy
  // cannot strike first.
  a.t.Seconds(1.5);
  EXPECT_TRUE(e->_isDead) << "the player's swing reaches 2 units";
  EXPECT_FALSE(a.player->_isDead);
}

TEST(ArenaEnemy, AFollowerSitsThreeUnitsTowardsItsEnemyUntilItDies) {
  Arena a;
  a.Calm();
  a.player->transform()->SetPosition(Vector3(0, 0, 0));
  Move_EnemyController* e = a.enemy(1);
  e->transform()->SetPosition(Vector3(8, 0, 0));
  engine::GameObject* go = engine::GameObject::Create("Follower");
  auto* f = go->AddComponent<Move_TargetFollower>();
  auto* s1 = engine::GameObject::Create("Mat1", go->transform())->AddComponent<engine::SpriteRenderer>("circle");
  f->mat1 = s1;
  auto mat = engine::Material::Create(engine::Color(0.2f, 0.4f, 0.9f), "Pointer");
  a.t.Frames(2);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0)) << "idle until told whom to follow";
  f->Init(e, mat.get());
  EXPECT_EQ(s1->color, mat->color);
  a.t.Frames(1);
  // The enemy is 8 units along +x from the player, so 3 units towards it is (3, 0, 0), with
  // forward pointing along +x.
  EXPECT_NEAR((go->transform()->position() - Vector3(3, 0, 0)).magnitude(), 0, 1e-4);
  EXPECT_NEAR(go->transform()->forward().x, 1, 1e-4);
  // Taken before the kill, since the follower destroys itself and go must not be used after that.
  engine::Ref<engine::GameObject> ref(go);
  e->Kill();
  a.t.Frames(2);
  EXPECT_FALSE(ref);
}
