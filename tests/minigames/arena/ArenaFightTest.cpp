// The arena's controller on a fixed seed: set-up of each arena, the tap to start, the grace,
// the countdown, the hunters, the win and its faults.
#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "minigames/arena/Move_MapConfig.h"
#include "minigames/arena/Move_SoundController.h"
#include "tests/minigames/arena/ArenaTestKit.h"

using namespace arenatest;

namespace {

// Returns the running total for a clip, which may include plays from before the moment of
// interest. The tests therefore read it first and compare with that value plus one.
int Plays(const std::string& clip) { return engine::AudioRecord::Count(clip); }

}  // namespace

TEST(ArenaFight, EachArenaIsSetUpWithWhatTheControllerNeeds) {
  // The fighter count includes the player at index 0, so 16 means 15 enemies and the final arena's
  // 20 means 19.
  const struct {
    const char* scene;
    int mode;
    bool final;
    std::size_t fighters;
  } table[] = {{"Skorvane_ios", 0, false, 16}, {"Skorvane_dark_ios", 1, false, 16}, {"Skorvane_End_ios", 0, true, 20}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.scene);
    Arena a(row.scene);
    Move_GameManager* gm = a.gm;
    EXPECT_EQ(gm->modeId, row.mode);
    EXPECT_EQ(gm->isFinalGame, row.final);
    ASSERT_EQ(gm->listEnemy.size(), row.fighters);
    EXPECT_EQ(gm->listEnemy[0].get(), a.player->gameObject());
    // The scene's minimums: enough spawn nodes, a start and a wander node, profiles, 13 weapons.
    EXPECT_GE(gm->List_Start.size(), row.fighters - 1);
    EXPECT_GE(gm->List_PlayerStart.size(), 1u);
    EXPECT_GE(gm->List_AI.size(), 1u);
    EXPECT_GE(gm->AILevel.size(), 1u);
    EXPECT_EQ(gm->Weapon.size(), 13u);
    EXPECT_EQ(gm->WeaponThrow.size(), 13u);
    EXPECT_EQ(gm->weaponIcon.size(), 13u);
    // This list holds enemies alone and is shifted by one: entry i - 1 belongs to fighter i and to
    // spawn node i - 1.
    ASSERT_EQ(gm->listPosUsed.size(), row.fighters - 1);
    for (std::size_t i = 1; i < row.fighters; ++i) {
      const PosRegister& reg = gm->listPosUsed[i - 1];
      EXPECT_EQ(reg.pos.get(), gm->List_Start[i - 1].get()) << i;
      EXPECT_EQ(reg.target.get(), gm->listEnemy[i].get()) << i;
      Vector3 d = gm->listEnemy[i]->transform()->position() - gm->List_Start[i - 1]->position();
      // Height is left out, so an offset between the node and the ground the enemy stands on does
      // not count.
      d.y = 0;
      EXPECT_LT(d.magnitude(), 0.05f) << "enemy " << i << " stands on its spawn node";
      EXPECT_TRUE(gm->listEnemy[i]->activeSelf()) << i;
      EXPECT_NE(a.enemy(i)->AILevel, nullptr);
    }
    // The camera is in state 2 while a weapon is picked, 0 once it is taken, 1 during the fight
    // and 0 again after a win.
    EXPECT_EQ(a.cameraState(), 2);
    EXPECT_FALSE(gm->canReady);
    EXPECT_FALSE(gm->isStartGame);
    EXPECT_FALSE(gm->isGamePlaying);
    EXPECT_TRUE(gm->Canvas->activeSelf());
    EXPECT_EQ(gm->TutObj->alpha, 0);
    if (!row.final) EXPECT_EQ(gm->maxTime, 60);
    const std::vector<int>& ids = gm->selectWeaponObj2->lstId;
    ASSERT_EQ(ids.size(), 3u);
    // The bands 0 to 3, 4 to 7 and 8 to 12 together cover the 13 weapons, one offer from each.
    EXPECT_TRUE(ids[0] >= 0 && ids[0] <= 3) << ids[0];
    EXPECT_TRUE(ids[1] >= 4 && ids[1] <= 7) << ids[1];
    EXPECT_TRUE(ids[2] >= 8 && ids[2] <= 12) << ids[2];
    // The player stands on the weapon-pick spot.
    EXPECT_LT((a.playerAt() - gm->posStart->position()).magnitude(), 0.05f);
  }
}

