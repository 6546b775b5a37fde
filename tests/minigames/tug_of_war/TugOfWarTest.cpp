// Headless tugs of war on a fixed seed, through the real scene and the shell's popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/LoadingShell.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "meta/PlayerSkinManager.h"
#include "meta/Popup_EndGame.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/tug_of_war/AbyssChecker.h"
#include "minigames/tug_of_war/G8_CameraMovement.h"
#include "minigames/tug_of_war/G8_CharacterFall.h"
#include "minigames/tug_of_war/G8_DieCheck.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_Guillotine.h"
#include "minigames/tug_of_war/G8_HairManager.h"
#include "minigames/tug_of_war/G8_InputController.h"
#include "minigames/tug_of_war/G8_InputController_GP2.h"
#include "minigames/tug_of_war/G8_MatchManager.h"
#include "minigames/tug_of_war/G8_PlayerController.h"

using namespace tug_of_war;
using engine::Vector3;

namespace {

// Counts the popups shown while it lives.
struct PopupCounter {
  int endGame = 0, revive = 0;
  int sink;
  PopupCounter() {
    sink = engine::Trace::AddSink([this](std::string_view event, const nlohmann::ordered_json& f) {
      if (event != "popup_shown") return;
      const std::string id = f.value("id", "");
      if (id == "Popup_EndGame") ++endGame;
      if (id == "Popup_Revive") ++revive;
    });
  }
  ~PopupCounter() { engine::Trace::RemoveSink(sink); }
};

// A run past the loading form, then the tug of war at a chosen level, up to its start panel.
struct Tug {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  PopupCounter popups;
  G8_GameManager* gm = nullptr;
  G8_MatchManager* match = nullptr;
  G8_InputController* input = nullptr;
  G8_CameraMovement* cam = nullptr;
  G8_Guillotine* blade = nullptr;

  explicit Tug(int level = 0, bool toStartPanel = true) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GameManager::ins->levelMinigame = level;
    DataManager::ins->gameSave.starRate = 0;  // no rating prompt on top of the end
    engine::Random::Seed(11);
    EXPECT_TRUE(t.world.LoadSceneNow("TugOfWar_Reskin_2"));
    t.Frames(2);
    gm = G8_GameManager::Ins.get();
    match = G8_MatchManager::Ins.get();
    input = G8_InputController::Ins.get();
    cam = G8_CameraMovement::Ins.get();
    blade = G8_Guillotine::Ins.get();
    // The opening flight ends in the watching pose with the start panel up.
    if (toStartPanel) t.Seconds(5.2);
  }
  float z() const { return match->transform()->position().z; }
  void Start() {
    gm->StarGame();
    t.Frames(1);
  }
  void Tap() {
    engine::Input::PushPointerDown(engine::Vector2(540, 900));
    t.Frames(1);
    engine::Input::PushPointerUp(engine::Vector2(540, 900));
    t.Frames(1);
  }
  // Taps whenever the handle is below the middle of the zone, for `seconds`.
  void KeepInZone(double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end && !gm->isEndGame) {
      if (input->handlePos < (input->normalizedTop + input->normalizedBot) / 2) {
        Tap();
      } else {
        t.Frames(1);
      }
    }
  }
  int ActiveTeam() const {
    return static_cast<int>(std::ranges::count_if(match->teamAnims, [](auto& p) { return p->gameObject()->activeSelf(); }));
  }
  int ActiveEnemies() const {
    return static_cast<int>(
        std::ranges::count_if(match->enemyAnims, [](auto& p) { return p->gameObject()->activeSelf(); }));
  }
  Popup_EndGame* EndPopup() const {
    auto* p = dynamic_cast<Popup_EndGame*>(SceneManager::ins->popup_EndGame.get());
    return p && p->isOpened ? p : nullptr;
  }
  // Drags one puller over its edge: it loses the ground at the next physics step.
  void Drop(G8_PlayerController* p) {
    p->transform()->SetPosition(p->transform()->position() + Vector3(0, 0, p->isMyTeam ? 3.5f : -3.5f));
  }
  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& play : engine::AudioRecord::plays()) out.push_back(play.clip);
    return out;
  }
};

// The figures on a hanging rope, taken while they still hang there.
std::vector<G8_CharacterFall*> Figures(engine::Transform* rope) {
  std::vector<G8_CharacterFall*> out;
  for (int k = 0; k < rope->childCount(); ++k)
    if (auto* f = rope->GetChild(k)->gameObject()->GetComponent<G8_CharacterFall>())
      if (f->gameObject()->activeSelf()) out.push_back(f);
  return out;
}

bool Near(Vector3 a, Vector3 b, float eps = 0.02f) { return (a - b).magnitude() < eps; }

// Euler angles read back in [0, 360).
bool NearEuler(Vector3 a, Vector3 b, float eps = 0.2f) {
  auto d = [](float x, float y) {
    float v = std::fmod(std::fabs(x - y), 360.0f);
    return std::min(v, 360.0f - v);
  };
  return d(a.x, b.x) < eps && d(a.y, b.y) < eps && d(a.z, b.z) < eps;
}

}  // namespace

