// A headless red-light race on a fixed seed, through the real scene and the shell's popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "core/LoadingShell.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "meta/Popup_EndGame.h"
#include "minigames/red_light/AIConeDetection.h"
#include "minigames/red_light/AIPlayer.h"
#include "minigames/red_light/Doll.h"
#include "minigames/red_light/MyPlayer.h"
#include "minigames/red_light/RedLightGreenLight.h"

using namespace red_light;

namespace {

// A run past the loading form, then the race at a chosen difficulty level.
struct Race {
  // Members are built from top to bottom and destroyed in reverse. The services take their hooks
  // from the ads, so the ads come first, and the world goes down while the services and the
  // directory still exist.
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TempDir dir;
  test::TestWorld t;
  RedLightGreenLight* race = nullptr;
  Form_GamePlay* form = nullptr;

  // Level, death count and seed are set before the scene loads, so its set-up already works with
  // them. Seeding after the loading form keeps that form's random draws out of the race. A
  // constructor cannot use ASSERT, so a failure here is reported but the test goes on.
  explicit Race(int level = 0, int dieCount = 0) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GameManager::ins->levelMinigame = level;
    DataManager::ins->gameSave.dieCount_levelCur = dieCount;
    DataManager::ins->gameSave.starRate = 0;  // no rating prompt on top of the end
    engine::Random::Seed(7);
    EXPECT_TRUE(t.world.LoadSceneNow("RedLightGreenLight_reskin"));
    t.Seconds(0.6);
    race = RedLightGreenLight::Current();
    form = SceneManager::ins->form_GamePlay.get();
  }
  PlayerBase* racer(int i) const { return race->listAllPlayer[static_cast<std::size_t>(i)].get(); }
  MyPlayer* me() const { return race->myPlayer.get(); }
  // Puts a racer somewhere on the field, at rest.
  void Place(PlayerBase* p, engine::Vector3 at) const {
    // Clearing the velocity matters as much as the position: leftover speed would carry the racer
    // away from the spot, or let the cone take it for a moving one.
    p->transform()->SetLocalPosition(at);
    p->rigid->SetVelocity(engine::Vector3::zero);
  }
  // The racer moves forward at `speed` during the next frames.
  void Push(PlayerBase* p, float speed, int frames) {
    for (int k = 0; k < frames; ++k) {
      // The velocity is written again before each frame, so a change made to it during one frame
      // does not slow the racer in the next.
      p->rigid->SetVelocity(engine::Vector3(0, 0, speed));
      t.Frames(1);
    }
  }
  // Takes a pointer to a SceneManager member, so one helper serves each popup. Null means either
  // that there is no popup or that it exists but is not open.
  PopupBase* Shown(engine::Ref<PopupBase> SceneManager::*field) const {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened ? p : nullptr;
  }
};

int Count(const std::vector<int>& list, int id) { return static_cast<int>(std::ranges::count(list, id)); }

}  // namespace