TEST(ArenaFight, TheThreeOffersComeFromTheirBandsAndAnEnemyWeaponFromAll) {
  std::set<int> offered[3];
  std::set<int> enemyWeapons;
  // One arena shows a single offer per band, so 14 seeds are pooled to reach both ends of each
  // band. The 15 enemies of each arena give 210 weapons in all, enough to meet the 13 kinds.
  for (unsigned seed = 1; seed <= 14; ++seed) {
    Arena a("Skorvane_ios", false, seed);
    for (int k = 0; k < 3; ++k) offered[k].insert(a.gm->selectWeaponObj2->lstId[static_cast<std::size_t>(k)]);
    for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i) {
      engine::Transform* mount = a.enemy(i)->transWeapon->transform();
      ASSERT_EQ(mount->childCount(), 2) << "the placeholder and the weapon copy";
      const std::string& name = mount->GetChild(1)->gameObject()->name;
      // The weapon's number follows the first underscore of the copy's name; stoi stops at the
      // first character that is not a digit, so a suffix does not matter.
      enemyWeapons.insert(std::stoi(name.substr(name.find('_') + 1)));
    }
  }
  // A set is sorted, so its first and last elements are the lowest and highest offers. Checking
  // both shows that the band is reached at its ends and not exceeded.
  EXPECT_EQ(*offered[0].begin(), 0);
  EXPECT_EQ(*offered[0].rbegin(), 3);
  EXPECT_EQ(*offered[1].begin(), 4);
  EXPECT_EQ(*offered[1].rbegin(), 7);
  EXPECT_EQ(*offered[2].begin(), 8);
  EXPECT_EQ(*offered[2].rbegin(), 12) << "every weapon can be offered";
  EXPECT_EQ(enemyWeapons.size(), 13u);
}

TEST(ArenaFight, TheTapStartsTheFightOnlyOnceAWeaponIsTaken) {
  Arena a;
  Move_GameManager* gm = a.gm;
  gm->StartGame();
  EXPECT_FALSE(gm->isStartGame) << "no weapon yet";
  a.Take(0);
  EXPECT_TRUE(gm->canReady);
  EXPECT_EQ(a.cameraState(), 0);
  EXPECT_EQ(gm->TutObj->alpha, 1);
  EXPECT_FALSE(gm->selectWeaponObj2->gameObject()->activeSelf());
  // The start node may be any in the list, so the test accepts whichever one the player stands on.
  const bool onStart = std::ranges::any_of(gm->List_PlayerStart, [&](const auto& n) {
    return (n->position() - a.playerAt()).magnitude() < 0.01f;
  });
  EXPECT_TRUE(onStart);
  gm->StartGame();
  EXPECT_TRUE(gm->isStartGame);
  EXPECT_TRUE(gm->isGamePlaying);
  EXPECT_TRUE(gm->isSlient);
  EXPECT_EQ(a.cameraState(), 1);
  EXPECT_EQ(a.player->ani, Move_Ani_State::Idle);
  // The overlay fades by 2 a second, stepped with the physics.
  a.t.Seconds(0.25);
  // After 0.25 s at 2 a second the alpha is near 1 - 0.5 = 0.5; after 0.55 s it has run out.
  EXPECT_GT(gm->TutObj->alpha, 0.4f);
  EXPECT_LT(gm->TutObj->alpha, 0.6f);
  a.t.Seconds(0.3);
  EXPECT_LE(gm->TutObj->alpha, 0.0f);
  // A second tap restarts nothing: the grace still ends 4 s after the first.
  a.t.Seconds(2.5);
  // This tap comes 3.05 s after the first and the check 1 s later, at 4.05 s. A restarted grace
  // would last until about 7 s.
  gm->StartGame();
  a.t.Seconds(1.0);
  EXPECT_FALSE(gm->isSlient);
}

TEST(ArenaFight, TheGraceLastsFourSeconds) {
  Arena a;
  a.Start();
  a.t.Seconds(3.95);
  EXPECT_TRUE(a.gm->isSlient);
  a.t.Seconds(0.1);
  EXPECT_FALSE(a.gm->isSlient);
}

TEST(ArenaFight, TheClockTextReadsMinutesAndSeconds) {
  const struct {
    int t;
    const char* text;
  } table[] = {{75, "01:15"}, {600, "10:00"}, {5, "00:05"}, {0, "00:00"}, {59, "00:59"}, {61, "01:01"}, {3599, "59:59"}};
  // GetTime is static and needs no arena. 75 splits into 1 minute and 15 seconds, and both parts
  // are padded to two digits.
  for (const auto& row : table) EXPECT_EQ(Move_GameManager::GetTime(row.t), row.text) << row.t;
}

