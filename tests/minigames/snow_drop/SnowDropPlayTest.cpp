// Headless snow-drop plays on a fixed seed, through the real scene and the shell's popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/LoadingShell.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Build.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Revive.h"
#include "minigames/snow_drop/Sut_Dat_BotBehaviour.h"
#include "minigames/snow_drop/Sut_Dat_BotManager.h"
#include "minigames/snow_drop/Sut_Dat_Brick.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"
#include "minigames/snow_drop/Sut_Dat_ObjectPooler.h"
#include "minigames/snow_drop/Sut_Dat_PlayerController.h"
#include "minigames/snow_drop/Sut_Dat_PopUpTest.h"
#include "minigames/snow_drop/Sut_Dat_PopupTutorial.h"
#include "minigames/snow_drop/Sut_Dat_SmoothCameraFollow.h"
#include "minigames/snow_drop/Sut_Dat_Timer.h"
#include "minigames/snow_drop/Tutorial1.h"
#include "minigames/snow_drop/sut_dat_tamsa.h"

using namespace sut_dat;
using engine::Vector3;

namespace {

// A run past the loading form, then the snow day at a chosen level.
struct Snow {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  Sut_Dat_GameController* c = nullptr;

  // Each setting has to be in place before the scene loads, because the controller's tuning
  // follows levelMinigame and the scene may draw random numbers as it comes up. Seeding after the
  // loading form keeps that form's own draws out of the sequence. The cached controller belongs to
  // this one load, so tests that load the scene again go through Sut_Dat_GameController::instance
  // instead.
  explicit Snow(int level = 2) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GameManager::ins->levelMinigame = level;
    DataManager::ins->gameSave.starRate = 0;  // no rating prompt on top of the end
    DataManager::ins->Enable_ShowInterPopupRevive = false;
    engine::Random::Seed(11);
    EXPECT_TRUE(t.world.LoadSceneNow("SutDat_Reskin"));
    // Gives the new scene some frames to settle before its controller is fetched and any input is
    // pushed.
    t.Seconds(0.3);
    c = Sut_Dat_GameController::instance.get();
  }
  Sut_Dat_MyPlayer* me() const { return c->myPlayer.get(); }
  Sut_Dat_PlayerController* pc() const { return c->Player.get(); }
  std::string clock() const { return Sut_Dat_Timer::instance->txtTimer->text; }
  // Nothing touches the player: its body stands and its capsule is off.
  void Shield() const {
    // A kinematic body ignores gravity, so a broken tile underneath does not drop the player, and
    // with the capsule disabled a ball cannot register a hit. Tests that go on to a death or a
    // late hit turn the capsule back on but leave the body kinematic.
    me()->rigid->SetIsKinematic(true);
    me()->myCollider->SetEnabled(false);
  }
  // Takes a pointer to one of the SceneManager's popup fields, so one helper serves the end and
  // revive popups alike. It returns null both when the popup does not exist and when it exists but
  // is not open. Callers cast the result down to the concrete popup.
  PopupBase* Shown(engine::Ref<PopupBase> SceneManager::*field) const {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened ? p : nullptr;
  }
  std::vector<engine::GameObject*> Pool(const std::string& tag) const {
    std::vector<engine::GameObject*> out;
    for (auto& go : Sut_Dat_ObjectPooler::instance->poolDictionary[tag])
      if (go) out.push_back(go.get());
    return out;
  }
  // Finds the nearest tile that is still intact: a broken tile is retagged from "Wall" to "Fire"
  // and drops out of this search. The distance includes height, and the result is null once no
  // "Wall" object is left.
  engine::GameObject* Tile(Vector3 near) const {
    engine::GameObject* best = nullptr;
    float d = 1e9f;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Wall")) {
      const float e = Vector3::Distance(go->transform()->position(), near);
      // The comma joins both assignments into one statement, so the distance and the tile change
      // together under the same condition.
      if (e < d) d = e, best = go;
    }
    return best;
  }
};

// Every ball launch seen frame by frame: when and where it started.
struct Launch {
  double time;
  Vector3 at;
};

// Turns polled ball heights into launch events. A ball counts as launched on the first look that
// finds it active above 22, and it is armed again once it is seen below 1. For heights of 23,
// 22.5, 10, 0, 23 it records two launches, at the first and the last value. Pooled balls are
// reused, so one ball can appear in the list several times.
struct BallWatch {
  std::map<engine::GameObject*, bool> high;
  std::vector<Launch> launches;
  void Look(const Snow& s) {
    for (engine::GameObject* ball : s.Pool("ObjectDestroy")) {
      const float y = ball->transform()->position().y;
      // A ball not seen before gets a false entry here, so its first high sighting is recorded.
      bool& was = high[ball];
      if (ball->activeSelf() && y > 22 && !was) launches.push_back({engine::Time::time(), ball->transform()->position()});
      if (ball->activeSelf() && y > 22) was = true;
      // This does not ask whether the ball is active, so one that has landed and gone back to the
      // pool is armed again too. Between 1 and 22 the flag keeps its value.
      if (y < 1) was = false;
    }
  }
  // Balls already in the air are not new.
  void Prime(const Snow& s) {
    // Call this before watching from the middle of a play. Otherwise a ball launched just before
    // the watch began, and still above 22, would be counted as a launch at the first look.
    for (engine::GameObject* b : s.Pool("ObjectDestroy")) high[b] = b->activeSelf() && b->transform()->position().y > 22;
  }
  // Steps first and looks afterwards, so a launch on the current frame is missed unless the caller
  // calls Look before Run. It stops on the first frame at or past the end time.
  void Run(Snow& s, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      // Single frames keep the recorded launch time exact to one frame and leave no gap in which a
      // ball could start and drop below 22 unseen.
      s.t.Frames(1);
      Look(s);
    }
  }
};

