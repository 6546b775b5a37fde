// The perfect match's levels, waves, clock and ends, headless on fixed seeds.
#include <algorithm>
#include <cmath>
#include <set>

#include "minigames/perfect_match/MatchFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "meta/Popup_EndGame.h"

using namespace pmtest;

namespace {

// Plays the match on fixed seeds and checks it against its timetable: pictures after 2 s, the
// target on the screens after 4, the drop at 7, the next wave at 10. The clock waits for a first
// stick move, so the timed tests make one and count from it. Where the player has to survive, it
// is put back on a standing tile before each frame of the countdown. The helpers read the board's
// state through the fixture, and pictures are compared by material identity, so two that merely
// look alike count as different.
bool SameMaterial(engine::MeshRenderer* r, const std::shared_ptr<engine::Material>& m) { return r->sharedMaterial() == m.get(); }

// Heights come in tile order, so the whole board can be compared with an earlier reading in one
// check.
std::vector<float> TileHeights(const Match& m) {
  std::vector<float> h;
  for (std::size_t i = 0; i < m.gm->planes.size(); ++i) h.push_back(m.tile(i)->position().y);
  return h;
}

// FacesShown and FacesHidden are both false for a half-turned board, so neither is the plain
// opposite of the other.
bool FacesShown(const Match& m) {
  return std::ranges::all_of(m.gm->planes, [](auto& f) { return f->enabled(); });
}
bool FacesHidden(const Match& m) {
  return std::ranges::none_of(m.gm->planes, [](auto& f) { return f->enabled(); });
}

// Gives null while the popup is closed, since a cast of null stays null; a non-null result means
// that it is open.
Popup_EndGame* EndPopup(const Match& m) { return dynamic_cast<Popup_EndGame*>(m.Shown(&SceneManager::popup_EndGame)); }

}  // namespace

TEST(PerfectMatch, TheLevelPicksTheBoardTheBotsAndTheSpeed) {
  // Levels 0 to 3 each have a setup of their own. A level past the table or below zero, here 5 and
  // -1, plays with the setup of level 3.
  const struct {
    int level;
    std::size_t tiles;
    std::size_t bots;
    float speed;
  } table[] = {{0, 9, 9, 6}, {1, 9, 10, 6}, {2, 16, 12, 7}, {3, 16, 16, 7}, {5, 16, 16, 7}, {-1, 16, 16, 7}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    Match m(row.level);
    ASSERT_NE(m.gm, nullptr);
    EXPECT_EQ(m.gm->planes.size(), row.tiles);
    EXPECT_EQ(m.gm->planesAlive.size(), row.tiles);
    EXPECT_EQ(m.gm->bots.size(), row.bots);
    EXPECT_EQ(m.gm->soBotConSong, static_cast<int>(row.bots));
    EXPECT_EQ(PerfectMatch_LevelManager::ins->speed, static_cast<int>(row.speed));
    EXPECT_EQ(m.mover()->moveSpeed, row.speed);
    ASSERT_FALSE(m.gm->TVs.empty());
    for (auto& b : m.gm->bots) {
      EXPECT_EQ(b->agent->speed, row.speed);
      EXPECT_EQ(b->gameObject()->layer, PerfectMatch_PlayerControll::kBotLayer);
      // Placed on whole numbers inside the row's ranges, on the board.
      const engine::Vector3 p = b->transform()->position();
      EXPECT_GT(b->hipTransform->position().y, 0.5f);
      // The limits are half a unit outside the whole numbers allowed: -6 to 5 on nine tiles, -8 to
      // 7 on sixteen.
      EXPECT_GE(p.x, row.tiles == 9 ? -6.5f : -8.5f);
      EXPECT_LE(p.x, row.tiles == 9 ? 5.5f : 7.5f);
    }
    // This is the resting height that the wave and revive tests compare with later.
    for (std::size_t i = 0; i < row.tiles; ++i) EXPECT_FLOAT_EQ(m.tile(i)->position().y, -0.3f);
    // The player starts over a tile, its camera under it.
    EXPECT_NEAR(m.mover()->transform()->position().z, 4.57f, 1e-3);
    EXPECT_GT(m.hipsY(), 0.5f);
    EXPECT_EQ(engine::Camera::main()->transform()->parent(), m.mover()->transform());
  }
}