TEST(ArenaFight, TheCountdownWinsWhenItEndsWithThePlayerAlive) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  // Each value from 75 down to 0 is shown for a second, which makes 76 passes, so the win comes 76
  // s after the tap and not at 75.
  a.gm->maxTime = 75;
  const int ticks = Plays("countdown_last_ten_tick");
  const int victories = Plays("victory_fanfare");
  a.gm->StartGame();
  a.t.Seconds(0.5);
  EXPECT_EQ(a.gm->txtTime->text, "01:15") << "the first pass shows the full time for a second";
  a.t.Seconds(1.0);
  EXPECT_EQ(a.gm->txtTime->text, "01:14");
  a.t.Seconds(63.5);  // 65 s after the tap
  EXPECT_EQ(a.gm->txtTime->text, "00:10");
  EXPECT_GT(a.gm->txtTime->color.r, 0.9f);
  EXPECT_LT(a.gm->txtTime->color.g, 0.5f);
  EXPECT_EQ(Plays("countdown_last_ten_tick"), ticks + 1);
  a.t.Seconds(10.9);  // 75.9 s
  EXPECT_TRUE(a.gm->isGamePlaying);
  a.t.Seconds(0.2);  // 76.1 s
  EXPECT_FALSE(a.gm->isGamePlaying);
  EXPECT_TRUE(a.gm->isWon());
  EXPECT_EQ(a.player->ani_Apply, Move_Ani_State::Win);
  EXPECT_TRUE(a.player->anim->GetBool("IsWin"));
  EXPECT_EQ(a.cameraState(), 0);
  EXPECT_EQ(Plays("victory_fanfare"), victories + 1);
  EXPECT_GT(a.gm->listEnemy.size(), 1u) << "won on time with enemies left";
  // This brings the time to 1.9 s after the win and the next step to 2.2 s, on either side of the
  // 2 s wait for the popup.
  a.t.Seconds(1.8);
  EXPECT_EQ(a.endPopup(), nullptr);
  a.t.Seconds(0.3);
  ASSERT_NE(a.endPopup(), nullptr);
  EXPECT_TRUE(a.endPopup()->isWin);
  EXPECT_FALSE(a.gm->Canvas->activeSelf());
}

TEST(ArenaFight, TheFinalGameHasNoClockAndNoTimeWin) {
  Arena a("Skorvane_End_ios");
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  // With a running clock, 2 would win after 3 s, so the 5 s below are long enough to show that
  // none runs.
  a.gm->maxTime = 2;
  const std::string before = a.gm->txtTime->text;
  a.gm->StartGame();
  a.t.Seconds(5);
  EXPECT_EQ(a.gm->txtTime->text, before);
  EXPECT_EQ(a.gm->maxTime, 2);
  EXPECT_TRUE(a.gm->isGamePlaying);
  EXPECT_FALSE(a.gm->isWon());
}

TEST(ArenaFight, HuntersAreDrawnAtOnceAndEveryFiveSeconds) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  auto marked = [&] {
    int n = 0;
    for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i) n += a.enemy(i)->playerHunter ? 1 : 0;
    return n;
  };
  EXPECT_EQ(marked(), 0);
  a.gm->StartGame();
  // No frame has run since the tap, so the first hunters must have been marked within StartGame
  // itself.
  EXPECT_GE(marked(), 1);
  EXPECT_LE(marked(), 3);
  a.t.Seconds(1);
  // The marks are cleared at 1 s so that new ones can be noticed: none by 4.9 s, some again by 5.1
  // s.
  for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i) a.enemy(i)->playerHunter = false;
  a.t.Seconds(3.9);
  EXPECT_EQ(marked(), 0);
  a.t.Seconds(0.2);
  EXPECT_GE(marked(), 1);
  // With one enemy left both draws mark it.
  a.Keep(1);
  // The enemy that is left may still carry a mark from the earlier draw, which would make the
  // check below pass without a new one.
  a.enemy(1)->playerHunter = false;
  a.gm->RefreshPlayerHunter();
  EXPECT_TRUE(a.enemy(1)->playerHunter);
}