// The press is handled within the frame stepped here, so the play is already running on return.
// The release is pushed after that frame and waits for the next one the test steps.
void Press(Snow& s) {
  engine::Input::PushPointerDown(engine::Vector2(540, 900));
  s.t.Frames(1);
  engine::Input::PushPointerUp(engine::Vector2(540, 900));
}

}  // namespace

TEST(SnowDrop, TheTuningFollowsTheLevel) {
  // Level 9 expects the values of level 4, and level -1 those of level 2. In each row the aimed
  // interval is twice the random one and both bounds are half their starting value: level 3 has
  // 1.8 and 3.6 with bounds 0.9 and 1.8.
  const struct {
    int level;
    float timeMove, interval, spawnPl, maxInterval, maxSpawnPl;
  } table[] = {{0, 2.5f, 2, 4, 1, 2},          {1, 2.3f, 2, 4, 1, 2},          {2, 2, 2, 4, 1, 2},
               {3, 1.9f, 1.8f, 3.6f, 0.9f, 1.8f}, {4, 1.8f, 1.6f, 3.2f, 0.8f, 1.6f}, {9, 1.8f, 1.6f, 3.2f, 0.8f, 1.6f},
               {-1, 2, 2, 4, 1, 2}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    // A fresh world for each row, since the tuning is taken when the scene loads.
    Snow s(row.level);
    ASSERT_NE(s.c, nullptr);
    EXPECT_NEAR(s.c->timeMove, row.timeMove, 1e-5);
    EXPECT_NEAR(s.c->interval, row.interval, 1e-5);
    EXPECT_NEAR(s.c->interval_SpawnPl, row.spawnPl, 1e-5);
    EXPECT_NEAR(s.c->max_interval, row.maxInterval, 1e-5);
    EXPECT_NEAR(s.c->maxInterval_SpawnPl, row.maxSpawnPl, 1e-5);
    EXPECT_FLOAT_EQ(s.c->max_timeMove, 1);
    // Before the first tap the temp_ fields must equal the starting values, whatever the level.
    EXPECT_FLOAT_EQ(s.c->temp_timeMove, s.c->timeMove);
    EXPECT_FLOAT_EQ(s.c->temp_interval, s.c->interval);
    EXPECT_FLOAT_EQ(s.c->temp_intervalSpawnToPl, s.c->interval_SpawnPl);
    EXPECT_FALSE(s.c->isPlay);
    EXPECT_FALSE(s.me()->isCanControl);
    ASSERT_EQ(Sut_Dat_BotManager::instance->bots.size(), 9u);
    for (auto& b : Sut_Dat_BotManager::instance->bots) EXPECT_FALSE(b->isMove);
  }
}

TEST(SnowDrop, TheSceneIsTheGamesFormAtBuildIndexFourWithItsFloorAndPools) {
  Snow s;
  EXPECT_EQ(engine::SceneRegistry::IndexOf("SutDat_Reskin"), 4);
  ASSERT_NE(SceneManager::ins->form_GamePlay, nullptr);
  EXPECT_EQ(static_cast<int>(SceneManager::ins->form_GamePlay->idForm), 7);
  const auto tiles = engine::GameObject::FindGameObjectsWithTag("Wall");
  // Six rows or columns of ten and five of nine make 105 tiles, all intact before the play.
  EXPECT_EQ(tiles.size(), 6u * 10 + 5u * 9);
  for (engine::GameObject* tile : tiles) {
    auto* brick = tile->GetComponent<Sut_Dat_Brick>();
    ASSERT_NE(brick, nullptr);
    EXPECT_GT(brick->topY(), 0.0f);
    EXPECT_LT(brick->topY(), 0.05f);
    EXPECT_LE(brick->scripts.size(), 6u);
    EXPECT_GE(brick->scripts.size(), 2u);
  }
  // The balls, shadows and bursts are what any moment of the busiest play needs at once.
  EXPECT_EQ(s.Pool("ObjectDestroy").size(), 24u);
  EXPECT_EQ(s.Pool("Shad").size(), 24u);
  EXPECT_EQ(s.Pool("VFX").size(), 12u);
  EXPECT_EQ(s.Pool("VFX_1").size(), 8u);
  EXPECT_EQ(s.Pool("Tamsa").size(), 6u);
  for (const char* tag : {"ObjectDestroy", "Shad", "VFX", "VFX_1", "Tamsa"})
    for (engine::GameObject* go : s.Pool(tag)) EXPECT_FALSE(go->activeSelf()) << tag;
  EXPECT_FALSE(Sut_Dat_Timer::instance->Time->gameObject()->activeSelf());
  EXPECT_FALSE(Sut_Dat_Timer::instance->txtTimer->enabled());
}