TEST(TugOfWar, TheLevelTableSetsTeamsStepsAndTheBar) {
  const struct {
    int level;
    int team, maxFaller;
    float pulled, rivalsAfterTap, pullDuration, isPulledDuration;
    float minZone, maxZone, timeChange, increase, decrease;
  } table[] = {
      {0, 10, 3, -0.75f, 0.5f, 0.5f, 0.5f, 250, 400, 3.25f, 18, 60},
      {1, 7, 3, -0.75f, 0.75f, 0.75f, 1, 250, 390, 3.15f, 18, 60},
      {2, 6, 3, -0.5f, 0.5f, 0.75f, 0.75f, 250, 380, 3, 17, 55},
      {3, 5, 4, -0.5f, 0.5f, 1, 1, 250, 370, 3, 16, 50},
      {4, 5, 4, -0.25f, 0.5f, 1, 0.75f, 250, 360, 3, 15, 45},
      {5, 5, 4, -0.25f, 0.5f, 1, 0.5f, 250, 350, 3, 14, 40},
      {7, 5, 4, -0.25f, 0.5f, 1, 0.5f, 250, 350, 3, 14, 40},
      {-1, 5, 4, -0.25f, 0.5f, 1, 0.5f, 250, 350, 3, 14, 40},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    Tug g(row.level);
    ASSERT_NE(g.gm, nullptr);
    EXPECT_TRUE(g.gm->isGameplay1);
    EXPECT_EQ(g.ActiveTeam(), row.team);
    EXPECT_EQ(g.ActiveEnemies(), 10);
    EXPECT_FALSE(g.match->Pulled || g.match->CanPull || g.match->CanBePulled);
    EXPECT_TRUE(g.match->IsPulled) << "the rivals take the first step";
    g.Start();
    EXPECT_EQ(g.match->MaxFaller, row.maxFaller);
    EXPECT_FLOAT_EQ(g.match->pulledDistance, row.pulled);
    EXPECT_FLOAT_EQ(g.match->defaultPullValue, row.pulled);
    EXPECT_FLOAT_EQ(g.match->isPulledTmp, row.rivalsAfterTap);
    EXPECT_FLOAT_EQ(g.match->isPulledDistance, 1.25f);
    EXPECT_FLOAT_EQ(g.match->pullDuration, row.pullDuration);
    EXPECT_FLOAT_EQ(g.match->isPulledDuration, row.isPulledDuration);
    EXPECT_FLOAT_EQ(g.match->pullPowerOne, row.pulled / 10);
    EXPECT_FLOAT_EQ(g.match->isPulledPowerOne, 0.125f);
    EXPECT_FLOAT_EQ(g.input->minZoneDistance, row.minZone);
    EXPECT_FLOAT_EQ(g.input->maxZoneDistance, row.maxZone);
    EXPECT_FLOAT_EQ(g.input->timeChangeZone, row.timeChange);
    EXPECT_FLOAT_EQ(g.input->increaseSpeed, row.increase);
    EXPECT_FLOAT_EQ(g.input->decreaseSpeed, row.decrease);
    EXPECT_EQ(g.gm->timeCountdown, 30);
    EXPECT_EQ(g.gm->timerTxt->text, "00:30");
    // Every puller of both teams pulls.
    for (auto& p : g.match->teamAnims)
      if (p->gameObject()->activeSelf()) EXPECT_TRUE(p->anim->GetBool("Start"));
    for (auto& p : g.match->enemyAnims) EXPECT_TRUE(p->anim->GetBool("Start"));
    // The first tap switches the rivals to the level's step.
    g.Tap();
    EXPECT_FLOAT_EQ(g.match->isPulledDistance, row.rivalsAfterTap);
  }
}

TEST(TugOfWar, TheOpeningFlightEndsInTheWatchingPoseWithTheStartPanel) {
  Tug g(0, false);
  EXPECT_FALSE(g.gm->startPanel->activeSelf());
  EXPECT_FALSE(g.gm->gamePlayPanel->activeSelf());
  EXPECT_FALSE(g.gm->effectRedLightBlur->activeSelf());
  EXPECT_FALSE(g.gm->winPanel->activeSelf());
  EXPECT_FALSE(g.gm->losePanel->activeSelf());
  g.t.Seconds(4.8);
  EXPECT_FALSE(g.gm->startPanel->activeSelf());
  g.t.Seconds(0.4);
  EXPECT_TRUE(g.gm->startPanel->activeSelf());
  EXPECT_TRUE(g.gm->gamePlayPanel->activeSelf());
  EXPECT_FALSE(g.gm->gamePlayPanel_GP2->activeSelf());
  EXPECT_TRUE(Near(g.cam->transform()->position(), Vector3(-5.15f, 20.5f, -3)));
  EXPECT_TRUE(NearEuler(g.cam->transform()->eulerAngles(), Vector3(22, 24.25f, 359.685f)));
}