TEST(ArenaFight, NoTimeOnTheClockWinsAtTheTapAndTheFightStaysWon) {
  Arena a;
  a.Take(0);
  a.gm->maxTime = 0;
  // The win happens inside this call, before any frame. StartGame must leave isGamePlaying and the
  // camera as the win set them when it carries on.
  a.gm->StartGame();
  EXPECT_TRUE(a.gm->isWon());
  EXPECT_TRUE(a.gm->isStartGame);
  EXPECT_FALSE(a.gm->isGamePlaying) << "the won fight is not reopened";
  EXPECT_FALSE(a.gm->isSlient);
  EXPECT_EQ(a.cameraState(), 0);
  a.player->SetDied();
  EXPECT_FALSE(a.player->_isDead) << "no death, so no revive, after the win";
  a.t.Seconds(2.1);
  ASSERT_NE(a.endPopup(), nullptr);
  EXPECT_TRUE(a.endPopup()->isWin);
  EXPECT_EQ(a.revivePopup(), nullptr);
}

TEST(ArenaFight, DeathsAfterATimeWinReplayNothing) {
  Arena a;
  a.Take(0);
  a.Calm();
  a.player->range = 0;
  a.gm->maxTime = 2;
  a.gm->StartGame();
  const int victories = Plays("victory_fanfare");
  const double won = a.Until([&] { return a.gm->isWon(); }, 5);
  ASSERT_GE(won, 0);
  EXPECT_EQ(Plays("victory_fanfare"), victories + 1);
  a.t.Seconds(1.5);
  // These deaths come 1.5 s into the wait for the popup. If they started it anew, the popup would
  // appear at 3.5 s and not at 2 s.
  a.enemy(3)->SetDied();
  a.enemy(4)->SetDied();
  EXPECT_EQ(Plays("victory_fanfare"), victories + 1);
  a.t.Seconds(0.45);
  EXPECT_EQ(a.endPopup(), nullptr);
  a.t.Seconds(0.15);
  EXPECT_NE(a.endPopup(), nullptr) << "2 s after the win, not pushed back by later deaths";
}

TEST(ArenaFight, APlayerThrowingAtTheNearestEnemyWinsTheFinalArenaWhenTheLastOfNineteenFalls) {
  Arena a("Skorvane_End_ios");
  ASSERT_EQ(a.gm->listEnemy.size(), 20u);
  // Pointers are kept apart from listEnemy, which loses its dead, so that all 19 can still be
  // counted and checked at the end.
  std::vector<Move_EnemyController*> enemies;
  for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i) enemies.push_back(a.enemy(i));
  a.Start(0);
  int revives = 0;
  bool wonEarly = false;
  const double t0 = engine::Time::timeAsDouble();
  // The cap of 400 s of game time ends a fight that is not being won; the assertion after the loop
  // then reports it.
  while (!a.gm->isWon() && engine::Time::timeAsDouble() - t0 < 400) {
    // The reach stops just past the nearest enemy, so that the first one in reach is the nearest.
    float nearest = 1e9f;
    for (std::size_t i = 1; i < a.gm->listEnemy.size(); ++i)
      nearest = std::min(nearest, (a.gm->listEnemy[i]->transform()->position() - a.playerAt()).magnitude());
    a.player->range = nearest + 0.01f;
    // The player may be hit along the way. Reviving it lets the fight go on, so the result does
    // not hang on its survival.
    if (Popup_Revive* revive = a.revivePopup(); revive && engine::Time::timeAsDouble() - t0 > 0) {
      revive->Btn_ReviveByAds();
      ++revives;
    }
    a.t.Frames(1);
    const int dead = static_cast<int>(std::ranges::count_if(enemies, [](auto* e) { return e->_isDead; }));
    // Kept from frame to frame: a win seen while fewer than 19 enemies are dead marks the test as
    // failed.
    wonEarly = wonEarly || (a.gm->isWon() && dead < 19);
  }
  ASSERT_TRUE(a.gm->isWon());
  EXPECT_FALSE(wonEarly);
  EXPECT_EQ(a.gm->listEnemy.size(), 1u);
  for (auto* e : enemies) {
    EXPECT_TRUE(e->_isDead);
    EXPECT_TRUE(e->gameObject()->activeInHierarchy()) << "bodies stay where they fell";
  }
  EXPECT_FALSE(a.player->_isDead);
  a.t.Seconds(2.1);
  ASSERT_NE(a.endPopup(), nullptr);
  EXPECT_TRUE(a.endPopup()->isWin);
}