TEST(PerfectMatch, NothingMovesUntilTheFirstMove) {
  Match m(0);
  const std::vector<float> before = TileHeights(m);
  // Long enough for two full waves if the clock were running.
  m.Seconds(20);
  EXPECT_EQ(m.gm->textDemNguoc36s->text, "00:40");
  EXPECT_FLOAT_EQ(m.gm->thoiGian36s, 40);
  EXPECT_EQ(TileHeights(m), before);
  EXPECT_TRUE(FacesHidden(m));
  EXPECT_FALSE(m.gm->TVs[0]->gameObject()->activeSelf());
  EXPECT_FALSE(m.gm->endGame);
  EXPECT_EQ(m.gm->wave, 0);
}

TEST(PerfectMatch, AWaveShowsHidesAndDropsOnTime) {
  Match m(3);
  m.FirstMove();
  const double t0 = engine::Time::time();
  // Waits for a moment counted from the first move, not for a length of time, so frame rounding
  // does not add up over the test. The moments must be given in rising order.
  auto until = [&](double s) { m.Seconds(t0 + s - engine::Time::time()); };
  until(1.9);
  EXPECT_TRUE(FacesHidden(m));
  EXPECT_TRUE(m.gm->demNguocHienThiTheBai);
  until(2.1);
  EXPECT_TRUE(FacesShown(m));
  EXPECT_FALSE(m.gm->TVs[0]->gameObject()->activeSelf());
  until(3.9);
  EXPECT_FALSE(m.gm->TVs[0]->gameObject()->activeSelf());
  until(4.1);
  EXPECT_TRUE(m.gm->TVs[0]->gameObject()->activeSelf());
  // The first entry of selectedCard is the wave's target, and it is an index into imageToMatches,
  // not a material.
  EXPECT_TRUE(SameMaterial(m.gm->TVs[0].get(), m.gm->imageToMatches[static_cast<std::size_t>(m.gm->selectedCard[0])]));
  EXPECT_TRUE(m.gm->demNguocBaGiay);
  EXPECT_EQ(m.gm->textDemNguocBaGiay->text, "3");
  EXPECT_TRUE(m.gm->textDemNguocBaGiay->gameObject()->activeSelf());
  // The player is put back before each frame, because bots crowding onto the same tile can push it
  // off before the drop.
  auto safeUntil = [&](double s) {
    while (engine::Time::time() < t0 + s) {
      m.StandOnTarget();
      m.t.Frames(1);
    }
  };
  safeUntil(5.1);
  EXPECT_EQ(m.gm->textDemNguocBaGiay->text, "2");
  safeUntil(6.1);
  EXPECT_EQ(m.gm->textDemNguocBaGiay->text, "1");
  // The flags name the surviving tiles before anything falls, and this copy is what the heights
  // are checked against after the drop.
  std::vector<bool> alive = m.gm->planesAlive;
  safeUntil(6.95);
  EXPECT_EQ(TileHeights(m), std::vector<float>(alive.size(), -0.3f));
  // The clock is 40 less the time played, here 40 - 6.95 = 33.05.
  EXPECT_EQ(m.gm->textDemNguoc36s->text, "00:33");
  // Stepping frame by frame until the countdown flag clears finds the drop itself, where a fixed
  // wait could run past it.
  while (m.gm->demNguocBaGiay) {
    m.StandOnTarget();
    m.t.Frames(1);
  }
  EXPECT_NEAR(engine::Time::time() - t0, 7, 0.05) << "the drop";
  EXPECT_EQ(m.gm->textDemNguocBaGiay->text, "0");
  EXPECT_NEAR(m.gm->thoiGian36s, 33, 0.05);
  // By 0.7 s after the drop a lost tile has sunk from -0.3 to -7.2 and its face is switched off.
  until(7.7);
  for (std::size_t i = 0; i < alive.size(); ++i) {
    EXPECT_NEAR(m.tile(i)->position().y, alive[i] ? -0.3f : -7.2f, 1e-3) << i;
    if (!alive[i]) EXPECT_FALSE(m.gm->planes[i]->enabled()) << i;
  }
  EXPECT_FALSE(m.gm->endGame) << "the player stood on the target";
  until(9.9);
  EXPECT_EQ(m.gm->wave, 0);
  until(10.1);
  EXPECT_EQ(m.gm->wave, 1);
  EXPECT_TRUE(FacesHidden(m)) << "new pictures, hidden again";
  EXPECT_TRUE(m.gm->demNguocHienThiTheBai);
  // A new wave lifts the lost tiles back within 0.3 s of its start.
  until(10.3);
  for (float y : TileHeights(m)) EXPECT_NEAR(y, -0.3f, 1e-4) << "the dropped tiles came back up";
}