TEST(TugOfWar, TutorialPagesFollowTheButtons) {
  Tug g;
  auto shown = [&] {
    return std::string(g.gm->tut1->activeSelf() ? "1" : "") + (g.gm->tut2->activeSelf() ? "2" : "") +
           (g.gm->tut3->activeSelf() ? "3" : "") + (g.gm->backBtn->activeSelf() ? "<" : "") +
           (g.gm->nextBtn->activeSelf() ? ">" : "");
  };
  g.gm->nextBtn->SetActive(true);  // the scene's page buttons start as the pages need them
  EXPECT_EQ(shown(), "1>");
  g.gm->NextBtn();
  EXPECT_EQ(shown(), "2<>");
  g.gm->NextBtn();
  EXPECT_EQ(shown(), "3<");
  EXPECT_EQ(g.gm->currentPage, 3);
  g.gm->BackBtn();
  EXPECT_EQ(shown(), "2<>");
  g.gm->BackBtn();
  EXPECT_EQ(shown(), "1>");
  g.gm->BackBtn();
  EXPECT_EQ(g.gm->currentPage, 0) << "other pages change only the counter";
  EXPECT_EQ(shown(), "1>");
}

TEST(TugOfWar, WithoutTapsTheRivalsStepOnceAndTheTimeUpLoses) {
  Tug g;
  PopupCounter& popups = g.popups;
  g.Start();
  g.t.Seconds(0.6);
  EXPECT_NEAR(g.z(), 18.75f, 1e-3) << "one rivals' step of 1.25 before the first tap";
  EXPECT_TRUE(g.match->CanBePulled);
  g.t.Seconds(5);
  EXPECT_NEAR(g.z(), 18.75f, 1e-3) << "the handshake stalls until the team has stepped";
  // 20 s after the start the clock turns red and the last-ten cue plays.
  g.t.Seconds(19.4 - 5.6);
  EXPECT_EQ(g.gm->timerTxt->text, "00:11");
  EXPECT_FALSE(std::ranges::count(g.PlayedClips(), "countdown_last_ten_tick"));
  g.t.Seconds(0.7);
  EXPECT_EQ(g.gm->timerTxt->text, "00:10");
  EXPECT_GT(g.gm->timerTxt->color.r, 0.9f);
  EXPECT_LT(g.gm->timerTxt->color.g, 0.3f);
  EXPECT_EQ(std::ranges::count(g.PlayedClips(), "countdown_last_ten_tick"), 1);
  g.t.Seconds(30.9 - 20.1);
  EXPECT_EQ(g.gm->timerTxt->text, "00:00");
  EXPECT_FALSE(g.gm->isLose);
  g.t.Seconds(0.2);
  EXPECT_TRUE(g.gm->isLose);
  EXPECT_FALSE(g.gm->isWin);
  g.t.Seconds(10);
  EXPECT_EQ(popups.endGame, 1);
  EXPECT_EQ(popups.revive, 0);
  ASSERT_NE(g.EndPopup(), nullptr);
  EXPECT_FALSE(g.EndPopup()->isWin);
}

TEST(TugOfWar, ARopeExactlyAtTheStartWinsAtTimeUpWithThePreWinPose) {
  Tug g;
  g.match->IsPulled = false;  // nobody steps
  g.Start();
  g.t.Seconds(30.9);
  EXPECT_FALSE(g.gm->isWin);
  EXPECT_FLOAT_EQ(g.z(), 17.5f);
  g.t.Seconds(0.2);
  EXPECT_TRUE(g.gm->isWin);
  EXPECT_FALSE(g.gm->isLose);
  g.t.Seconds(1.0);
  EXPECT_TRUE(Near(g.cam->transform()->position(), Vector3(-5, 20, 15)));
  EXPECT_TRUE(NearEuler(g.cam->transform()->eulerAngles(), Vector3(55, 65, 0)));
  EXPECT_FALSE(g.cam->outlineEffect->enabled()) << "the outlines go before the win tour";
}

TEST(TugOfWar, TheBarRisesByTapsDrainsAndColoursByTheZone) {
  Tug g;
  g.Start();
  auto* slider = g.input->statusSlider.get();
  EXPECT_FLOAT_EQ(slider->value(), 40 - 60.0f / 60);  // one frame of draining after the start
  slider->SetValue(40);
  engine::Input::PushPointerDown(engine::Vector2(540, 900));
  g.t.Frames(1);
  EXPECT_NEAR(slider->value(), 40 + 18 - 60.0f / 60, 1e-3);
  engine::Input::PushPointerUp(engine::Vector2(540, 900));
  g.t.Seconds(1.5);
  EXPECT_FLOAT_EQ(slider->value(), 0) << "a bar at 0 is not drained further";
  for (int k = 0; k < 8; ++k) g.Tap();
  EXPECT_LE(slider->value(), 100);
  slider->SetValue(100);
  g.Tap();
  EXPECT_LE(slider->value(), 100);
  EXPECT_GT(slider->value(), 97);

  // In and out of the zone: the fill's colour, the requests and the red blur.
  g.input->topZone->SetAnchoredPosition({0, 200});
  g.input->botZone->SetAnchoredPosition({0, -200});
  g.input->canChangeZone = true;  // keep the markers where they are
  g.input->NormalizedZone();
  slider->SetValue(50);
  g.t.Frames(1);
  EXPECT_TRUE(g.input->InSafeZone);
  const engine::Color in = g.input->fill->color;
  EXPECT_NEAR(in.r, 0.1f, 1e-4);
  EXPECT_NEAR(in.g, 0.9f, 1e-4);
  EXPECT_NEAR(in.b, 0, 1e-4);
  EXPECT_FALSE(g.gm->effectRedLightBlur->activeSelf());
  slider->SetValue(10);
  g.t.Frames(1);
  EXPECT_FALSE(g.input->InSafeZone);
  const engine::Color out = g.input->fill->color;
  EXPECT_NEAR(out.r, 0.9f, 1e-4);
  EXPECT_NEAR(out.g, 0.1f, 1e-4);
  EXPECT_TRUE(g.gm->effectRedLightBlur->activeSelf()) << "the screen's edge goes red while the rivals pull";
  // A handle exactly on an edge is out.
  g.input->decreaseSpeed = 0;
  slider->SetValue(g.input->normalizedTop);
  g.t.Frames(1);
  EXPECT_FALSE(g.input->InSafeZone);
  slider->SetValue(g.input->normalizedBot);
  g.t.Frames(1);
  EXPECT_FALSE(g.input->InSafeZone);
  // A tap outside raises the bar and leaves a ripple, but takes nothing from the team's step.
  g.match->CanPull = true;
  g.match->CanBePulled = false;
  slider->SetValue(5);
  g.Tap();
  EXPECT_TRUE(g.match->CanPull);
  EXPECT_NE(g.input->canvas_trans->childCount(), 0);
}

