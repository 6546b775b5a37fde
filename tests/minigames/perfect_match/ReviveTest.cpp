// Where a revived player rejoins the perfect match, and the scene faults the match survives.
#include <cmath>

#include "minigames/perfect_match/MatchFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

using namespace pmtest;

namespace {

// The player falls now and the revive popup is taken as soon as it shows.
void FallAndRevive(Match& m) {
  m.PushOffBoard();
  while (!m.Shown(&SceneManager::popup_Revive) && engine::Time::time() < 200) m.t.Frames(1);
  // A failed ASSERT leaves this helper and not the calling test, which then goes on with its own
  // checks.
  ASSERT_NE(m.Shown(&SceneManager::popup_Revive), nullptr);
  m.Revive();
  m.t.Frames(2);
}

// Counts the wave set-ups (a new wave number) over some seconds; held on a target tile through
// every countdown, the player cannot be shoved off it by the bots crowding there.
int WavesOver(Match& m, double seconds, bool holdOnTarget = false) {
  // Progress is read from the wave number, so setting up the same wave again is not counted.
  const int start = m.gm->wave;
  int setUps = 0, last = start;
  const double end = engine::Time::time() + seconds;
  while (engine::Time::time() < end) {
    if (holdOnTarget && m.gm->demNguocBaGiay) m.StandOnTarget();
    m.t.Frames(1);
    // Adding the difference and not just 1 counts both set-ups if two land between readings, which
    // is how a doubled wave start would show.
    if (m.gm->wave != last) setUps += m.gm->wave - last, last = m.gm->wave;
  }
  return setUps;
}

}  // namespace

TEST(PerfectMatchRevive, DuringTheFirstWavesPicturesTheWaveStartsAgainAtForty) {
  Match m(0);
  m.FirstMove();
  // The fall takes about half a second, so the player is down before the pictures appear at 2 s,
  // while the display countdown is still running.
  m.Seconds(0.3);
  ASSERT_TRUE(m.gm->demNguocHienThiTheBai);
  FallAndRevive(m);
  // Rounded because the helper has already run two frames since the revive, which puts the clock
  // slightly under 40.
  EXPECT_FLOAT_EQ(std::round(m.gm->thoiGian36s), 40);
  EXPECT_EQ(m.gm->wave, 0);
  EXPECT_TRUE(m.gm->demNguocHienThiTheBai);
  EXPECT_FALSE(m.gm->demNguocBaGiay);
  // The display countdown restarts at five and has lost two frames, so a value above 4.9 shows a
  // fresh start and not the old count carried on.
  EXPECT_GT(m.gm->thoiGianDemNguocHienThiTheBai, 4.9f) << "new pictures, counted from five";
  EXPECT_FALSE(m.gm->endGame);
  EXPECT_TRUE(m.gm->playerAlive);
  EXPECT_NEAR(m.mover()->transform()->position().z, 4.57f, 0.3f) << "back at the start, give or take a bot's nudge";
  EXPECT_EQ(engine::Camera::main()->transform()->parent(), m.mover()->transform());
  EXPECT_TRUE(m.stick()->gameObject()->activeSelf());
  EXPECT_EQ(m.mover()->joystick.get(), m.stick());
  m.Seconds(1);
  EXPECT_LT(m.gm->thoiGian36s, 40) << "the clock runs on";
}