TEST(PerfectMatch, OnlyTheTargetsTilesStandAndThePicturesAreDistinct) {
  for (int level : {0, 1, 2, 3}) {
    Match m(level);
    std::set<const engine::Material*> set2;
    // Materials are collected by address, so a target can later be traced to this picture set.
    for (auto& mat : m.gm->im2) set2.insert(mat.get());
    for (unsigned seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      // Seeding right before each set-up makes a failing case repeatable from the level and seed
      // in its trace.
      engine::Random::Seed(seed);
      // The 60 seeds spread evenly over waves 0 to 3, fifteen each. SetUpWave is called directly,
      // so no match time has to pass.
      m.gm->wave = static_cast<int>(seed % 4);
      m.gm->SetUpWave();
      const auto& target = m.gm->imageToMatches[static_cast<std::size_t>(m.gm->selectedCard[0])];
      int standing = 0;
      for (std::size_t i = 0; i < m.gm->planes.size(); ++i) {
        // This holds both ways: a tile with the target's picture stands, and a tile with another
        // picture or the blank falls.
        EXPECT_EQ(m.gm->planesAlive[i], SameMaterial(m.gm->planes[i].get(), target)) << i;
        standing += m.gm->planesAlive[i];
      }
      EXPECT_GE(standing, 1);
      EXPECT_GE(m.gm->soLuongTheBaiTrongWave, 3);
      EXPECT_LE(m.gm->soLuongTheBaiTrongWave, 5);
      std::set<int> distinct(m.gm->selectedCard.begin(), m.gm->selectedCard.end());
      // A set drops duplicates, so equal sizes mean that no picture was drawn twice.
      EXPECT_EQ(distinct.size(), m.gm->selectedCard.size());
      EXPECT_EQ(static_cast<int>(m.gm->selectedCard.size()), m.gm->soLuongTheBaiTrongWave);
      // Every face is the blank or one of the wave's pictures.
      for (auto& face : m.gm->planes) {
        bool known = face->sharedMaterial() == m.gm->defaultMaterial.get();
        for (int c : m.gm->selectedCard)
          known = known || SameMaterial(face.get(), m.gm->imageToMatches[static_cast<std::size_t>(c)]);
        EXPECT_TRUE(known);
      }
      const bool isSet2 = set2.count(target.get()) > 0;
      // Levels 0 and 2 must not take their target from im2, and levels 1 and 3 must do so on wave
      // 2. Their other waves are left unchecked.
      if (level == 0 || level == 2) EXPECT_FALSE(isSet2);
      else if (m.gm->wave == 2) EXPECT_TRUE(isSet2);
    }
  }
}