TEST(RedLightRace, TheSetUpFollowsTheLevel) {
  for (int level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    Race r(level);
    ASSERT_NE(r.race, nullptr);
    EXPECT_EQ(r.form->redLightGreenLight.get(), r.race);
    EXPECT_EQ(r.form->timeCountdown, 30);
    EXPECT_EQ(r.form->txt_Time->text, "00:30");
    // Exactly one doll is active, picked by the level modulo the number of dolls: with three
    // dolls, level 3 is back at doll 0.
    for (std::size_t d = 0; d < r.race->lstDoll.size(); ++d)
      EXPECT_EQ(r.race->lstDoll[d]->gameObject()->activeSelf(), d == static_cast<std::size_t>(level) % r.race->lstDoll.size());
    // Weeds appear from level 2 on and dummies from level 1 on. A dummy counts as placed when its
    // parent is one of the listed spots.
    EXPECT_EQ(r.race->obj_ListWeeds->activeInHierarchy(), level > 1);
    for (auto& dummy : r.race->listDummy) {
      const bool placed = std::ranges::any_of(r.race->listPositionDummy, [&](auto& spot) { return dummy->parent() == spot.get(); });
      EXPECT_EQ(placed, level > 0);
      EXPECT_EQ(dummy->gameObject()->activeInHierarchy(), level > 0);
    }
    ASSERT_EQ(r.race->listAllPlayer.size(), 20u);
    EXPECT_EQ(r.race->listAllPlayer[0].get(), r.me());
    for (int i = 0; i < 20; ++i) {
      PlayerBase* p = r.racer(i);
      EXPECT_EQ(p->idChar, i);
      EXPECT_EQ(p->ani_Apply, Ani_State::Idle_InGame);
      EXPECT_LT(p->localZ(), -105);
      // Sorting a copy leaves the racer's own order alone. The check is that the list is a
      // permutation of 1 to 10 with no pose missing or doubled, whatever the order.
      std::vector<int> poses = p->list_IDPose;
      std::ranges::sort(poses);
      EXPECT_EQ(poses, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
      // Racer 0 is the user's runner, so only the others are checked for a bot's idle time.
      if (i > 0) {
        EXPECT_GE(p->AIPlayer->timeIdle_AI, 0.0f);
        EXPECT_LE(p->AIPlayer->timeIdle_AI, 0.35f);
      }
    }
    EXPECT_FALSE(r.form->isStartGame);
  }
}

TEST(RedLightRace, GreenLightsShortenByDeathCountAndTheFirstSongRunsAtItsPitch) {
  // Each song is shorter than the one before by a fixed step, 0.35 s with no deaths and 0.3 s
  // after ten: 3.8, 3.5, 3.2, 2.9. More deaths therefore leave more time to run.
  const struct {
    int dieCount;
    std::vector<float> singing;
  } table[] = {{0, {3.8f, 3.45f, 3.1f, 2.75f}}, {10, {3.8f, 3.5f, 3.2f, 2.9f}}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.dieCount);
    Race r(0, row.dieCount);
    r.race->StartGame();
    Doll* doll = r.race->doll.get();
    std::vector<float> singing;
    std::vector<double> turnedAt;
    Doll_State last = doll->state;
    const double start = engine::Time::time();
    // The 30 s limit ends the loop if the doll stops turning. It leaves room enough: four songs
    // take at most 13.4 s, and the three watches between them at most 9.9 s.
    while (singing.size() < row.singing.size() && engine::Time::time() - start < 30) {
      r.t.Frames(1);
      // Only the change into TurnOn is recorded, so each turn counts once however many frames it
      // lasts. At that moment timeTurnOff still holds the length of the song that has just ended.
      if (doll->state != last && doll->state == Doll_State::TurnOn) {
        singing.push_back(doll->timeTurnOff);
        turnedAt.push_back(engine::Time::time() - start);
        EXPECT_GE(doll->timeTurnOn, 2.6f);
        EXPECT_LE(doll->timeTurnOn, 3.3f);
      }
      last = doll->state;
    }
    ASSERT_EQ(singing.size(), row.singing.size());
    for (std::size_t k = 0; k < singing.size(); ++k) EXPECT_NEAR(singing[k], row.singing[k], 1e-4) << k;
    EXPECT_NEAR(turnedAt[0], 0.2 + 3.8, 0.05) << "the first turn comes after 0.2 s and the first song";
    bool song = false;
    // The loop stops at the first play of this clip, since later songs have other lengths. The
    // expected pitch is 4.55 / 4.0 = 1.1375.
    for (const auto& play : engine::AudioRecord::plays())
      if (play.clip == "doll_song_music") {
        EXPECT_NEAR(play.pitch, 4.55f / 4.0f, 1e-4);
        song = true;
        break;
      }
    EXPECT_TRUE(song);
    EXPECT_GE(doll->turn, 3);
  }
}