TEST(TugOfWar, TheZoneAlternatesLowAndHighWithinTheLevelsWidths) {
  Tug g(3);
  g.Start();
  std::vector<std::pair<double, bool>> moves;  // when each move ended, and whether it was low
  float lastTop = g.input->currentTop;
  const double start = engine::Time::time();
  while (engine::Time::time() - start < 22) {
    g.t.Frames(1);
    if (g.input->currentTop != lastTop) {
      lastTop = g.input->currentTop;
      const float top = g.input->currentTop, bot = g.input->currentBot;
      const float width = top - bot;
      EXPECT_GT(width, 250);
      EXPECT_LT(width, 370);
      const bool low = top <= 75 && bot <= -75;
      const bool high = top >= 75 && bot >= -75;
      EXPECT_TRUE(low || high) << top << " " << bot;
      moves.emplace_back(engine::Time::time() - start, low);
    }
  }
  ASSERT_GE(moves.size(), 5u);
  for (std::size_t k = 0; k < moves.size(); ++k) {
    EXPECT_EQ(moves[k].second, k % 2 == 0) << "lower, upper, lower... (move " << k << ")";
    EXPECT_NEAR(moves[k].first, 3.5 * static_cast<double>(k + 1), 0.1) << k;
  }
}

TEST(TugOfWar, TapsKeptInTheZoneWinTheMatch) {
  Tug g;
  g.Start();
  g.KeepInZone(30);
  EXPECT_TRUE(g.gm->isWin);
  EXPECT_FALSE(g.gm->isLose);
  EXPECT_TRUE(g.z() <= 10 || g.match->EnemyTeamFall >= 3) << g.z();
  EXPECT_LE(g.z(), 17.5f);
}

TEST(TugOfWar, TapsKeptInTheZoneDragTheRopeToTheWinLine) {
  Tug g;
  g.Start();
  // Nobody falls in this one: the win comes from the rope's place alone.
  for (auto& p : g.match->enemyAnims) p->canScream = false;
  g.KeepInZone(30);
  EXPECT_TRUE(g.gm->isWin);
  EXPECT_LE(g.z(), 10.0f);
  EXPECT_GT(g.z(), 8.5f);
}

TEST(TugOfWar, FallsWeakenTheTeamsFromTheSecondAndTheThirdDecides) {
  for (bool mine : {true, false}) {
    SCOPED_TRACE(mine ? "the team" : "the rivals");
    Tug g;
    g.Start();
    g.Tap();  // the rivals' step is the level's from the first tap
    auto& side = mine ? g.match->teamAnims : g.match->enemyAnims;
    float& step = mine ? g.match->pulledDistance : g.match->isPulledDistance;
    const float first = step;
    side[0]->Falling();
    side[0]->Falling();  // a puller counts once
    EXPECT_EQ(mine ? g.match->MyTeamFall : g.match->EnemyTeamFall, 1);
    EXPECT_FLOAT_EQ(step, first);
    side[1]->Falling();
    EXPECT_FLOAT_EQ(step, mine ? -0.675f : 0.375f);
    g.t.Frames(1);
    EXPECT_FALSE(g.gm->isWin || g.gm->isLose);
    side[2]->Falling();
    g.t.Frames(1);
    EXPECT_EQ(g.gm->isLose, mine);
    EXPECT_EQ(g.gm->isWin, !mine);
  }
}