TEST(SnowDrop, BallsComeInPairsAndTheAimedOnesFallAheadAndAround) {
  Snow s;
  s.Shield();
  BallWatch watch;
  Press(s);
  const double tap = engine::Time::time();
  // The first random ball starts on the tap's own frame, which Run would step past, so it is
  // looked for here.
  watch.Look(s);
  // Long enough to include the launches at 5.0 s, and short enough to end before the next ball of
  // that pair, half a second later.
  watch.Run(s, 5.2);
  // One position serves for all the launches because the shielded player stands still through the
  // whole window.
  const Vector3 p = s.me()->transform()->position();
  // The aimed spawner's balls: one exactly three ahead at 0.5 s and 4.5 s, one within -3..3.3
  // around at 1.0 s and 5.0 s; every other ball is the random spawner's, in pairs.
  auto ahead = [&](const Launch& l) {
    return std::fabs(l.at.x - p.x) < 1e-3 && std::fabs(l.at.z - (p.z + 3)) < 1e-3;
  };
  auto around = [&](const Launch& l) {
    const float dx = l.at.x - p.x, dz = l.at.z - p.z;
    return dx >= -3 - 1e-3 && dx <= 3.3f + 1e-3 && dz >= -3 - 1e-3 && dz <= 3.3f + 1e-3;
  };
  std::vector<double> random;
  int aheadSeen = 0, aroundSeen = 0;
  for (const Launch& l : watch.launches) {
    // The height is read after a frame has been stepped, so the ball may already have dropped a
    // little from 23.
    EXPECT_NEAR(l.at.y, 23, 0.6);
    const double at = l.time - tap;
    const bool aheadTime = std::fabs(at - 0.5) < 0.05 || std::fabs(at - 4.5) < 0.05;
    const bool aroundTime = std::fabs(at - 1.0) < 0.05 || std::fabs(at - 5.0) < 0.05;
    // Time alone cannot tell the spawners apart, because a random ball also starts at 0.5 s and at
    // 5.0 s; the position settles it. The cap of two matters at 5.0 s, where a random ball may
    // happen to land inside the aimed box. The nine launches then split into two ahead, two around
    // and five random.
    if (aheadTime && ahead(l)) {
      ++aheadSeen;
    } else if (aroundTime && around(l) && aroundSeen < 2) {
      ++aroundSeen;
    } else {
      random.push_back(at);
    }
  }
  EXPECT_EQ(aheadSeen, 2);
  EXPECT_EQ(aroundSeen, 2);
  // At 5.0 s a random ball and an aimed one start together; one of them may have been counted
  // as the aimed one either way, and the other stays with the random ones.
  ASSERT_EQ(random.size(), 5u);
  const double expectRandom[] = {0, 0.5, 2.5, 3.0, 5.0};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(random[static_cast<std::size_t>(i)], expectRandom[i], 0.05) << i;
  for (const Launch& l : watch.launches) {
    // Random points span -7 to 7 in x, and the bounds widen that by the aimed ball's offsets of -3
    // and 3.3, giving -10 to 10.3.
    EXPECT_GE(l.at.x, -7 - 3.0f);
    EXPECT_LE(l.at.x, 7 + 3.3f);
  }
}

TEST(SnowDrop, ABallFallsOntoItsGrowingShadowAndBreaksTheTileItLandsOn) {
  Snow s;
  s.Shield();
  Press(s);
  // The first ball, at a random point; find it and its shadow.
  engine::GameObject* ball = nullptr;
  for (engine::GameObject* b : s.Pool("ObjectDestroy"))
    if (b->activeSelf()) ball = b;
  ASSERT_NE(ball, nullptr);
  engine::GameObject* shadow = nullptr;
  for (engine::GameObject* sh : s.Pool("Shad"))
    if (sh->activeSelf()) shadow = sh;
  ASSERT_NE(shadow, nullptr);
  const Vector3 start = ball->transform()->position();
  EXPECT_NEAR(shadow->transform()->position().y, 0.1f, 1e-4);
  EXPECT_NEAR(shadow->transform()->position().x, start.x, 1e-4);
  // Level 2 gives a fall of 2 s, so this is the halfway point. The shadow grows to 13.5, and about
  // half of that, 6.75, lies inside the bounds checked below.
  s.t.Seconds(1.0);
  const Vector3 half = shadow->transform()->localScale();
  EXPECT_GT(half.x, 5);
  EXPECT_LT(half.x, 8.5f);
  EXPECT_GT(ball->transform()->position().y, 5) << "in-back: slow first";
  // Brings the total to 2.05 s, just past the landing.
  s.t.Seconds(1.05);
  EXPECT_NEAR(ball->transform()->position().y, 0, 1e-4);
  EXPECT_NEAR(ball->transform()->position().x, start.x, 1e-4);
  EXPECT_FALSE(shadow->activeSelf());
  // The shadow is switched off at full size, so its scale can still be read after the landing.
  EXPECT_EQ(shadow->transform()->localScale(), Vector3(13.5f, 0, 13.5f));
  s.t.Frames(3);
  engine::GameObject* tile = s.Tile(Vector3(start.x, -0.28f, start.z));
  (void)tile;
  // Some tile near the landing point is broken: retagged, its model hidden, a trigger.
  bool broke = false;
  for (auto* b : engine::GameObject::FindGameObjectsWithTag("Fire")) {
    // Skips broken tiles too far from the landing point to have been broken by this ball.
    if (Vector3::Distance(b->transform()->position(), Vector3(start.x, -0.28f, start.z)) > 1.8f) continue;
    broke = true;
    EXPECT_FALSE(b->GetComponent<Sut_Dat_Brick>()->graphicBrick->activeSelf());
    EXPECT_TRUE(b->GetComponent<engine::Collider>()->isTrigger());
  }
  EXPECT_TRUE(broke);
  bool burst = false;
  for (engine::GameObject* fx : s.Pool("VFX")) burst = burst || fx->activeSelf();
  EXPECT_TRUE(burst);
  EXPECT_GE(engine::AudioRecord::Count("snowball_ground_crunch_noise"), 1);
}