TEST(RedLightRace, TheDollDrawsTheBotsTimersFromTheirRanges) {
  Race r;
  Doll* doll = r.race->doll.get();
  // Fixed round times let the percentages be worked back out of the timers below.
  doll->timeTurnOff = 3;
  doll->timeTurnOn = 2.8f;
  std::set<int> run, idle;
  // 60 rounds over 19 bots give 1140 draws for each timer, against 17 possible run values and 34
  // idle values. With the fixed seed the outcome is the same on each run.
  for (int k = 0; k < 60; ++k) {
    doll->SetTimeRun_AIPlayers();
    doll->SetTimeIdle_AIPlayers();
    for (int i = 1; i < 20; ++i) {
      AIPlayer* bot = r.racer(i)->AIPlayer.get();
      // This inverts timeRun = 0.2 + 3 * (1 + p / 100). For p = -15 the timer is 0.2 + 2.55 =
      // 2.75, and (2.75 - 0.2) / 3 - 1 gives -0.15, so -15 is stored. Rounding removes the float
      // error before the value enters the set.
      run.insert(static_cast<int>(std::lround(((bot->timeRun_AI - 0.2f) / 3 - 1) * 100)));
      // The idle timer has the same form with a base of 0.5 and the watch time of 2.8: p = 35
      // gives 0.5 + 3.78 = 4.28.
      idle.insert(static_cast<int>(std::lround(((bot->timeIdle_AI - 0.5f) / 2.8f - 1) * 100)));
    }
  }
  std::set<int> runRange{15, 16}, idleRange;
  for (int p = -15; p <= -1; ++p) runRange.insert(p);
  for (int p = 2; p <= 35; ++p) idleRange.insert(p);
  EXPECT_EQ(run, runRange) << "every percentage from -15 to -1, 15 and 16, and nothing else";
  EXPECT_EQ(idle, idleRange);
  // A dead bot keeps its old timers.
  r.racer(5)->ani = Ani_State::Dead;
  const float before = r.racer(5)->AIPlayer->timeRun_AI;
  doll->SetTimeRun_AIPlayers();
  EXPECT_EQ(r.racer(5)->AIPlayer->timeRun_AI, before);
}