TEST(TugOfWar, PullersDraggedOverTheEdgeFallScreamOnceAndDieOnTheFloor) {
  Tug g;
  g.match->IsPulled = false;  // the rope stays where it is
  g.Start();
  G8_PlayerController* p = g.match->enemyAnims[0].get();
  g.Drop(p);
  g.t.Frames(3);
  EXPECT_TRUE(p->isFell);
  EXPECT_EQ(p->transform()->parent(), nullptr) << "it no longer moves with the match";
  EXPECT_EQ(g.match->EnemyTeamFall, 1);
  EXPECT_TRUE(p->anim->GetBool("Fall"));
  const auto screams = [&] {
    auto clips = g.PlayedClips();
    return std::ranges::count(clips, "scream_fall_high") + std::ranges::count(clips, "scream_fall_low");
  };
  EXPECT_EQ(screams(), 1);
  g.t.Seconds(3);
  EXPECT_EQ(screams(), 1);
  EXPECT_EQ(g.match->EnemyTeamFall, 1);
  EXPECT_TRUE(p->isDie);
  EXPECT_TRUE(p->anim->GetBool("Die"));
  auto* die = p->GetComponent<G8_DieCheck>();
  EXPECT_TRUE(die->effectBlood->activeSelf());
  EXPECT_TRUE(die->dieCol->activeSelf());
  EXPECT_FALSE(die->col->enabled());
  EXPECT_EQ(std::ranges::count(g.PlayedClips(), "body_hit_floor"), 1);
  EXPECT_LT(p->transform()->position().y, -13);
}

TEST(TugOfWar, EdgeZonesHalveTheOtherSidesStepAfterTheFirstTapOnly) {
  Tug g;
  g.Start();
  g.match->IsPulled = false;
  g.t.Frames(2);
  auto at = [&](float z) {
    Vector3 p = g.match->transform()->position();
    p.z = z;
    g.match->transform()->SetPosition(p);
    g.t.Frames(3);
  };
  // Before the first tap nothing changes.
  at(19.5f);
  EXPECT_FLOAT_EQ(g.match->isPulledDistance, 1.25f);
  at(17.5f);
  EXPECT_FLOAT_EQ(g.match->isPulledDistance, 1.25f);
  g.input->notTap = false;
  g.match->isPulledDistance = 0.5f;
  at(19.5f);
  EXPECT_FLOAT_EQ(g.match->isPulledDistance, 0.25f) << "near the team's edge the rivals pull at half";
  at(17.5f);
  EXPECT_FLOAT_EQ(g.match->isPulledDistance, 0.5f);
  at(15.5f);
  EXPECT_FLOAT_EQ(g.match->pulledDistance, -0.375f) << "near the rivals' edge the team pulls at half";
  at(17.5f);
  EXPECT_FLOAT_EQ(g.match->pulledDistance, -0.75f);
  // Entered before the first tap and left after it: multiplied without having been divided.
  g.input->notTap = true;
  at(19.5f);
  g.input->notTap = false;
  at(17.5f);
  EXPECT_FLOAT_EQ(g.match->isPulledDistance, 1.0f);
}

TEST(TugOfWar, ALossCutsTheTeamsRopeAndOpensTheLostPopupAtOnce) {
  Tug g;
  g.Start();
  const float bladeY = g.blade->transform()->localPosition().y;
  for (int k = 0; k < 3; ++k) g.match->teamAnims[static_cast<std::size_t>(k)]->Falling();
  g.t.Frames(1);
  ASSERT_TRUE(g.gm->isLose);
  const std::vector<G8_CharacterFall*> figures = Figures(g.match->myHangingRope.get());
  ASSERT_FALSE(g.gm->listGrumbo.empty());
  g.t.Frames(1);
  for (auto& m : g.gm->listGrumbo) {
    EXPECT_EQ(m->transTarget.get(), m->transTargetLose.get()) << "sent to the losers at once";
    EXPECT_FALSE(m->isHunting);
  }
  EXPECT_FALSE(g.match->myTeam->activeSelf());
  EXPECT_FALSE(g.match->rope->activeSelf());
  EXPECT_TRUE(g.match->myHangingRope->gameObject()->activeSelf());
  EXPECT_TRUE(g.match->enemyPullRope->activeSelf());
  EXPECT_TRUE(g.gm->effectRedLight->activeSelf());
  EXPECT_EQ(g.match->flag->transform()->parent(), nullptr);
  g.t.Seconds(0.95);
  EXPECT_FLOAT_EQ(g.blade->transform()->localPosition().y, bladeY) << "the blade waits a second";
  EXPECT_EQ(g.popups.endGame, 0);
  g.t.Seconds(0.15);
  EXPECT_LT(g.blade->transform()->localPosition().y, bladeY);
  EXPECT_FALSE(g.blade->finishGuillotine);
  g.t.Seconds(0.25);
  EXPECT_TRUE(g.blade->finishGuillotine);
  EXPECT_NEAR(g.blade->transform()->localPosition().y, bladeY - 8.6f, 1e-3);
  g.t.Frames(2);
  EXPECT_TRUE(g.gm->isEndGame);
  EXPECT_EQ(g.popups.endGame, 1);
  ASSERT_NE(g.EndPopup(), nullptr);
  EXPECT_FALSE(g.EndPopup()->isWin);
  EXPECT_FALSE(g.EndPopup()->isLoseItRevive);
  EXPECT_FALSE(g.gm->gamePlayPanel->activeSelf());
  EXPECT_FALSE(g.gm->effectRedLight->activeSelf());
  EXPECT_FALSE(g.match->flag->activeSelf());
  for (auto& p : g.match->enemyAnims) EXPECT_TRUE(p->anim->GetBool("Win"));
  // The hanging figures let go and drop; the rope falls with them.
  auto* rope = g.match->myHangingRope.get();
  EXPECT_TRUE(rope->gameObject()->GetComponent<engine::Rigidbody>()->useGravity());
  EXPECT_FALSE(rope->gameObject()->GetComponent<engine::Animator>()->enabled());
  ASSERT_FALSE(figures.empty());
  const float y0 = figures[0]->transform()->position().y;
  g.t.Seconds(1);
  for (auto* f : figures) {
    EXPECT_TRUE(f->canFall);
    EXPECT_EQ(f->transform()->parent(), nullptr);
    EXPECT_FALSE(f->col->isTrigger());
  }
  EXPECT_LT(figures[0]->transform()->position().y, y0 - 2);
  // The camera turns to watch the losers, then goes down to the gap.
  EXPECT_TRUE(Near(g.cam->transform()->position(), Vector3(-5, 20, 14), 0.05f) ||
              g.cam->transform()->position().y < 20);
  g.t.Seconds(4);
  EXPECT_TRUE(Near(g.cam->transform()->position(), Vector3(-9, 3, 15)));
  EXPECT_EQ(g.popups.endGame, 1);
  EXPECT_EQ(g.popups.revive, 0);
}