TEST(SnowDrop, TheRampShortensTheFallFirstAndStopsAtItsBound) {
  Snow s;
  s.Shield();
  s.c->max_timeMove = 1.5f;  // a bound the play reaches
  Press(s);
  // Each step multiplies all three values by 0.9: 2, 1.8, 1.62, 1.458. The bound is compared
  // before a step and not after it, so 1.62 is still above 1.5 and steps to 1.458, below the
  // bound. From then on the two intervals stand still as well, although 1.458 and 2.916 are above
  // their own bounds of 1 and 2.
  const struct {
    float timeMove, interval, spawnPl;
  } steps[] = {{1.8f, 1.8f, 3.6f}, {1.62f, 1.62f, 3.24f}, {1.458f, 1.458f, 2.916f}, {1.458f, 1.458f, 2.916f},
               {1.458f, 1.458f, 2.916f}};
  for (const auto& step : steps) {
    // Five steps of 5 s make 25 s, which stays inside the 30 s play.
    s.t.Seconds(5.0);
    EXPECT_NEAR(s.c->timeMove, step.timeMove, 1e-4);
    EXPECT_NEAR(s.c->interval, step.interval, 1e-4);
    EXPECT_NEAR(s.c->interval_SpawnPl, step.spawnPl, 1e-4);
  }
  EXPECT_FLOAT_EQ(s.c->max_timeMove, 1.5f);
  EXPECT_FLOAT_EQ(s.c->max_interval, 1);
  EXPECT_FLOAT_EQ(s.c->maxInterval_SpawnPl, 2);
}

TEST(SnowDrop, AFullPlayCountsDownCuesTheLastTenAndEndsInADanceAndOneWonPopup) {
  Snow s;
  s.Shield();
  Press(s);
  EXPECT_TRUE(s.c->isPlay);
  EXPECT_TRUE(s.me()->isCanControl);
  EXPECT_EQ(s.clock(), "00:30");
  EXPECT_TRUE(Sut_Dat_Timer::instance->Time->gameObject()->activeSelf());
  EXPECT_FALSE(s.c->tut1->obj_All->activeSelf());
  EXPECT_EQ(engine::GameObject::Find("PopupTutorial"), nullptr) << "the start popup is gone";
  for (auto& b : Sut_Dat_BotManager::instance->bots) EXPECT_TRUE(b->isMove);
  // Until the ten-second mark the cue has not played.
  while (s.clock() != "00:10") s.t.Frames(1);
  EXPECT_EQ(engine::AudioRecord::Count("ten_second_countdown_music"), 1);
  while (s.clock() != "00:01") s.t.Frames(1);
  EXPECT_TRUE(s.me()->rigid->isKinematic());
  BallWatch watch;
  // Balls launched before the last second may still be high, and they must not count against the
  // check for no new drops.
  watch.Prime(s);
  // Kept under a second so that the watch ends before the clock reaches zero.
  watch.Run(s, 0.9);
  EXPECT_TRUE(watch.launches.empty()) << "the last second drops nothing";
  while (s.clock() != "00:00") s.t.Frames(1);
  s.t.Frames(2);
  EXPECT_TRUE(s.me()->isWin);
  EXPECT_FALSE(s.me()->isCanControl);
  EXPECT_TRUE(s.me()->animator->GetCurrentAnimatorStateInfo(0).IsName("Dance_Win"));
  for (auto& b : Sut_Dat_BotManager::instance->bots) {
    EXPECT_TRUE(b->isWin);
    // A bot that died during the play still gets the win flag but is not expected to dance.
    if (!b->isDead) EXPECT_TRUE(b->animator->GetCurrentAnimatorStateInfo(0).IsName("Dance_Win"));
  }
  auto* end = dynamic_cast<Popup_EndGame*>(s.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isWin);
  EXPECT_FALSE(end->isLoseItRevive);
  // A revive offer comes one second after a death, so three seconds would be enough for a stray
  // one to show.
  s.t.Seconds(3);
  EXPECT_EQ(s.Shown(&SceneManager::popup_Revive), nullptr);
}