TEST(RedLightRace, TheConeQueuesOnlyRacersItSeesMovingWhileTheDollWatches) {
  // Being in the zone needs only to be seen, so it holds in every row. Being queued also needs a
  // watching doll, a speed of at least 2, a place beyond z -90 and, for the user's runner, not
  // being undying. Each failing row breaks just one of these.
  const struct {
    const char* name;
    int racer;
    float z;
    float speed;
    bool watching, undying;
    bool inZone, queued;
  } table[] = {
      {"a bot running under the red light", 3, 0, 6, true, false, true, true},
      {"standing still", 3, 0, 0, true, false, true, false},
      {"slower than 2", 3, 0, 1.5f, true, false, true, false},
      {"while the doll turns", 3, 0, 6, false, false, true, false},
      {"nearer the start than z -90", 3, -95, 6, true, false, true, false},
      {"the user's runner", 0, 0, 6, true, false, true, true},
      {"the undying user's runner", 0, 0, 6, true, true, true, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Race r;
    GameManager::ins->isUndying = row.undying;
    PlayerBase* p = r.racer(row.racer);
    r.Place(p, engine::Vector3(0, 0, row.z));
    r.race->doll->isCheckAndKill = row.watching;
    // Three frames give the cone several chances to queue the same racer, which is what makes the
    // count of exactly 1 a test against duplicates.
    r.Push(p, row.speed, 3);
    EXPECT_EQ(Count(r.race->listPlayerInRedZone, row.racer) > 0, row.inZone);
    EXPECT_EQ(Count(r.race->listPlayer_WillBeKill, row.racer), row.queued ? 1 : 0) << "queued once at most";
  }
}

TEST(RedLightRace, AQueuedRacerIsShotAfterTheDelayAndARacerPastTheLineIsNot) {
  Race r;
  r.race->StartGame();
  PlayerBase* runner = r.racer(4);
  PlayerBase* finished = r.racer(6);
  r.Place(runner, engine::Vector3(2, 0, 0));
  r.Place(finished, engine::Vector3(-2, 0, 61));
  // Racer 6 is over the line and stands first in the queue, so passing over it must not keep racer
  // 4 behind it from being shot.
  r.race->listPlayer_WillBeKill = {6, 4};
  r.race->timeDelayKill = 0.3f;
  // 0.2 s is still inside the delay of 0.3 s; the next wait takes the total to 0.6 s, well past
  // it.
  r.t.Seconds(0.2);
  EXPECT_FALSE(runner->isDead());
  r.t.Seconds(0.4);
  EXPECT_TRUE(runner->isDead());
  EXPECT_FALSE(finished->isDead());
  EXPECT_TRUE(finished->isWin);
  EXPECT_TRUE(runner->m_Ragdoll->isRagdoll());
  EXPECT_TRUE(runner->effectBlood->activeSelf());
  // The ragdoll's bodies take over from here, so the racer's main body no longer reacts to forces.
  EXPECT_TRUE(runner->rigid->isKinematic());
  // Dead and finished racers both end on the layer that also hides racers in the weeds, so the
  // cone stops seeing them.
  EXPECT_EQ(runner->gameObject()->layer, PlayerBase::LayerCharacterNoPlay());
  EXPECT_EQ(finished->gameObject()->layer, PlayerBase::LayerCharacterNoPlay());
}

TEST(RedLightRace, ADummyTakesOneShotWithAGraceOfNineTenths) {
  Race r(1);
  PlayerBase* p = r.racer(2);
  engine::Transform* dummy = r.race->listDummy[0].get();
  r.Place(p, dummy->position());
  r.t.Frames(3);
  ASSERT_EQ(p->obj_Dummy.get(), dummy->gameObject());
  // The carried dummy hangs on the spine bone and so moves with the body.
  EXPECT_EQ(dummy->parent(), p->tran_Spine1.get());
  // A second dummy is not picked up while one is carried.
  r.Place(p, r.race->listDummy[1]->position());
  r.t.Frames(3);
  EXPECT_EQ(p->obj_Dummy.get(), dummy->gameObject());

  // The dummy absorbs this shot. The kill mark must be cleared with it, or the racer would still
  // count as waiting to be shot.
  p->isWillBeKill = true;
  p->Dead();
  EXPECT_FALSE(p->isDead());
  EXPECT_FALSE(p->isWillBeKill);
  EXPECT_FALSE(dummy->gameObject()->activeSelf());
  r.t.Seconds(0.5);
  p->Dead();  // within the grace: ignored
  EXPECT_FALSE(p->isDead());
  // One second has now passed since the hit, more than the grace of 0.9 s. The reference to the
  // dummy is dropped by then, and the next shot kills.
  r.t.Seconds(0.5);
  EXPECT_FALSE(p->obj_Dummy);
  p->Dead();
  EXPECT_TRUE(p->isDead());
}

// Twice the area of the triangles of a flat mesh (ground plane).
double FlatArea(const std::vector<engine::Vector3>& v, const std::vector<int>& tri) {
  double area = 0;
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    const engine::Vector3 a = v[static_cast<std::size_t>(tri[i])], b = v[static_cast<std::size_t>(tri[i + 1])],
                          c = v[static_cast<std::size_t>(tri[i + 2])];
    // This is the cross product in x and z, left unhalved because callers only compare ratios:
    // legs of 3 and 4 give 12. The absolute value makes the winding irrelevant, but overlapping
    // triangles are counted twice.
    area += std::fabs(static_cast<double>((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)));
  }
  return area;
}

TEST(RedLightRace, TheDrawnZoneCoversTheFanOfRaysWithFarFewerTriangles) {
  const struct {
    const char* name;
    float z;  // where racer 3 stands, in the cone
  } table[] = {{"racers at the start", -200}, {"a racer near the doll cuts rays", 40}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Race r;
    // The -200 row is only a marker meaning that nobody is moved; any value above -150 is a real
    // position for racer 3.
    if (row.z > -150) r.Place(r.racer(3), engine::Vector3(1, 0, row.z));
    r.t.Frames(2);
    auto* cone = r.race->doll->gameObject()->GetComponentInChildren<AIConeDetection>();
    ASSERT_NE(cone, nullptr);
    ASSERT_TRUE(cone->m_mConeMesh);
    const engine::Mesh& drawn = *cone->m_mConeMesh;
    // The cone keeps the full fan of rays in its own arrays, while the mesh holds the reduced
    // shape. Equal areas within 0.2 percent show that the reduction cut nothing visible away.
    const double fan = FlatArea(cone->m_vVertices, cone->m_iTriangles);
    const double zone = FlatArea(drawn.vertices(), drawn.triangles());
    ASSERT_GT(fan, 0);
    EXPECT_NEAR(zone / fan, 1.0, 0.002);
    // Multiplying avoids an integer division that would round: a fan of 1200 indices allows fewer
    // than 300 in the mesh.
    EXPECT_LT(drawn.triangles().size() * 4, cone->m_iTriangles.size()) << "a quarter of the fan's triangles at most";
    // The fan's first and last rays are the zone's edges.
    EXPECT_EQ(drawn.vertices().front(), cone->m_vVertices.front());
    EXPECT_EQ(drawn.vertices().back(), cone->m_vVertices.back());
  }
}