TEST(TugOfWar, TheMonstersSetOffForTheLosersTwoSecondsAfterALoss) {
  Tug g;
  g.Start();
  for (int k = 0; k < 3; ++k) g.match->teamAnims[static_cast<std::size_t>(k)]->Falling();
  g.t.Frames(2);
  ASSERT_EQ(g.gm->listGrumbo.size(), 3u);
  std::vector<Vector3> at;
  for (auto& m : g.gm->listGrumbo) at.push_back(m->transform()->position());
  g.t.Seconds(1.9);
  for (auto& m : g.gm->listGrumbo) EXPECT_FALSE(m->isHunting);
  g.t.Seconds(0.2);
  for (auto& m : g.gm->listGrumbo) EXPECT_TRUE(m->isHunting);
  g.t.Seconds(4);
  for (std::size_t k = 0; k < at.size(); ++k) {
    auto* m = g.gm->listGrumbo[k].get();
    EXPECT_TRUE(m->isEating) << "arrived and sat down";
    EXPECT_LT((m->transform()->position() - m->transTargetLose->position()).magnitude(), 1.01f);
  }
}

TEST(TugOfWar, AWinCutsTheRivalsRopeAndToursBeforeTheWonPopup) {
  Tug g;
  g.Start();
  for (int k = 0; k < 3; ++k) g.match->enemyAnims[static_cast<std::size_t>(k)]->Falling();
  g.t.Frames(1);
  ASSERT_TRUE(g.gm->isWin);
  EXPECT_FALSE(g.match->enemyTeam->activeSelf());
  EXPECT_TRUE(g.match->enemyHangingRope->gameObject()->activeSelf());
  EXPECT_TRUE(g.match->myPullRope->activeSelf());
  double blade = -1;
  const double start = engine::Time::time();
  while (engine::Time::time() - start < 12 && g.popups.endGame == 0) {
    g.t.Frames(1);
    if (blade < 0 && g.blade->finishGuillotine) blade = engine::Time::time();
    if (blade > 0 && engine::Time::time() - blade > 3.5 && engine::Time::time() - blade < 3.6)
      EXPECT_TRUE(Near(g.cam->transform()->position(), Vector3(-9, 3, 15)));
  }
  ASSERT_GT(blade, 0);
  EXPECT_NEAR(blade - start, 1.25, 0.05);
  for (auto& m : g.gm->listGrumbo) {
    EXPECT_EQ(m->transTarget.get(), m->transTargetWin.get()) << "sent once the blade is down";
    EXPECT_TRUE(m->isHunting);
  }
  ASSERT_EQ(g.popups.endGame, 1);
  EXPECT_NEAR(engine::Time::time() - blade, 7.5, 0.05);
  EXPECT_TRUE(Near(g.cam->transform()->position(), Vector3(0.85f, 33, 14)));
  EXPECT_TRUE(NearEuler(g.cam->transform()->eulerAngles(), Vector3(45, 180, 0)));
  ASSERT_NE(g.EndPopup(), nullptr);
  EXPECT_TRUE(g.EndPopup()->isWin);
  for (auto& p : g.match->teamAnims) {
    EXPECT_TRUE(p->anim->GetBool("Win"));
    EXPECT_TRUE(p->anim->GetBool("Dance")) << "they dance 3 s after the blade";
  }
  EXPECT_FALSE(g.match->myPullRope->activeSelf());
  EXPECT_FALSE(g.match->flag->activeSelf());
}