TEST(SnowDrop, ABallHitKillsWithTheHitSoundAndVibratesOnlyWhenAllowed) {
  // The expected vibration is 100 off iOS and 25 on it, and none at all when the setting is off.
  const struct {
    bool vibrate, ios;
    std::vector<int> vibrations;
  } table[] = {{true, false, {100}}, {true, true, {25}}, {false, false, {}}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.vibrate << row.ios);
    Snow s;
    DataManager::ins->gameSave.isVibrate = row.vibrate;
    GameManager::ins->isIOS = row.ios;
    Press(s);
    // Cleared after the tap so that the list holds just what the hit causes. The sound counts
    // below are taken as baselines for the same reason and are compared as differences.
    engine::Device::record().vibrations.clear();
    const int hits = engine::AudioRecord::Count("snowball_body_hit");
    const int falls = engine::AudioRecord::Count("fall_scream_whoosh");
    // A ball dropped right onto the player.
    engine::GameObject* ball = s.Pool("ObjectDestroy").front();
    ball->SetActive(true);
    ball->transform()->SetPosition(s.me()->transform()->position() + Vector3(0, 1, 0));
    s.t.Frames(3);
    EXPECT_TRUE(s.me()->isDie);
    EXPECT_TRUE(s.pc()->isFall);
    // As a trigger the capsule no longer rests on the tiles, which is what lets the body sink
    // through the floor.
    EXPECT_TRUE(s.me()->myCollider->isTrigger());
    EXPECT_FALSE(s.pc()->SMF->enabled());
    EXPECT_EQ(engine::AudioRecord::Count("snowball_body_hit"), hits + 1);
    EXPECT_EQ(engine::Device::record().vibrations, row.vibrations);
    // It drops through the floor into the drop, silently.
    s.t.Seconds(1.2);
    EXPECT_LT(s.me()->transform()->position().y, -2.5f);
    // isFall is set by a ball hit and stays false for a drop through a hole, and the cry is heard
    // just in the second case.
    EXPECT_EQ(engine::AudioRecord::Count("fall_scream_whoosh"), falls);
    EXPECT_NE(s.Shown(&SceneManager::popup_Revive), nullptr);
  }
}

TEST(SnowDrop, AHoleIsAFallWithItsCryAndTheReviveIsOfferedASecondLater) {
  Snow s;
  Press(s);
  s.t.Frames(2);
  const int falls = engine::AudioRecord::Count("fall_scream_whoosh");
  // Breaks the tile under the player. Without the shield, gravity does the rest.
  s.Tile(s.me()->transform()->position())->GetComponent<Sut_Dat_Brick>()->Break();
  double died = -1;
  const double start = engine::Time::time();
  // The time limit makes a death that does not come fail at the assertion below instead of looping
  // forever.
  while (engine::Time::time() - start < 3 && died < 0) {
    s.t.Frames(1);
    // oneTime turns true when the controller has taken note of the death, so it marks the moment
    // from which the revive delay is measured.
    if (s.c->oneTime) died = engine::Time::time();
  }
  ASSERT_GT(died, 0);
  EXPECT_FALSE(s.pc()->isFall);
  EXPECT_EQ(engine::AudioRecord::Count("fall_scream_whoosh"), falls + 1);
  while (!s.Shown(&SceneManager::popup_Revive) && engine::Time::time() - died < 2) s.t.Frames(1);
  ASSERT_NE(s.Shown(&SceneManager::popup_Revive), nullptr);
  EXPECT_NEAR(engine::Time::time() - died, 1.0, 0.05);
  EXPECT_EQ(s.Shown(&SceneManager::popup_EndGame), nullptr);
}

