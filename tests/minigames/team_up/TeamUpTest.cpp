// The team-up circles played headless through the real scene on a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/LoadingShell.h"
#include "core/hub/SceneManager.h"
#include "core/save/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/team_up/TeamUp_Bot.h"
#include "minigames/team_up/TeamUp_CameraFollow.h"
#include "minigames/team_up/TeamUp_Circle.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_JoyStick.h"
#include "minigames/team_up/TeamUp_Player.h"
#include "minigames/team_up/TeamUp_PlayerControl.h"
#include "minigames/team_up/TeamUp_SpawnPlayer.h"
#include "minigames/team_up/TeamUp_UIManager.h"

using namespace team_up;
using engine::Vector3;

namespace {

struct Circles {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TempDir dir;
  test::TestWorld t;
  TeamUp_GameManager* gm = nullptr;
  TeamUp_UIManager* ui = nullptr;

  explicit Circles(unsigned seed = 7) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    DataManager::ins->gameSave.starRate = 0;
    engine::Random::Seed(seed);
    EXPECT_TRUE(t.world.LoadSceneNow("Scene_TeamUp1"));
    t.Frames(3);
    gm = TeamUp_GameManager::instance.get();
    ui = TeamUp_UIManager::instance.get();
  }
  TeamUp_Player* player() const { return TeamUp_Player::instance.get(); }
  engine::Transform* mover() const { return TeamUp_PlayerControl::instance->transform(); }
  void Seconds(double s) { t.Seconds(s); }
  void Tap() { gm->Onclick_TapToReady(); }
  // The player held on the first circle's centre, in it, for `s` seconds.
  void StayInCircle(double s) {
    const double end = engine::Time::time() + s;
    while (engine::Time::time() < end) {
      if (!gm->circles.empty() && gm->circles[0]) {
        const Vector3 c = gm->circles[0]->transform()->position();
        if (!gm->isWaitToChangeWave) mover()->SetPosition(Vector3(c.x, 0, c.z));
      }
      t.Frames(1);
    }
  }
  // The player kept far from every circle.
  void StayOut(double s) {
    const double end = engine::Time::time() + s;
    while (engine::Time::time() < end) {
      mover()->SetPosition(Vector3(-2.1f, 0, -0.4f));
      t.Frames(1);
    }
  }
  std::string Clock() const { return ui->clockText->text; }
};

TEST(TeamUpWaves, CircleSizesFollowTheBodiesLeft) {
  struct Case {
    int wave, alive, circles, places;
    float factor;
  };
  const Case cases[] = {{4, 25, 3, 7, 0.9f}, {4, 25, 4, 5, 0.729f}, {4, 25, 5, 4, 0.6561f},
                        {1, 19, 2, 8, 1.0f}, {1, 3, 2, 0, 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wave << "/" << c.alive << "/" << c.circles);
    test::TestWorld t;
    auto* gm = engine::GameObject::Create("GM")->AddComponent<TeamUp_GameManager>();
    gm->wave = c.wave;
    gm->aliveCount = c.alive;
    bool seen = false;
    for (unsigned seed = 1; seed < 200 && !seen; ++seed) {
      engine::Random::Seed(seed);
      gm->SetUpGame();
      if (gm->numOfCircle != c.circles) continue;
      seen = true;
      EXPECT_EQ(gm->numPerCircle, c.places);
      EXPECT_NEAR(gm->scaleStat, c.factor, 1e-4f);
      EXPECT_EQ(gm->circles.size(), static_cast<size_t>(c.circles));
    }
    EXPECT_TRUE(seen);
  }
}

TEST(TeamUpWaves, FinalCentresStayApartInsideTheRectangle) {
  test::TestWorld t;
  auto* gm = engine::GameObject::Create("GM")->AddComponent<TeamUp_GameManager>();
  for (unsigned seed = 1; seed <= 300; ++seed) {
    engine::Random::Seed(seed);
    gm->numOfCircle = 5;
    const auto ends = gm->EndPosCircle();
    ASSERT_EQ(ends.size(), 5u);
    for (size_t i = 0; i < ends.size(); ++i) {
      EXPECT_GE(ends[i].x, -1.7f);
      EXPECT_LE(ends[i].x, 1.7f);
      EXPECT_GE(ends[i].z, 3.18f);
      EXPECT_LE(ends[i].z, 8.35f);
      for (size_t j = 0; j < i; ++j) EXPECT_GE(Vector3::Distance(ends[i], ends[j]), 1.63f);
    }
  }
}