TEST(PerfectMatch, TheClockDropsFourWavesAndTheStandingPlayerWins) {
  Match m(3);
  m.FirstMove();
  const double t0 = engine::Time::time();
  std::vector<int> drops;
  bool wasCounting = false;
  double winAt = -1, popupAt = -1;
  while (engine::Time::time() - t0 < 43) {
    if (m.gm->demNguocBaGiay) m.StandOnTarget();
    m.t.Frames(1);
    // A drop is the frame in which the countdown flag goes from set to clear. Leaving out frames
    // where the match has ended keeps a countdown cut short from counting as a drop.
    if (wasCounting && !m.gm->demNguocBaGiay && !m.gm->endGame) drops.push_back(static_cast<int>(std::lround(m.gm->thoiGian36s)));
    wasCounting = m.gm->demNguocBaGiay;
    if (winAt < 0 && m.mover()->playerAnimator->GetBool("isWin")) winAt = engine::Time::time() - t0;
    if (popupAt < 0 && EndPopup(m)) popupAt = engine::Time::time() - t0;
  }
  EXPECT_EQ(drops, (std::vector<int>{33, 23, 13, 3}));
  // The fourth drop comes at 37 s, the win pose two seconds later and the popup three seconds
  // after that.
  EXPECT_NEAR(winAt, 39, 0.1);
  EXPECT_EQ(m.gm->textDemNguoc36s->text, "00:00");
  EXPECT_TRUE(m.gm->endGame);
  EXPECT_TRUE(m.gm->playerAlive);
  ASSERT_NE(EndPopup(m), nullptr);
  EXPECT_TRUE(EndPopup(m)->isWin);
  EXPECT_NEAR(popupAt, 42, 0.1);
  EXPECT_EQ(m.Shown(&SceneManager::popup_Revive), nullptr);
  EXPECT_NE(engine::Camera::main()->transform()->parent(), m.mover()->transform()) << "the camera stops following";
  EXPECT_FALSE(m.stick()->gameObject()->activeSelf());
  // Every bot still standing plays its win exactly.
  for (auto& b : m.gm->bots)
    if (b && !b->died) EXPECT_TRUE(b->botAnimator->GetBool("isWin"));
}

TEST(PerfectMatch, TheLastBotDownWinsAfterAPoseAndAFallInTheWaitLoses) {
  for (bool fallsInTheWait : {false, true}) {
    SCOPED_TRACE(fallsInTheWait);
    Match m(0);
    m.FirstMove();
    m.Seconds(1);
    // Off the board and three units down, so the bots' hips are soon under the -1 at which a bot's
    // fall counts.
    for (auto& b : m.gm->bots) b->transform()->SetPosition(engine::Vector3(30, -3, 30));
    double downAt = -1;
    while (m.gm->soBotConSong > 0 && engine::Time::time() < 60) m.t.Frames(1);
    // Later waits are counted from the frame in which the last bot is counted out, and they
    // bracket the pose at 1.5 s and the popup at 3 s.
    downAt = engine::Time::time();
    ASSERT_EQ(m.gm->soBotConSong, 0);
    m.t.Frames(1);
    EXPECT_TRUE(m.gm->endGame);
    // The match has already ended here, so this fall turns the result into a loss without opening
    // a revive.
    if (fallsInTheWait) m.PushOffBoard();
    m.Seconds(downAt + 1.4 - engine::Time::time());
    EXPECT_FALSE(m.mover()->playerAnimator->GetBool("isWin"));
    m.Seconds(downAt + 1.6 - engine::Time::time());
    if (!fallsInTheWait) EXPECT_TRUE(m.mover()->playerAnimator->GetBool("isWin"));
    m.Seconds(downAt + 2.9 - engine::Time::time());
    EXPECT_EQ(EndPopup(m), nullptr);
    m.Seconds(downAt + 3.2 - engine::Time::time());
    ASSERT_NE(EndPopup(m), nullptr);
    EXPECT_EQ(EndPopup(m)->isWin, !fallsInTheWait);
    // Longer than the 1.5 s after which a fall in a running match brings up the revive popup, so a
    // late offer would be seen.
    m.Seconds(3);
    EXPECT_EQ(m.Shown(&SceneManager::popup_Revive), nullptr) << "no revive offer";
  }
}