TEST(SnowDrop, AReviveSlowsTheBallsBackToTheirStartAndTheClockGoesOnFromTheDeath) {
  Snow s(2);
  s.Shield();
  Press(s);
  // The steps fall at 5, 10 and 15 s, so 2 becomes 2 x 0.729 = 1.458 and 4 becomes 2.916.
  s.t.Seconds(15.1);  // three ramp steps
  EXPECT_NEAR(s.c->timeMove, 1.458f, 1e-4);
  EXPECT_NEAR(s.c->interval, 1.458f, 1e-4);
  EXPECT_NEAR(s.c->interval_SpawnPl, 2.916f, 1e-4);
  const std::string atDeath = s.clock();
  s.me()->myCollider->SetEnabled(true);
  // Sets the death directly, so the player does not have to be hit or fall. The wait that follows
  // is just longer than the one second before the offer.
  s.me()->isDie = true;
  s.t.Seconds(1.1);
  auto* revive = dynamic_cast<Popup_Revive*>(s.Shown(&SceneManager::popup_Revive));
  ASSERT_NE(revive, nullptr);
  EXPECT_EQ(s.clock(), atDeath) << "the clock stands while the offer is open";
  // The advert's outcome and availability must be set before the button is pressed, since the
  // revive goes through within that call: the checks below follow without a frame being stepped.
  s.ads.outcome = loadingtest::Advert::Completed;
  s.ads.available = true;
  BallWatch watch;
  watch.Prime(s);
  revive->Btn_ReviveByAds();
  // Halved speeds capped at the start values (2, 2, 4), then the ramp's step at once.
  EXPECT_NEAR(s.c->timeMove, 1.8f, 1e-4);
  EXPECT_NEAR(s.c->interval, 1.8f, 1e-4);
  EXPECT_NEAR(s.c->interval_SpawnPl, 3.6f, 1e-4);
  EXPECT_EQ(s.clock(), atDeath);
  EXPECT_FALSE(s.me()->isDie);
  EXPECT_TRUE(s.me()->isCanControl);
  EXPECT_FALSE(s.me()->myCollider->isTrigger());
  EXPECT_TRUE(s.pc()->SMF->enabled());
  EXPECT_FALSE(s.c->oneTime);
  // The first resumed ball was launched before the ramp's step: it falls in 2 s.
  watch.Look(s);
  ASSERT_FALSE(watch.launches.empty());
  engine::GameObject* first = nullptr;
  // A ball within a thousandth of 23 has not begun to fall, which singles out the one launched by
  // the revive from those already in the air.
  for (engine::GameObject* b : s.Pool("ObjectDestroy"))
    if (b->activeSelf() && std::fabs(b->transform()->position().y - 23) < 1e-3) first = b;
  ASSERT_NE(first, nullptr);
  s.t.Seconds(1.9);
  // With a fall time of 1.8 s the ball would be on the floor by now, so being above 0.5 shows that
  // it kept the 2 s.
  EXPECT_GT(first->transform()->position().y, 0.5f);
  s.t.Seconds(0.15);
  EXPECT_NEAR(first->transform()->position().y, 0, 1e-4);
}

TEST(SnowDrop, AReviveStandsThePlayerOnTheLargestAreaAndResumesTheLastTenSecondCue) {
  Snow s(2);
  s.Shield();
  Press(s);
  while (s.clock() != "00:07") s.t.Frames(1);
  s.me()->myCollider->SetEnabled(true);
  s.me()->isDie = true;
  s.t.Seconds(1.1);
  s.ads.outcome = loadingtest::Advert::Completed;
  s.ads.available = true;
  auto* revive = dynamic_cast<Popup_Revive*>(s.Shown(&SceneManager::popup_Revive));
  ASSERT_NE(revive, nullptr);
  const int cues = engine::AudioRecord::Count("ten_second_countdown_music");
  revive->Btn_ReviveByAds();
  EXPECT_EQ(engine::AudioRecord::Count("ten_second_countdown_music"), cues + 1);
  auto* source = s.c->Audio_TenSecCountDown->GetComponent<engine::AudioSource>();
  EXPECT_NEAR(source->time(), 3, 0.05) << "the cue goes on where seven seconds left put it";
  // Placed on an intact tile, on its top, at rest.
  const Vector3 p = s.me()->transform()->position();
  engine::GameObject* tile = s.Tile(p);
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->CompareTag("Wall"));
  // Matching x and z show that the player stands on the centre of the nearest intact tile and not
  // merely somewhere over it.
  EXPECT_NEAR(p.x, tile->transform()->position().x, 1e-3);
  EXPECT_NEAR(p.z, tile->transform()->position().z, 1e-3);
  EXPECT_NEAR(p.y, tile->GetComponent<Sut_Dat_Brick>()->topY(), 1e-3);
  EXPECT_EQ(s.me()->rigid->velocity(), Vector3::zero);
  EXPECT_EQ(s.clock(), "00:07");
}

TEST(SnowDrop, ADeathInTheLastSecondLetsEachSpawnerDropAtMostOneBallAfterTheRevive) {
  Snow s(2);
  s.Shield();
  Press(s);
  while (s.clock() != "00:01") s.t.Frames(1);
  s.me()->myCollider->SetEnabled(true);
  s.me()->isDie = true;
  s.t.Seconds(1.1);
  s.ads.outcome = loadingtest::Advert::Completed;
  s.ads.available = true;
  auto* revive = dynamic_cast<Popup_Revive*>(s.Shown(&SceneManager::popup_Revive));
  ASSERT_NE(revive, nullptr);
  BallWatch watch;
  watch.Prime(s);
  revive->Btn_ReviveByAds();
  EXPECT_EQ(s.clock(), "00:01");
  // Catches a ball dropped inside the revive call itself, before Run steps its first frame.
  watch.Look(s);
  watch.Run(s, 1.5);
  EXPECT_LE(watch.launches.size(), 2u);
  auto* end = dynamic_cast<Popup_EndGame*>(s.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isWin);
}