TEST(TeamUpScene, BotsSpawnOnDistinctLocationsNeverThePlayers) {
  for (unsigned seed : {1u, 7u, 42u}) {
    Circles c(seed);
    auto* spawner = TeamUp_SpawnPlayer::instance.get();
    std::set<int> used;
    for (int i = 1; i < 25; ++i) {
      EXPECT_NE(spawner->spawned[static_cast<size_t>(i)], TeamUp_SpawnPlayer::kPlayerLocation);
      used.insert(spawner->spawned[static_cast<size_t>(i)]);
      ASSERT_TRUE(spawner->alivePlayer[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(used.size(), 24u);
    EXPECT_EQ(spawner->alivePlayer[0].get(), c.player()->gameObject());
  }
}

TEST(TeamUpCircles, PlacesLabelsAndSpots) {
  Circles c;
  c.Tap();
  c.Seconds(4.5);
  TeamUp_Circle* circle = c.gm->circles[0].get();
  ASSERT_NE(circle, nullptr);
  const int places = c.gm->numPerCircle;
  // Never above capacity, never below zero, over a whole wave.
  for (int k = 0; k < 200; ++k) {
    c.t.Frames(1);
    for (auto& ci : c.gm->circles) {
      ASSERT_LE(ci->currentTeamCount, places);
      ASSERT_GE(ci->currentTeamCount, 0);
      const int free = places - ci->currentTeamCount;
      EXPECT_EQ(ci->textCircle->text, free > 0 ? std::to_string(free) : "");
    }
  }
  // A bot that leaves frees its spot; the next to join takes the lowest.
  TeamUp_Bot* member = nullptr;
  for (auto& slot : TeamUp_SpawnPlayer::instance->alivePlayer)
    if (slot)
      if (auto* b = slot->GetComponent<TeamUp_Bot>(); b && b->hasTeam && b->teamCircle.get() == circle) member = b;
  if (member) {
    const int spot = member->soThuTuTrongVong;
    circle->BotOutTeam(member);
    EXPECT_EQ(circle->daCoNguoiDung[static_cast<size_t>(spot)], 0);
    EXPECT_FALSE(member->hasTeam);
    int lowest = 0;
    while (circle->daCoNguoiDung[static_cast<size_t>(lowest)] != 0) ++lowest;
    circle->SetPosInCircle(member);
    EXPECT_EQ(member->soThuTuTrongVong, lowest);
  }
}

TEST(TeamUpTimeline, FourWavesInACircleEndInTheWonPopup) {
  Circles c;
  c.Tap();
  c.Seconds(0.5);
  EXPECT_EQ(c.ui->demNguoc->text, "3");
  c.StayInCircle(3.6);
  EXPECT_TRUE(c.gm->isStartGame);
  c.StayInCircle(13.5);
  EXPECT_FALSE(c.gm->changeWave) << c.Clock();
  c.StayInCircle(0.6);
  EXPECT_EQ(c.Clock(), "00");
  EXPECT_TRUE(c.gm->playerAlive);
  EXPECT_LT(c.gm->aliveCount, 25) << "the teamless bots died";
  EXPECT_EQ(c.ui->waveText->text, "Wave 1 - Passed");
  // Three more waves of 20 s each.
  c.StayInCircle(61);
  EXPECT_EQ(c.gm->wave, 1);
  c.StayInCircle(1.5);
  EXPECT_EQ(c.ui->textResult->text, "ALIVE");
  EXPECT_TRUE(c.ui->end);
}

TEST(TeamUpTimeline, OutOfACircleDiesAndIsOfferedARevive) {
  Circles c;
  c.Tap();
  c.StayOut(18.2);
  EXPECT_FALSE(c.gm->playerAlive);
  EXPECT_TRUE(c.player()->transform()->GetChild(2)->gameObject()->activeSelf()) << "the death mark";
  c.StayOut(1.3);
  EXPECT_EQ(c.ui->textResult->text, "DIE");
  c.gm->RevivePlayer();
  EXPECT_TRUE(c.gm->playerAlive);
  EXPECT_FALSE(c.ui->end);
  c.Seconds(0.1);
  EXPECT_EQ(c.ui->waveText->text, "Wave 1 - Passed");
  c.StayInCircle(6.5);
  EXPECT_TRUE(c.gm->isStartGame);
  EXPECT_EQ(c.gm->wave, 3);
}

TEST(TeamUpPunches, OnTheFloorTheButtonPunchesTheAir) {
  Circles c;
  c.Tap();
  c.Seconds(4.2);
  // On the floor, touching nothing: a punch into the air.
  c.player()->otherObject = nullptr;
  c.gm->AttackBtn->onClick.Invoke();
  EXPECT_TRUE(c.player()->isPushing);
  c.Seconds(0.5);
  EXPECT_FALSE(c.player()->isPushing);
  EXPECT_FALSE(c.player()->biNga);
}

TEST(TeamUpDragMover, IgnoresSmallDragsAndKeepsInsideTheArena) {
  Circles c;
  c.Tap();
  c.Seconds(4.2);
  auto* drag = engine::GameObject::Create("Drag")->AddComponent<TeamUp_JoyStick>();
  c.t.Frames(1);
  const Vector3 at = c.mover()->position();
  drag->touchStart = true;
  drag->pointA = engine::Vector2(100, 100);
  drag->pointB = engine::Vector2(110, 100);
  drag->FixedUpdate();
  EXPECT_EQ(c.mover()->position(), at) << "10 px does nothing";
  drag->pointB = engine::Vector2(111, 100);
  drag->FixedUpdate();
  EXPECT_GT(c.mover()->position().x, at.x) << "11 px moves";
  c.mover()->SetPosition(Vector3(2.17f, 0, 9.5f));
  drag->MovePlayer(engine::Vector2(1, 1));
  EXPECT_LE(c.mover()->position().x, 2.18f);
  EXPECT_LE(c.mover()->position().z, 9.53f);
}

TEST(TeamUpCamera, FollowsThePlayerAndShowsTheArenaBetweenWaves) {
  Circles c;
  c.Tap();
  c.StayInCircle(6);
  auto* cam = engine::GameObject::Find("Main Camera")->transform();
  EXPECT_LT(Vector3::Distance(cam->position(), c.mover()->position() + Vector3(0, 2, -2.358f)), 0.3f);
  c.StayInCircle(12.5);
  ASSERT_TRUE(c.gm->isWaitToChangeWave);
  c.Seconds(1.5);
  EXPECT_LT(Vector3::Distance(cam->position(), TeamUp_CameraFollow::kOverview), 0.3f);
}

}  // namespace

namespace {

// Every bot taken off the arena, out of the way.
void ClearBots() {
  for (auto& slot : TeamUp_SpawnPlayer::instance->alivePlayer)
    if (slot && slot->GetComponent<TeamUp_Bot>()) {
      if (auto* agent = slot->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
      slot->transform()->SetPosition(Vector3(40, 0, 40));
    }
}

std::string State(engine::Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name(); }

TEST(TeamUpCircles, ThePlayerLeavesTheCircleItJoinedNotOnePassingBy) {
  Circles c;
  c.Tap();
  c.Seconds(4.5);
  ClearBots();
  ASSERT_GE(c.gm->circles.size(), 2u);
  TeamUp_Circle* low = c.gm->circles[0].get();
  TeamUp_Circle* joined = c.gm->circles[1].get();
  for (auto& ci : c.gm->circles) ci->posToMove = ci->transform()->position() + Vector3(0, 0, 30);
  joined->posToMove = Vector3(0, 0, 5);
  joined->transform()->SetPosition(Vector3(0, 0, 5));
  low->posToMove = Vector3(1.5f, 0, 8.3f);
  low->transform()->SetPosition(Vector3(1.5f, 0, 8.3f));
  c.mover()->SetPosition(Vector3(0, 0, 5));
  c.t.Frames(2);
  ASSERT_TRUE(c.player()->hasTeam);
  ASSERT_EQ(c.player()->teamCircle.get(), joined);
  // The lower circle passes over the player: it becomes the closest, the team stays.
  low->posToMove = Vector3(0, 0, 5);
  low->transform()->SetPosition(Vector3(0, 0, 5));
  c.t.Frames(2);
  EXPECT_EQ(c.player()->closestCircle.get(), low);
  const int lowCount = low->currentTeamCount, joinedCount = joined->currentTeamCount;
  // Both circles go on; the player walks out of the one it joined.
  low->posToMove = Vector3(1.5f, 0, 8.3f);
  low->transform()->SetPosition(Vector3(1.5f, 0, 8.3f));
  joined->posToMove = Vector3(-1.5f, 0, 8.3f);
  joined->transform()->SetPosition(Vector3(-1.5f, 0, 8.3f));
  c.t.Frames(2);
  EXPECT_FALSE(c.player()->hasTeam);
  EXPECT_EQ(joined->currentTeamCount, joinedCount - 1);
  EXPECT_EQ(low->currentTeamCount, lowCount) << "a circle never joined keeps its members";
}

TEST(TeamUpPunches, TheFloorIsNotABodyToPunch) {
  Circles c;
  c.Tap();
  c.Seconds(4.5);
  ClearBots();
  c.mover()->SetPosition(Vector3(-2, 0, 0));
  c.Seconds(1);
  EXPECT_EQ(c.player()->otherObject.get(), nullptr) << "standing on the floor touches no body";
}

TEST(TeamUpPunches, ABotInATeamPunchedByThePlayerHitsBackAndFalls) {
  Circles c;
  c.Tap();
  c.Seconds(4.5);
  ClearBots();
  TeamUp_Bot* bot = TeamUp_SpawnPlayer::instance->alivePlayer[1]->GetComponent<TeamUp_Bot>();
  bot->hasTeam = true;
  bot->transform()->SetPosition(c.player()->transform()->position() + Vector3(0.3f, 0, 0));
  c.player()->otherObject = bot->gameObject();
  c.gm->AttackBtn->onClick.Invoke();
  EXPECT_TRUE(c.player()->isPushing);
  EXPECT_TRUE(bot->isPushing) << "the counter-punch";
  EXPECT_TRUE(bot->biNga) << "a bot in a team is knocked";
  c.Seconds(0.46);
  EXPECT_EQ(State(bot->animator.get()), "Die") << "it falls 0.44 s later";
  c.Seconds(0.5);
  EXPECT_EQ(State(bot->animator.get()), "StandUp");
}

}  // namespace