TEST(TugOfWar, LooksStayInTheFirstSeasonAndComeFromTheHairListsLater) {
  {
    Tug g(0);
    for (auto& p : g.match->teamAnims) EXPECT_EQ(p->playerSkinManager->gameObject()->activeSelf(), true);
    const int scene[10] = {2, 4, 0, 9, 6, 11, 1, 3, 8, 5};
    for (int i = 0; i < 10; ++i) {
      if (i == 1) continue;  // the user's own puller wears the record's look
      EXPECT_EQ(g.match->teamAnims[static_cast<std::size_t>(i)]->playerSkinManager->idSkin_Hair, scene[i]);
      EXPECT_EQ(g.match->teamAnims[static_cast<std::size_t>(i)]->hairStyleName, "Hair_" + std::to_string(scene[i]));
    }
  }
  std::set<int> teamHair, enemyHair;
  for (int run = 0; run < 6; ++run) {
    Tug g(1);
    const auto& women = DataManager::ins->list_IDHairWoman;
    const auto& men = DataManager::ins->list_IDHairMan;
    for (std::size_t i = 0; i < 10; ++i) {
      G8_PlayerController* p = g.match->teamAnims[i].get();
      if (i == 1) continue;
      const int id = p->playerSkinManager->idSkin_Hair;
      teamHair.insert(id);
      EXPECT_TRUE(id == 0 || id == 16 || std::ranges::count(women, id)) << id;
      const int e = g.match->enemyAnims[i]->playerSkinManager->idSkin_Hair;
      enemyHair.insert(e);
      EXPECT_TRUE(std::ranges::count(men, e)) << e;
    }
  }
  EXPECT_GT(teamHair.size(), 2u);
  EXPECT_GT(enemyHair.size(), 2u);
}