TEST(SnowDrop, OnceWonNothingKillsThePlayerOrOffersARevive) {
  Snow s;
  s.Shield();
  Press(s);
  while (s.clock() != "00:00") s.t.Frames(1);
  s.t.Frames(2);
  ASSERT_TRUE(s.me()->isWin);
  // The capsule has to be on again, otherwise the ball below could not touch the player and the
  // check would prove nothing.
  s.me()->myCollider->SetEnabled(true);
  // A ball still falling reaches the dancing player.
  engine::GameObject* ball = s.Pool("ObjectDestroy").front();
  ball->SetActive(true);
  ball->transform()->SetPosition(s.me()->transform()->position() + Vector3(0, 1, 0));
  s.t.Frames(3);
  EXPECT_FALSE(s.me()->isDie);
  // And a death flag set any other way is not watched either.
  s.me()->isDie = true;
  s.t.Seconds(2);
  EXPECT_EQ(s.Shown(&SceneManager::popup_Revive), nullptr);
  EXPECT_NE(s.Shown(&SceneManager::popup_EndGame), nullptr);
}

TEST(SnowDrop, AReviveWithNoIntactTileEndsThePlayLost) {
  Snow s;
  s.Shield();
  Press(s);
  s.t.Seconds(1);
  // The shielded body does not fall when the floor goes, so the death still comes from the flag
  // below and the revive is offered in the usual way.
  for (engine::GameObject* tile : engine::GameObject::FindGameObjectsWithTag("Wall"))
    tile->GetComponent<Sut_Dat_Brick>()->Break();
  s.me()->myCollider->SetEnabled(true);
  s.me()->isDie = true;
  s.t.Seconds(1.1);
  auto* revive = dynamic_cast<Popup_Revive*>(s.Shown(&SceneManager::popup_Revive));
  ASSERT_NE(revive, nullptr);
  s.ads.outcome = loadingtest::Advert::Completed;
  s.ads.available = true;
  revive->Btn_ReviveByAds();
  s.t.Frames(2);
  auto* end = dynamic_cast<Popup_EndGame*>(s.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->isWin);
  // Tells this ending, where the revive was accepted but found no place to stand, apart from a won
  // play, in which the flag stays false. The player also remains dead and without control.
  EXPECT_TRUE(end->isLoseItRevive);
  EXPECT_TRUE(s.me()->isDie);
  EXPECT_FALSE(s.me()->isCanControl);
}

TEST(SnowDrop, GivingUpTheReviveOpensTheLostPopup) {
  Snow s;
  s.Shield();
  Press(s);
  s.me()->myCollider->SetEnabled(true);
  s.me()->isDie = true;
  s.t.Seconds(1.1);
  auto* revive = dynamic_cast<Popup_Revive*>(s.Shown(&SceneManager::popup_Revive));
  ASSERT_NE(revive, nullptr);
  // Declining needs no advert, so none is set up here.
  revive->Btn_LoseIt();
  s.t.Frames(2);
  auto* end = dynamic_cast<Popup_EndGame*>(s.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->isWin);
}

TEST(SnowDrop, HoldingRunsAlongTheDragAndReleasingStopsAtOnce) {
  Snow s;
  Press(s);
  // Lets the release left over from the tap be handled before a new press begins.
  s.t.Frames(3);
  const Vector3 p0 = s.me()->transform()->position();
  engine::Input::PushPointerDown(engine::Vector2(540, 900));
  s.t.Frames(2);
  engine::Input::PushPointerMove(engine::Vector2(740, 900));  // a drag to the right
  s.t.Seconds(0.5);
  // This timeMove belongs to the player and grows while running, unlike the controller's fall time
  // of the same name. It goes back to exactly zero on release.
  EXPECT_GT(s.me()->timeMove, 0.3f);
  EXPECT_EQ(s.me()->ani, Ani_State::Run);
  const Vector3 p1 = s.me()->transform()->position();
  EXPECT_GT(p1.x - p0.x, 1.5f);
  EXPECT_NEAR(s.me()->transform()->forward().x, 1, 1e-3);
  engine::Input::PushPointerUp(engine::Vector2(740, 900));
  s.t.Frames(3);
  EXPECT_EQ(s.me()->timeMove, 0);
  EXPECT_EQ(s.me()->ani, Ani_State::Idle_InGame);
  const Vector3 p2 = s.me()->transform()->position();
  // The position is compared across a further 0.3 s to show that the body does not slide on.
  s.t.Seconds(0.3);
  EXPECT_NEAR(s.me()->transform()->position().x, p2.x, 1e-3);
}

TEST(SnowDrop, ThePlayerIsHeldInsideTheFloorsRectangle) {
  Snow s;
  s.Shield();
  // The floor holds x between -7 and 8 and z between -6.5 and 8.5. The last row lies inside both
  // ranges with a height of -5, showing that height is left alone, so a falling player can go on
  // down. No tap is needed: the limit works before the play starts too.
  const struct {
    Vector3 put, held;
  } table[] = {{{-20, 0.1f, 0}, {-7, 0.1f, 0}},   {{20, 0.1f, 0}, {8, 0.1f, 0}},
               {{0, 0.1f, -20}, {0, 0.1f, -6.5f}}, {{0, 0.1f, 20}, {0, 0.1f, 8.5f}},
               {{3, -5, 4}, {3, -5, 4}}};
  for (const auto& row : table) {
    s.me()->transform()->SetPosition(row.put);
    s.t.Frames(1);
    EXPECT_EQ(s.me()->transform()->position(), row.held);
  }
}