namespace {

// Plays safely up to wave w's drop (the player on a target tile at every drop).
void SafeToDrop(Match& m, int w, bool onTargetAtTheDrop) {
  // Time is counted from this call, so it must follow the first move directly.
  const double t0 = engine::Time::time();
  // Wave w drops at 7 + 10w seconds. Stopping at 6.7 + 10w leaves the last 0.3 s of the countdown,
  // in which the end is chosen: on a target tile or on a doomed one.
  while (engine::Time::time() - t0 < 6.7 + 10.0 * w) {
    if (m.gm->demNguocBaGiay) m.StandOnTarget();
    m.t.Frames(1);
  }
  ASSERT_TRUE(m.gm->demNguocBaGiay);
  if (onTargetAtTheDrop) {
    while (m.gm->demNguocBaGiay) {
      m.StandOnTarget();
      m.t.Frames(1);
    }
    return;
  }
  // Looks for the first tile flagged to fall, so the wave needs at least one such tile.
  std::size_t doomed = 0;
  while (m.gm->planesAlive[doomed]) ++doomed;
  while (m.gm->demNguocBaGiay) {
    // Any running tween is ended before the player is placed, or it could carry the player off the
    // tile again.
    engine::Tweens::Kill(m.mover()->transform());
    const engine::Vector3 p = m.tile(doomed)->position();
    m.mover()->transform()->SetPosition(engine::Vector3(p.x, 0, p.z));
    m.t.Frames(1);
  }
}

bool OnStandingTile(const Match& m, engine::Vector3 at) {
  for (std::size_t i = 0; i < m.gm->planesAlive.size(); ++i) {
    if (!m.gm->planesAlive[i]) continue;
    const engine::Bounds b = m.tile(i)->GetComponent<engine::Collider>()->bounds();
    // Height is left out: a point counts when its x and z are inside the tile's collider or on its
    // edge, however far above it is.
    if (std::fabs(at.x - b.center.x) <= b.extents.x && std::fabs(at.z - b.center.z) <= b.extents.z) return true;
  }
  return false;
}

}  // namespace

TEST(PerfectMatchRevive, FallingWithTheDropReplaysTheCountdownOverTheSameTiles) {
  for (int wave : {0, 1}) {
    SCOPED_TRACE(wave);
    Match m(3);
    m.FirstMove();
    SafeToDrop(m, wave, false);
    // Copied before the fall, to show later that the replay keeps the same survivors and draws no
    // new ones.
    const std::vector<bool> alive = m.gm->planesAlive;
    while (!m.Shown(&SceneManager::popup_Revive) && engine::Time::time() < 100) m.t.Frames(1);
    ASSERT_TRUE(PerfectMatch_Player::ins->died);
    // The drop of wave 0 comes at 33, so a death above 32.4 is within 0.6 s of it. A death that
    // early replays the countdown; a later one resumes after the drop.
    EXPECT_GT(m.gm->thoiGianLucChet, 40 - 10 * wave - 7.6f) << "down within 0.6 s of the drop";
    m.Revive();
    // The clock goes back to the start of the 3-2-1, four seconds into the wave: 36 for wave 0, 26
    // for wave 1.
    EXPECT_NEAR(m.gm->thoiGian36s, 36 - 10 * wave, 1e-3);
    EXPECT_TRUE(m.gm->demNguocBaGiay);
    m.Seconds(0.2);
    for (std::size_t i = 0; i < alive.size(); ++i) EXPECT_NEAR(m.tile(i)->position().y, -0.3f, 1e-3) << "back up";
    EXPECT_EQ(m.gm->planesAlive, alive);
    // From 36 the drop comes at 33 and the next wave at 30, six seconds after the revive. The 0.2
    // s above and these 6.5 s take in that wave and no other.
    EXPECT_EQ(WavesOver(m, 6.5, true), 1);
  }
}