// The cone casts only the rays that pass near a racer: every ray still ends where a ray cast
// against the whole world ends, and the drawn zone follows the racers as they move.
TEST(RedLightRace, EveryRayOfTheConeEndsWhereAFullCastEnds) {
  Race r;
  auto* cone = r.race->doll->gameObject()->GetComponentInChildren<AIConeDetection>();
  ASSERT_NE(cone, nullptr);
  const engine::Vector3 eye = cone->transform()->position();
  // A separate generator with its own seed keeps the positions repeatable and takes no draws from
  // the engine's random numbers.
  std::mt19937 rng(11);
  auto scatter = [&](float zFrom, float zTo) {
    std::uniform_real_distribution<float> x(-9, 9), z(zFrom, zTo);
    // Starts at 1, so the user's runner stays where it is.
    for (int i = 1; i < 20; ++i) r.Place(r.racer(i), engine::Vector3(x(rng), 0, z(rng)));
  };
  const struct {
    const char* name;
    std::function<void()> place;
  } table[] = {
      {"racers at the start", [] {}},
      {"racers over the whole field", [&] { scatter(-100, 60); }},
      {"racers crowding the doll", [&] { scatter(55, 69); }},
      {"a racer standing at the eye", [&] { r.racer(3)->transform()->SetPosition(eye - engine::Vector3(0, 1, 0)); }},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // All rows share one race and build on each other. The last one moves only racer 3 and leaves
    // the rest crowded near the doll from the row before.
    row.place();
    r.t.Frames(2);
    int cut = 0;
    // Vertices come in pairs, the inner end of a ray and then its outer end, so ray k owns entries
    // 2k and 2k + 1.
    const std::size_t rays = cone->m_vVertices.size() / 2;
    for (std::size_t k = 0; k < rays; ++k) {
      const engine::Vector3 inner = cone->m_vVertices[2 * k], outer = cone->m_vVertices[2 * k + 1];
      const engine::Vector3 d = (inner - eye).normalized();
      engine::RaycastHit hit;
      // A miss, or a hit beyond the cone, leaves the ray at full length; only a nearer hit
      // shortens it. The cast itself is unlimited, hence the comparison with the cone's length.
      float want = cone->m_fConeLenght;
      if (engine::Physics::Raycast(eye, d, hit, engine::Mathf::Infinity, cone->m_MaskLayerToIgnore) &&
          hit.distance < cone->m_fConeLenght)
        want = hit.distance;
      ASSERT_NEAR((outer - eye).magnitude(), want, 0.01) << "ray " << k;
      if (want < cone->m_fConeLenght) ++cut;
    }
    // Without this a field where no ray meets anyone would pass while comparing nothing but full
    // lengths.
    EXPECT_GT(cut, 0) << "some rays meet racers";
    const engine::Mesh& drawn = *cone->m_mConeMesh;
    EXPECT_NEAR(FlatArea(drawn.vertices(), drawn.triangles()) / FlatArea(cone->m_vVertices, cone->m_iTriangles), 1.0, 0.002)
        << "the zone is made again for the new field";
  }
}