TEST(SnowDrop, DollHeadsRiseWatchAndSinkAndNoneShowsWhileAllAreBusy) {
  Snow s;
  s.Shield();
  Press(s);
  auto heads = s.Pool("Tamsa");
  ASSERT_EQ(heads.size(), 6u);
  Sut_Dat_ObjectPooler* pool = Sut_Dat_ObjectPooler::instance.get();
  std::vector<sut_dat_tamsa*> started;
  // Six requests for six heads. If balls have already taken some, the later requests return null,
  // and either way all six are busy when the loop ends.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* go = pool->SpawnFromPool("Tamsa", Vector3(static_cast<float>(i), 0.1f, 2), engine::Quaternion::identity);
    if (!go) continue;  // a ball's head may hold one already
    auto* h = go->GetComponent<sut_dat_tamsa>();
    h->OnActive();
    started.push_back(h);
    // The head was requested at height 0.1, so this shows that OnActive puts it at its lowered
    // height before it rises.
    EXPECT_NEAR(go->transform()->position().y, sut_dat_tamsa::kDownY, 1e-4);
  }
  bool allBusy = std::ranges::all_of(heads, [](engine::GameObject* g) { return g->GetComponent<sut_dat_tamsa>()->isOnProcess; });
  ASSERT_TRUE(allBusy);
  EXPECT_EQ(pool->SpawnFromPool("Tamsa", Vector3::zero, engine::Quaternion::identity), nullptr);
  sut_dat_tamsa* h = started.back();
  s.t.Seconds(h->timeMove + 0.05);
  EXPECT_NEAR(h->transform()->position().y, sut_dat_tamsa::kUpY, 1e-3);
  EXPECT_TRUE(h->isLookAt);
  // The watching time plus the way down, with a small margin. After that the head is free and the
  // pool can hand it out again.
  s.t.Seconds(h->timeLookAt + h->timeMove + 0.1);
  EXPECT_FALSE(h->gameObject()->activeSelf());
  EXPECT_FALSE(h->isOnProcess);
  EXPECT_NE(pool->SpawnFromPool("Tamsa", Vector3::zero, engine::Quaternion::identity), nullptr);
}

TEST(SnowDrop, TheFirstPlayShowsTheInfoAndStoresOneLaterPlaysDoNot) {
  Snow s;
  // The flag is already stored by the time the info is on screen, so it is the popup's text and
  // not the flag that shows this was the first play.
  EXPECT_EQ(engine::PlayerPrefs::GetString("SutDatFirstTime"), "1");
  auto* popup = engine::GameObject::Find("PopupTutorial")->GetComponent<Sut_Dat_PopupTutorial>();
  EXPECT_TRUE(popup->txtInfo->enabled());
  ASSERT_TRUE(s.t.world.LoadSceneNow("SutDat_Reskin"));
  s.t.Frames(2);
  // Looked up again because the second load replaced the scene and the popup in it.
  popup = engine::GameObject::Find("PopupTutorial")->GetComponent<Sut_Dat_PopupTutorial>();
  EXPECT_FALSE(popup->txtInfo->enabled());
  EXPECT_EQ(engine::PlayerPrefs::GetString("SutDatFirstTime"), "1");
  // The start button starts the play as a tap does.
  popup->Click_On_BtnStart();
  s.t.Frames(1);
  EXPECT_TRUE(Sut_Dat_GameController::instance->isPlay);
}

TEST(SnowDrop, ADebugButtonReplaysTheSceneAtIndexFourOneLevelBelowItsNumber) {
  // Starts at level 0, whose fall time is 2.5, so the 2 read at the end can come just from a
  // reload that picked up the new level.
  Snow s(0);
  engine::GameObject* form = engine::GameObject::Find("Canvas/SutDat_Reskin");
  ASSERT_NE(form, nullptr);
  engine::Transform* row = form->transform()->Find("PopUpTest");
  ASSERT_NE(row, nullptr);
  auto* test = row->gameObject()->GetComponent<Sut_Dat_PopUpTest>();
  ASSERT_NE(test, nullptr);
  EXPECT_FALSE(test->gameObject()->activeSelf()) << "a release build hides the developer's buttons";
  test->Click_On_Btn_SS(3);
  EXPECT_EQ(GameManager::ins->levelMinigame, 2);
  // The replay is not checked until two frames have passed, which gives the scene change time to
  // take effect.
  s.t.Frames(2);
  EXPECT_EQ(s.t.world.activeSceneName(), "SutDat_Reskin");
  EXPECT_EQ(s.t.world.activeSceneBuildIndex(), 4);
  EXPECT_NEAR(Sut_Dat_GameController::instance->timeMove, 2, 1e-5) << "played again at level 2";
}