TEST(PerfectMatchRevive, AfterTheDropTheMatchResumesWhereThePlayerStoodWithOneWave) {
  for (int wave : {0, 1}) {
    for (bool tileFell : {false, true}) {
      SCOPED_TRACE(testing::Message() << "wave " << wave << (tileFell ? ", stood where a tile fell" : ""));
      Match m(3);
      m.FirstMove();
      SafeToDrop(m, wave, true);
      EXPECT_EQ(m.gm->wave, wave);
      const std::vector<bool> alive = m.gm->planesAlive;
      // A second of waiting and the fall itself put the death beyond 0.6 s after the drop, which
      // is the case wanted here.
      m.Seconds(1);
      if (tileFell) {
        // As if the player had stood over a tile that fell when the wave ended.
        std::size_t doomed = 0;
        while (alive[doomed]) ++doomed;
        const engine::Vector3 p = m.tile(doomed)->position();
        // The height is set to 0 and not taken from the tile, which has already sunk.
        m.gm->viTriKhiPlayerConSong = engine::Vector3(p.x, 0, p.z);
      }
      // Read before the push, so the comparison below uses the place on the board and not the spot
      // over the void.
      const engine::Vector3 stood = m.gm->viTriKhiPlayerConSong;
      m.PushOffBoard();
      while (!m.Shown(&SceneManager::popup_Revive) && engine::Time::time() < 100) m.t.Frames(1);
      ASSERT_NE(m.Shown(&SceneManager::popup_Revive), nullptr);
      EXPECT_LE(m.gm->thoiGianLucChet, 40 - 10 * wave - 7.6f);
      EXPECT_EQ(m.gm->wave, wave) << "the wave start waiting while the player was down did nothing";
      m.Revive();
      // The clock returns to the moment of the drop, 33 for wave 0 and 23 for wave 1, so the next
      // wave is three seconds away.
      EXPECT_NEAR(m.gm->thoiGian36s, 33 - 10 * wave, 1e-3);
      const engine::Vector3 at = m.mover()->transform()->position();
      EXPECT_TRUE(OnStandingTile(m, at));
      // Skipped when the tile had fallen, because the player must then come back on another tile,
      // one that still stands.
      if (!tileFell) EXPECT_NEAR((at - stood).magnitude(), 0, 1e-3) << "where it stood";
      m.t.Frames(3);
      EXPECT_GT(m.hipsY(), 0.5f) << "standing";
      // The three frames above and 2.9 s end just before the wave start, and the next 0.3 s take
      // it in. The last 3.5 s would show a second start left over from before the fall.
      EXPECT_EQ(WavesOver(m, 2.9), 0);
      EXPECT_EQ(WavesOver(m, 0.3), 1) << "one set-up 3 s after the revive";
      EXPECT_EQ(WavesOver(m, 3.5), 0);
    }
  }
}

TEST(PerfectMatchRevive, ASecondReviveInTheWaitStillGivesOneWave) {
  Match m(3);
  m.FirstMove();
  const double t0 = engine::Time::time();
  while (engine::Time::time() - t0 < 6.9) {
    if (m.gm->demNguocBaGiay) m.StandOnTarget();
    m.t.Frames(1);
  }
  // Ends about 0.7 s after the drop. With the fall added, the death is late enough to resume after
  // the drop and not replay the countdown.
  m.Seconds(0.8);
  ASSERT_EQ(m.gm->wave, 0);
  ASSERT_FALSE(m.gm->endGame);
  FallAndRevive(m);  // after the drop: a wave start 3 s later
  const double first = engine::Time::time();
  m.Seconds(0.3);
  FallAndRevive(m);  // again, inside those 3 s
  // The second revive has to come while the first one's wave start is still pending. Its 0.3 s
  // wait, the fall and the popup delay take about 2.4 s.
  ASSERT_LT(engine::Time::time() - first, 2.9);
  EXPECT_NEAR(m.gm->thoiGian36s, 33, 0.05);
  // Eight seconds cover the start due three seconds after the second revive but not the wave ten
  // seconds later, so a result of 2 would mean that the first revive's start had survived.
  EXPECT_EQ(WavesOver(m, 8), 1);
  EXPECT_EQ(m.gm->wave, 1);
}