TEST(TugOfWar, TheHangingFiguresTakeTheStandingPullersLooks) {
  const struct {
    int level;
    std::vector<int> fallen;
    std::vector<int> hidden, unchanged;
  } table[] = {
      {0, {3, 6}, {}, {8, 9}},
      {1, {}, {7, 8, 9}, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    Tug g(row.level);
    g.Start();
    auto* manager = g.match->myHangingRope->GetComponentInChildren<G8_HairManager>(true);
    ASSERT_NE(manager, nullptr);
    for (int i : row.fallen) g.match->teamAnims[static_cast<std::size_t>(i)]->isFell = true;
    g.match->myHangingRope->gameObject()->SetActive(true);
    std::vector<std::string> standing;
    for (auto& p : g.match->teamAnims)
      if (!p->isFell) standing.push_back(p->hairStyleName);
    for (std::size_t j = 0; j < manager->characterFallGO.size(); ++j) {
      SCOPED_TRACE(j);
      const bool hidden = std::ranges::count(row.hidden, static_cast<int>(j)) > 0;
      EXPECT_EQ(manager->characterFallGO[j]->activeSelf(), !hidden);
      if (hidden) continue;
      auto* hair = manager->characterFalling[j]->transform();
      std::vector<std::string> on;
      for (int k = 1; k < hair->childCount(); ++k)
        if (hair->GetChild(k)->gameObject()->activeSelf()) on.push_back(hair->GetChild(k)->gameObject()->name);
      if (std::ranges::count(row.unchanged, static_cast<int>(j))) {
        auto* own = manager->characterFallGO[j]->GetComponentInChildren<PlayerSkinManager>();
        EXPECT_EQ(on, std::vector<std::string>{"Hair_" + std::to_string(own->idSkin_Hair)});
      } else {
        EXPECT_EQ(on, std::vector<std::string>{standing[j]});
      }
    }
  }
}

TEST(TugOfWar, ALossByFallsJustBeforeTheTimeUpEndsInOneLostPopup) {
  Tug g;
  g.match->IsPulled = false;  // the rope stays at the start: the time-up would win
  g.Start();
  g.t.Seconds(30.9);
  ASSERT_FALSE(g.gm->isWin || g.gm->isLose);
  for (int k = 0; k < 3; ++k) g.match->teamAnims[static_cast<std::size_t>(k)]->Falling();
  g.t.Seconds(12);
  EXPECT_TRUE(g.gm->isLose);
  EXPECT_FALSE(g.gm->isWin) << "the first result stands";
  EXPECT_EQ(g.popups.endGame, 1);
  ASSERT_NE(g.EndPopup(), nullptr);
  EXPECT_FALSE(g.EndPopup()->isWin);
}

TEST(TugOfWar, TwoFallsInOneFrameStillDecide) {
  Tug g;
  g.Start();
  g.match->teamAnims[0]->Falling();
  g.t.Frames(1);
  // Two more in one frame: the count passes the limit without ever equalling it in a frame.
  g.match->teamAnims[1]->Falling();
  g.match->MaxFaller = 2;
  g.match->teamAnims[2]->Falling();
  g.t.Frames(1);
  EXPECT_TRUE(g.gm->isLose);
  g.t.Seconds(3);
  EXPECT_EQ(g.popups.endGame, 1);
  ASSERT_NE(g.EndPopup(), nullptr);
  EXPECT_FALSE(g.EndPopup()->isWin);
}

TEST(TugOfWar, AFigureLandingOnAFloorWithoutSoundPlaysNothing) {
  Tug g;
  g.Start();
  engine::GameObject* floor = engine::GameObject::Find("Floor");
  ASSERT_NE(floor, nullptr);
  engine::DestroyImmediate(floor->GetComponent<SoundObject>());
  const std::vector<G8_CharacterFall*> figures = Figures(g.match->myHangingRope.get());
  for (int k = 0; k < 3; ++k) g.match->teamAnims[static_cast<std::size_t>(k)]->Falling();
  g.t.Seconds(6);
  int dead = 0;
  for (auto* f : figures)
    if (f->anim && f->anim->isDie) ++dead;
  EXPECT_GT(dead, 0);
  EXPECT_EQ(std::ranges::count(g.PlayedClips(), "body_hit_floor"), 0);
}

TEST(TugOfWar, NoRootReadsAsLevelZeroAndAnEmptyHairListKeepsTheLook) {
  {
    Tug g(2);
    EXPECT_EQ(G8_GameManager::Level(), 2);
    GameManager::ins->levelMinigame = 0;
  }
  EXPECT_EQ(G8_GameManager::Level(), 0) << "no root";
  Tug g(0);
  GameManager::ins->levelMinigame = 2;
  DataManager::ins->list_IDHairWoman.clear();
  DataManager::ins->list_IDHairMan.clear();
  G8_PlayerController* rival = g.match->enemyAnims[0].get();
  const int before = rival->playerSkinManager->idSkin_Hair;
  rival->SetSkin();
  EXPECT_EQ(rival->playerSkinManager->idSkin_Hair, before);
  // A team puller keeps its look too unless the draw picks one of the two fixed styles.
  G8_PlayerController* mate = g.match->teamAnims[0].get();
  for (int k = 0; k < 30; ++k) {
    const int was = mate->playerSkinManager->idSkin_Hair;
    mate->SetSkin();
    const int now = mate->playerSkinManager->idSkin_Hair;
    EXPECT_TRUE(now == was || now == 0 || now == 16) << now;
  }
}

TEST(TugOfWar, PushLabelsAndRipples) {
  Tug g;
  g.Start();
  for (auto& label : g.gm->pushTxts) EXPECT_FALSE(label->activeSelf());
  for (std::size_t k = 0; k < g.gm->pushTxts.size(); ++k) g.gm->CheckPushText();
  for (auto& label : g.gm->pushTxts) EXPECT_TRUE(label->activeSelf());
  g.gm->CheckPushText();  // all in use: none more
  g.t.Seconds(0.85);
  for (auto& label : g.gm->pushTxts) {
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FLOAT_EQ(engine::ui::AsRect(label->transform())->anchoredPosition().y, 204);
  }
  g.Tap();
  EXPECT_EQ(g.input->canvas_trans->childCount(), 1);
  g.t.Seconds(0.6);
  EXPECT_EQ(g.input->canvas_trans->childCount(), 0) << "a ripple goes after half a second";
  g.gm->isWin = true;
  g.input->Update();
  g.Tap();
  EXPECT_EQ(g.input->canvas_trans->childCount(), 0);
}

TEST(TugOfWar, TheRestartLoadsTheSceneAgainByItsIndex) {
  Tug g;
  g.Start();
  engine::Ref<G8_MatchManager> before(g.match);
  g.gm->RestarGame();
  g.t.Frames(2);
  EXPECT_EQ(g.t.world.activeSceneName(), "TugOfWar_Reskin_2");
  ASSERT_TRUE(G8_MatchManager::Ins);
  EXPECT_FALSE(before) << "the scene was built again";
  EXPECT_FALSE(G8_GameManager::Ins->isStartGame);
}

TEST(TugOfWar, TheTimingBarPullsForWhoeverTheTapLandsFor) {
  Tug g;
  auto* gp2 = G8_InputController_GP2::Ins.get();
  ASSERT_NE(gp2, nullptr);
  g.gm->gamePlayPanel_GP2->SetActive(true);
  gp2->SetSafeZone(325, 0, 0, 2);
  EXPECT_FLOAT_EQ(gp2->greenZoneLimit, 325 * 0.5f * 50 / 400);
  EXPECT_FLOAT_EQ(gp2->handleSpeed, 2);
  EXPECT_FLOAT_EQ(gp2->greenSafeZone->sizeDelta().x, 325);
  g.gm->isStartGame = true;
  g.input->SetEnabled(false);  // only the timing bar reads the taps here
  g.match->MaxFaller = 3;
  g.match->isPulledTmp = 0.5f;
  gp2->statusSlider->SetValue(10);
  g.t.Frames(1);
  EXPECT_NEAR(gp2->statusSlider->value(), 12, 1e-4) << "the handle runs by its speed a frame";
  // A tap outside the middle: the rivals pull and the red blinks.
  g.match->Pulled = false;
  g.match->IsPulled = false;
  g.match->CanPull = g.match->CanBePulled = true;
  gp2->statusSlider->SetValue(10);
  g.Tap();
  EXPECT_FALSE(gp2->notTap);
  EXPECT_FLOAT_EQ(g.match->isPulledDistance, 0.5f);
  EXPECT_TRUE(g.gm->effectRedLightBlur->activeSelf());
  g.t.Seconds(0.3);
  EXPECT_FALSE(g.gm->effectRedLightBlur->activeSelf());
  // A tap in the middle: the team pulls.
  g.match->CanPull = g.match->CanBePulled = true;
  g.match->Pulled = false;
  gp2->statusSlider->SetValue(50);
  gp2->reachMax = false;
  g.Tap();
  EXPECT_TRUE(g.gm->pushTxts[0]->activeSelf());
}