TEST(RedLightRace, WeedsHideARacerFromTheConeUntilItLeavesThemAll) {
  Race r(2);
  PlayerBase* p = r.racer(3);
  engine::Transform* clump = r.race->obj_ListWeeds->transform()->GetChild(0);
  r.Place(p, clump->position());
  r.t.Frames(3);
  // The racer carries a count of the clumps it stands in rather than a flag, so with overlapping
  // clumps it comes back into view only when the count is 0.
  EXPECT_EQ(p->amountWeed, 1);
  EXPECT_EQ(p->gameObject()->layer, PlayerBase::LayerCharacterNoPlay());
  // Running at 6 under a watching doll would get a visible racer queued, so only the weeds can
  // explain the empty lists.
  r.race->doll->isCheckAndKill = true;
  r.Push(p, 6, 2);
  EXPECT_EQ(Count(r.race->listPlayerInRedZone, 3), 0);
  EXPECT_EQ(Count(r.race->listPlayer_WillBeKill, 3), 0);
  r.Place(p, clump->position() + engine::Vector3(0, 0, 8));
  r.t.Frames(3);
  EXPECT_EQ(p->amountWeed, 0);
  EXPECT_EQ(p->gameObject()->layer, PlayerBase::LayerCharacter());
  // A dead racer leaving the weeds stays hidden.
  r.Place(p, clump->position());
  r.t.Frames(3);
  // Death and weeds both use the hidden layer. Leaving the clump must not restore the normal layer
  // on a dead racer, or the cone would see the body again.
  p->Dead();
  r.Place(p, clump->position() + engine::Vector3(0, 0, 8));
  r.t.Frames(3);
  EXPECT_EQ(p->gameObject()->layer, PlayerBase::LayerCharacterNoPlay());
}

TEST(RedLightRace, TheUserFinishingGetsItsPlaceAndTheWonPopup) {
  Race r;
  r.race->StartGame();
  // Three bots are over the line, but racer 9 is killed there and does not count. Two living ones
  // ahead put the user third.
  r.Place(r.racer(7), engine::Vector3(1, 0, 62));
  r.Place(r.racer(8), engine::Vector3(-1, 0, 63));
  r.Place(r.racer(9), engine::Vector3(3, 0, 63));
  r.racer(9)->Dead();
  // These frames let the bots' finish register before the user crosses, so the order of arrival is
  // settled.
  r.t.Frames(2);
  r.Place(r.me(), engine::Vector3(0, 0, 61));
  r.t.Frames(2);
  EXPECT_EQ(r.form->top, 3) << "behind the two bots over the line and alive";
  EXPECT_EQ(r.me()->ani_Apply, Ani_State::Win);
  EXPECT_FALSE(r.me()->isCanControl);
  auto* end = dynamic_cast<Popup_EndGame*>(r.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isWin);
}

TEST(RedLightRace, TheUsersDeathOffersTheReviveOnlyWithMoreThanASecondLeft) {
  // The choice depends on the clock when the popup is due, not at the moment of death: 20 then 1
  // gives no revive, while 1 then 2 does.
  const struct {
    int atDeath, atCall;
    bool revive;
  } table[] = {{20, 20, true}, {1, 1, false}, {20, 1, false}, {1, 2, true}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.atDeath << " then " << row.atCall);
    Race r;
    DataManager::ins->gameSave.isVibrate = true;
    // The record is emptied first, so the list compared below holds just the single vibration of
    // 50 from this death.
    engine::Device::record().vibrations.clear();
    r.form->timeCountdown = row.atDeath;
    r.me()->Dead();
    EXPECT_FALSE(r.me()->isCanControl);
    EXPECT_TRUE(r.race->obj_EffectDie->activeSelf());
    EXPECT_EQ(engine::Device::record().vibrations, std::vector<int>{50});
    r.t.Seconds(1.4);
    EXPECT_EQ(r.Shown(&SceneManager::popup_Revive), nullptr);
    EXPECT_EQ(r.Shown(&SceneManager::popup_EndGame), nullptr);
    // The clock is changed shortly before the popup is due: nothing is open 1.4 s after the death,
    // and the choice has been made by 1.6 s.
    r.form->timeCountdown = row.atCall;
    r.t.Seconds(0.2);
    EXPECT_EQ(r.Shown(&SceneManager::popup_Revive) != nullptr, row.revive);
    auto* end = dynamic_cast<Popup_EndGame*>(r.Shown(&SceneManager::popup_EndGame));
    EXPECT_EQ(end != nullptr, !row.revive);
    if (end) EXPECT_FALSE(end->isWin);
  }
}