TEST(PerfectMatchRevive, AFallBeforeTheFirstMoveReplaysTheCountdownAndWaitsForTheMove) {
  for (bool quickMove : {false, true}) {
    SCOPED_TRACE(quickMove);
    Match m(0);
    const std::vector<bool> alive = m.gm->planesAlive;
    std::vector<const engine::Material*> faces;
    // Faces are remembered by material address, so the check after the drop tells whether the same
    // pictures stayed and not just the same tiles.
    for (auto& f : m.gm->planes) faces.push_back(f->sharedMaterial());
    FallAndRevive(m);
    EXPECT_NEAR(m.gm->thoiGianLucChet, 40, 1e-3);
    // With no move made yet, the revive goes straight to the 3-2-1 and skips the picture
    // countdown, with the target already on the screens.
    EXPECT_TRUE(m.gm->demNguocBaGiay);
    EXPECT_FALSE(m.gm->demNguocHienThiTheBai);
    EXPECT_NEAR(m.gm->thoiGianDemNguocBaGiay, 4, 0.05);
    EXPECT_NEAR(m.gm->thoiGian36s, 36, 1e-3);
    EXPECT_TRUE(m.gm->TVs[0]->gameObject()->activeSelf());
    EXPECT_TRUE(PerfectMatch_UIManager::ins->demNguocBatDauGame) << "still waiting for the move";
    if (quickMove) {
      // The first move comes half a second into the countdown and must start the match clock
      // without opening a picture countdown beside it.
      m.Seconds(0.5);
      m.StandOnTarget();
      m.FirstMove();
      EXPECT_FALSE(m.gm->demNguocHienThiTheBai) << "no second display countdown inside the 3-2-1";
    } else {
      m.StandOnTarget();
    }
    m.Seconds(1.5);
    // The two timers are separate: the 3-2-1 runs on and drops the tiles while the match clock
    // stays at 36 until a move is made.
    if (!quickMove) EXPECT_NEAR(m.gm->thoiGian36s, 36, 1e-3) << "the clock waits for the move";
    // The same tiles drop as before the fall.
    m.Seconds(1.8);
    EXPECT_FALSE(m.gm->demNguocBaGiay);
    EXPECT_EQ(m.gm->planesAlive, alive);
    for (std::size_t i = 0; i < faces.size(); ++i)
      if (alive[i]) EXPECT_EQ(m.gm->planes[i]->sharedMaterial(), faces[i]);
    m.Seconds(0.6);
    for (std::size_t i = 0; i < alive.size(); ++i) EXPECT_NEAR(m.tile(i)->position().y, alive[i] ? -0.3f : -7.2f, 1e-3);
    // The next wave starts about three seconds after the drop and the one after it ten seconds
    // later, so ten seconds hold exactly one.
    EXPECT_EQ(WavesOver(m, 10), 1) << "one wave after the drop";
    EXPECT_FALSE(m.gm->demNguocBaGiay && m.gm->demNguocHienThiTheBai);
  }
}

TEST(PerfectMatchRevive, AGiveUpEndsLost) {
  Match m(0);
  m.FirstMove();
  m.Seconds(0.5);
  m.PushOffBoard();
  while (!m.Shown(&SceneManager::popup_Revive) && engine::Time::time() < 200) m.t.Frames(1);
  ASSERT_NE(m.Shown(&SceneManager::popup_Revive), nullptr);
  // Closing with false declines the offer. RevivePlayer is not called, so the match stays ended.
  SceneManager::ins->popup_Revive->Close(false);
  m.Seconds(1);
  EXPECT_TRUE(m.gm->endGame);
  EXPECT_FALSE(m.gm->playerAlive);
}

TEST(PerfectMatchFaults, SmallPictureSetsAndLongFlagListsAreCaughtAndDrawnSafely) {
  Match m(1);
  // Capturing begins before Start is called again, so the complaints about the damaged lists are
  // caught.
  engine::LogCapture log;
  m.gm->im1.resize(2);
  m.gm->im2.resize(2);
  m.gm->im3.resize(2);
  m.gm->im4.resize(2);
  // Five flags more than there are tiles, so a loop over the flags would run past the end of
  // planes unless the list is cut back.
  m.gm->planesAlive.resize(m.gm->planes.size() + 5, true);
  m.gm->Start();
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "picture set im1 holds 2 pictures"));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "tile flags"));
  for (unsigned seed = 1; seed < 40; ++seed) {
    engine::Random::Seed(seed);
    m.gm->SetUpWave();
    // A wave normally draws three to five pictures; with two in each set the count must come down,
    // since the pictures have to be distinct.
    EXPECT_LE(m.gm->soLuongTheBaiTrongWave, 2);
    EXPECT_EQ(m.gm->planesAlive.size(), m.gm->planes.size());
    // The list is made too long again after each check, so every later set-up has to repair it
    // itself and cannot lean on the repair made in Start.
    m.gm->planesAlive.resize(m.gm->planes.size() + 3, false);
  }
  // The flags are still three too long here, so these frames run the match's own updates over the
  // mismatched list.
  m.Seconds(0.5);
}