TEST(RedLightRace, TheRevivePausesTheRacesSoundsAndPutsTheRunnerBackOnItsFeet) {
  Race r;
  DataManager::ins->gameSave.isVibrate = false;
  engine::Device::record().vibrations.clear();
  r.race->StartGame();
  r.t.Seconds(0.5);
  // Half a second in, the first song is under way, since it starts after 0.2 s and lasts 3.8 s.
  // That makes it certain there is a playing sound to pause.
  engine::AudioSource* song = r.race->doll->audioSing->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(song->isPlaying());
  r.me()->Dead();
  EXPECT_TRUE(engine::Device::record().vibrations.empty()) << "vibration is off in the settings";
  r.t.Seconds(1.6);
  ASSERT_NE(r.Shown(&SceneManager::popup_Revive), nullptr);
  EXPECT_FALSE(song->isPlaying()) << "the popup paused the doll's song";
  // The running sounds are silenced by switching off their objects, for all 20 racers and not just
  // the dead one.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(r.racer(i)->audio_Run->gameObject()->activeSelf()) << i;

  // What the popup's revive ending does.
  SceneManager::ins->popup_Revive->Close(true);
  SceneManager::ins->isPause = false;
  r.form->redLightGreenLight->ResumeSounds();
  r.form->redLightGreenLight->RebornPlayer();
  EXPECT_TRUE(song->isPlaying());
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(r.racer(i)->audio_Run->gameObject()->activeSelf()) << i;
  MyPlayer* me = r.me();
  // The revive has to undo each effect of the death: control, ragdoll, kinematic body, collider
  // and layer. One left over would give a runner that cannot move, or one the cone cannot see.
  EXPECT_TRUE(me->isCanControl);
  EXPECT_FALSE(me->m_Ragdoll->isRagdoll());
  EXPECT_FALSE(me->rigid->isKinematic());
  EXPECT_TRUE(me->myCollider->enabled());
  EXPECT_EQ(me->gameObject()->layer, PlayerBase::LayerCharacter());
  // The first control step lets the revived runner through; holding then runs again.
  engine::Input::PushPointerDown(engine::Vector2(540, 900));
  r.t.Seconds(0.3);
  EXPECT_EQ(me->ani_Apply, Ani_State::Run);
  EXPECT_GT(me->rigid->velocity().magnitude(), 2);
  // The finger is lifted again because the input is static and would otherwise still be held after
  // this race is gone.
  engine::Input::PushPointerUp(engine::Vector2(540, 900));
  r.t.Frames(2);
}

TEST(RedLightRace, TheTimeOutShootsEveryoneLeftOnTheField) {
  for (bool undying : {false, true}) {
    SCOPED_TRACE(undying);
    Race r;
    GameManager::ins->isUndying = undying;
    r.race->StartGame();
    r.Place(r.racer(11), engine::Vector3(0, 0, 65));
    // At 30.9 s the clock already reads 00:00, yet the user is neither dead nor marked. The
    // shooting follows later and is over by 33.7 s.
    r.t.Seconds(30.9);
    EXPECT_FALSE(r.me()->isDead());
    EXPECT_FALSE(r.me()->isWillBeKill);
    EXPECT_EQ(r.form->txt_Time->text, "00:00");
    r.t.Seconds(2.8);
    EXPECT_TRUE(r.form->isEndGame);
    EXPECT_EQ(r.me()->isDead(), !undying);
    for (int i = 1; i < 20; ++i) {
      PlayerBase* p = r.racer(i);
      // Comparing two booleans for inequality means exactly one holds: a bot is either dead or
      // over the line. This also covers bots that reached the line by themselves.
      EXPECT_NE(p->isDead(), p->localZ() >= r.race->zMax) << i << ": shot unless over the line";
    }
    EXPECT_FALSE(r.racer(11)->isDead());
  }
}

TEST(RedLightRace, ABackwardDragFoldsIntoTheForwardHalf) {
  // Yaw is in degrees with 0 as forward. The rows fit a mirror from back to front followed by a
  // limit of 80 degrees to either side: 95 becomes 85 and then 80, and 265 becomes 275 and then
  // 280. Straight back gives 360 and not 0, the same direction but a different number to compare.
  const struct {
    float in, out;
  } table[] = {{180, 360}, {95, 80}, {265, 280}, {30, 30}, {0, 0}, {85, 80}, {300, 300}};
  for (const auto& row : table) EXPECT_FLOAT_EQ(RedLightGreenLight::FoldYaw(row.in), row.out) << row.in;
}
