// Choice-mode days: taps to the left or right pane, falls, revives, the goal and the clock.
#include <gtest/gtest.h>

#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/glass_bridge/ManageCamGlass.h"
#include "minigames/glass_bridge/ManageSubCamFXBrenvik.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/glass_bridge/TransformUtils.h"
#include "minigames/glass_bridge/GoalGlassObj.h"
#include "minigames/glass_bridge/ManageSoundBrenvik.h"
#include "minigames/glass_bridge/ManageWonCam.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "tests/minigames/glass_bridge/GlassKit.h"

using namespace glasstest;
using engine::Vector3;

namespace {

// Plays whole rounds of the glass bridge in simulated time through the Glass kit, which builds the
// scene and its player, hub, clock and popups. A round is started with Start, or with StartChoice
// when the clock must already run; Choose then taps a side and lets the jump finish. Tests step
// time and read the resulting state, setting the advert outcome before a revive or a hint asks for
// it. Some tests skip the jumps and raise the hub's static events or call SetPlayerWon directly,
// to look at the clock, cameras or sound alone.
TEST(GlassChoice, TheBridgeIsBuiltByLevelWithTheGoalHalfASpacingBeyond) {
  Glass g;
  ASSERT_NE(g.hub, nullptr);
  EXPECT_TRUE(g.hub->isNewGamePlay);
  const auto rows = g.Rows();
  ASSERT_EQ(rows.size(), 4u) << "the start platform and three rows";
  const Vector3 start = g.gen->groundStart->position();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_NEAR(rows[i]->transform()->position().z, start.z + 4.0f * static_cast<float>(i), 1e-4f);
    EXPECT_EQ(rows[i - 1]->nextGround.get(), rows[i]->gameObject());
  }
  engine::GameObject* goal = rows.back()->nextGround.get();
  ASSERT_NE(goal, nullptr);
  EXPECT_NE(goal->name.find("Goal"), std::string::npos);
  // The third row stands 4 * 3 = 12 beyond the start and half a spacing adds 2, hence 14.
  EXPECT_NEAR(goal->transform()->position().z, start.z + 14, 1e-4f);
  EXPECT_EQ(g.player->nextGlass.get(), rows[1]->gameObject()) << "standing on the start platform";
  // The start platform is set up like a row, its two tiles drawn at random like panes.
  EXPECT_TRUE(rows[0]->isSetUp());
  ASSERT_NE(rows[0]->glass1.get(), nullptr);
  ASSERT_NE(rows[0]->glass2.get(), nullptr);
  EXPECT_NE(rows[0]->glass1.get(), rows[0]->glass2.get());
  EXPECT_EQ(rows[0]->nextGround.get(), rows[1]->gameObject());
  // Each row: one pane breaks (a trigger), the other holds.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // A trigger reports the touch but does not carry the body, so the player drops through; the
    // other pane needs a solid collider to stand on.
    EXPECT_TRUE(rows[i]->BreakableGlass()->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_FALSE(rows[i]->SafeGlass()->GetComponent<engine::BoxCollider>()->isTrigger());
  }
}

TEST(GlassChoice, RowsFollowTheLevelAndTheRecordsCap) {
  for (int level : {1, 3, 5}) {
    SCOPED_TRACE(level);
    Glass g({.level = level});
    // Level 1 gives 3 + 1 = 4 rows and level 3 gives 6, while level 5 would give 8 and is cut to
    // 7. The start platform is counted on top.
    const int want = level == 1 ? 4 : level == 3 ? 6 : 7;
    EXPECT_EQ(static_cast<int>(g.Rows().size()), want + 1);
    EXPECT_TRUE(g.hub->isNewGamePlay) << "odd levels play choice mode";
  }
}

TEST(GlassChoice, TheClockStartsOnlyAfterEverySafePaneWasShown) {
  Glass g;
  ASSERT_FALSE(g.hud->canGlobalCD);
  g.Start();
  // One second to the start, a frame, 0.3 s for each of four children, 1.5 s and 1 s.
  g.t.Seconds(1.0 + 1.2 + 1.5 + 0.9);
  EXPECT_FALSE(g.hud->canGlobalCD);
  const Vector3 before = g.pos();
  g.player->OnClickSelectGlass(1);
  g.t.Seconds(0.1);
  EXPECT_FALSE(g.player->jumping) << "a tap before the clock runs does nothing";
  EXPECT_EQ(g.pos(), before);
  // Brings the total to 5.0 s, past the end of the sequence.
  g.t.Seconds(0.3);
  EXPECT_TRUE(g.hud->canGlobalCD);
  auto* cam = engine::Camera::main();
  g.t.Seconds(3);
  EXPECT_LE(cam->fieldOfView, 60.0f) << "the glide brought the view down to 60";
}

TEST(GlassChoice, TheSafePaneHoldsAndTheCameraNeverMovesSideways) {
  Glass g;
  g.StartChoice();
  auto rows = g.Rows();
  auto* cam = engine::Camera::main();
  const float camX = cam->transform()->position().x;
  // The holding side is drawn at random, so the row is asked which button leads to it. A fixed
  // button would make the result depend on the draw.
  g.Choose(Glass::SafeButton(rows[1]));
  EXPECT_FALSE(g.player->jumping);
  EXPECT_NEAR(g.pos().x, rows[1]->SafeGlass()->transform()->position().x, 0.05f);
  EXPECT_GT(g.pos().y, rows[1]->transform()->position().y - 0.2f) << "standing on it";
  EXPECT_TRUE(g.player->canFX);
  // Landing moves the target on by one row, which is what lets the next tap aim at the following
  // panes.
  EXPECT_EQ(g.player->nextGlass.get(), rows[2]->gameObject());
  EXPECT_NEAR(cam->transform()->position().x, camX, 1e-3f);
  g.Choose(Glass::SafeButton(rows[2]));
  EXPECT_NEAR(cam->transform()->position().x, camX, 1e-3f);
}

TEST(GlassChoice, ASecondTapWhileJumpingIsIgnored) {
  Glass g;
  g.StartChoice();
  auto rows = g.Rows();
  g.player->OnClickSelectGlass(Glass::SafeButton(rows[1]));
  // A few frames put the player in mid-air, where the second tap must arrive to be a real test.
  g.t.Frames(5);
  ASSERT_TRUE(g.player->jumping);
  // Aims at the pane that breaks, so if the tap were accepted, both the landing position and canFX
  // would show it.
  g.player->OnClickSelectGlass(Glass::BreakButton(rows[1]));
  g.t.Seconds(1.0);
  EXPECT_NEAR(g.pos().x, rows[1]->SafeGlass()->transform()->position().x, 0.05f);
  EXPECT_TRUE(g.player->canFX);
}

TEST(GlassChoice, TheBreakableOneFallsAndARevivedPlayerStartsAgainWithAFullClock) {
  Glass g;
  g.StartChoice();
  auto rows = g.Rows();
  g.Choose(Glass::SafeButton(rows[1]));
  g.Choose(Glass::BreakButton(rows[2]));
  EXPECT_FALSE(g.player->canFX);
  EXPECT_FALSE(rows[2]->BreakableGlass()->activeSelf()) << "the pane broke";
  EXPECT_FALSE(rows[2]->isPerfect);
  // Cleared by the fall and set again only once the revive is complete, so it marks a revive as
  // pending in between.
  EXPECT_FALSE(g.hub->canCallRevive);
  EXPECT_EQ(g.RevivePopup(), nullptr) << "the popup waits a second and a half more";
  g.t.Seconds(2.5);
  Popup_Revive* revive = g.RevivePopup();
  ASSERT_NE(revive, nullptr);
  EXPECT_TRUE(SceneManager::ins->isPause);
  // The 2.5 s wait alone takes 30 down to 27.5, and the time spent falling before it brings the
  // clock lower still.
  EXPECT_LT(g.hud->globalCountDown, 27.5f) << "the clock ran while it fell";
  const float paused = g.hud->globalCountDown;
  g.t.Seconds(1);
  EXPECT_FLOAT_EQ(g.hud->globalCountDown, paused) << "and stands while the popup is up";
  // The outcome has to be chosen before the button is pressed, because the button is what requests
  // the advert.
  g.ads.outcome = loadingtest::Advert::Completed;
  revive->Btn_ReviveByAds();
  g.t.Frames(2);
  EXPECT_FALSE(SceneManager::ins->isPause);
  EXPECT_TRUE(g.player->canFX);
  EXPECT_TRUE(g.hub->canCallRevive);
  EXPECT_NEAR((g.pos() - g.player->startPost).magnitude(), 0, 0.1f) << "back at the start";
  // The revive refills the clock to 30 instead of resuming the paused value; the tolerance covers
  // the frames that have run since.
  EXPECT_NEAR(g.hud->globalCountDown, 30, 0.05f);
  EXPECT_FALSE(rows[2]->BreakableGlass()->activeSelf()) << "broken panes stay broken";
  // From the start again: the next jump goes to the first row.
  g.t.Seconds(0.5);
  EXPECT_EQ(g.player->nextGlass.get(), rows[1]->gameObject());
}

TEST(GlassChoice, FallingThroughAPaneIntoTheDropRaisesTheFallOnce) {
  Glass g;
  g.StartChoice();
  int falls = 0;
  BrenvikHandle::OnPlayerFall.AddListener([&] { ++falls; });
  auto rows = g.Rows();
  g.Choose(Glass::BreakButton(rows[1]));
  // Long enough to pass the pane and go on into the drop. Both belong to one fall, so the event
  // must not be raised a second time on the way down.
  g.t.Seconds(2.0);
  EXPECT_LT(g.pos().y, 0) << "down in the drop";
  EXPECT_EQ(falls, 1);
}

TEST(GlassChoice, GivingUpSendsTheMonstersAndEndsInTheLostPopup) {
  Glass g;
  g.StartChoice();
  auto rows = g.Rows();
  g.Choose(Glass::BreakButton(rows[1]));
  g.t.Seconds(2.5);
  Popup_Revive* revive = g.RevivePopup();
  ASSERT_NE(revive, nullptr);
  // Refusing the revive is final: the player is marked as having given up and the lost popup opens
  // within two frames, without waiting for the monsters.
  revive->Btn_LoseIt();
  g.t.Frames(2);
  EXPECT_TRUE(g.player->hasGivenUp());
  Popup_EndGame* end = g.EndPopup();
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->isWin);
  ASSERT_FALSE(g.player->listGrumbo.empty());
  // Gives the monsters time to reach the player. Each one must still exist, be hunting and eating,
  // and stand within one unit.
  g.t.Seconds(8);
  for (auto& m : g.player->listGrumbo) {
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isHunting);
    EXPECT_TRUE(m->isEating) << "it reached the player";
    EXPECT_LE(Vector3::Distance(m->transform()->position(), g.pos()), 1.0f);
  }
  EXPECT_TRUE(g.player->listGrumbo[0]->anim->GetCurrentAnimatorStateInfo(0).IsName("Sitdown"));
}

TEST(GlassChoice, TheGoalAddsALevelSavesAndShowsTheWonPopupOnce) {
  Glass g;
  g.StartChoice();
  auto rows = g.Rows();
  const int before = UserData::Instance()->currentLevel;
  int goals = 0;
  BrenvikHandle::OnGoal.AddListener([&] { ++goals; });
  // Starts at 1 because entry 0 is the start platform the player already stands on.
  for (std::size_t i = 1; i < rows.size(); ++i) g.Choose(Glass::SafeButton(rows[i]));
  g.Choose(1);  // onto the goal
  EXPECT_TRUE(g.player->isGoal);
  EXPECT_TRUE(g.hub->isGoal);
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(UserData::Instance()->currentLevel, before + 1);
  // Reads the record back from storage, since the instance in memory would show the new level even
  // if nothing had been saved.
  auto saved = DataPersistent::ReadDataExist<UserData>("dataGlass2", true);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->currentLevel, before + 1);
  // Entering the goal again counts nothing.
  auto* goalTrigger = engine::GameObject::FindWithTag("goal");
  ASSERT_NE(goalTrigger, nullptr);
  // Tries both ways into the win, the trigger and the direct call. Either one would add a second
  // level and raise OnGoal again if the win were not guarded.
  g.player->OnTriggerEnter(goalTrigger->GetComponent<engine::Collider>());
  g.player->SetPlayerWon();
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(UserData::Instance()->currentLevel, before + 1);
  EXPECT_FALSE(g.hud->canGlobalCD) << "the clock stopped";
  // The bridge shatters row by row from 1.3 s after the goal.
  g.t.Seconds(1.2);
  EXPECT_TRUE(rows[1]->SafeGlass()->activeSelf());
  // The first 0.2 s passes the 1.3 s mark, then 0.22 s is allowed for each of the four entries,
  // with 0.1 s to spare.
  g.t.Seconds(0.2 + 0.22 * 4 + 0.1);
  // The start platform is in the list too, so its holding tile has to shatter along with the real
  // rows.
  for (auto* r : rows) EXPECT_FALSE(r->SafeGlass()->activeSelf());
  g.t.Seconds(1.5);
  Popup_EndGame* end = g.EndPopup();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isWin);
  EXPECT_FALSE(end->isLoseItRevive);
}

TEST(GlassChoice, TheClockShowsItsSecondsSoundsTheAlarmOnceAndRunsOut) {
  Glass g;
  g.StartChoice();
  auto* text = TransformUtils::GetTextRecursive(g.hud->transform(), "tmp_countDown");
  ASSERT_NE(text, nullptr);
  int alarms = 0, overs = 0;
  BrenvikHandle::On10secLeft.AddListener([&] { ++alarms; });
  BrenvikHandle::OnGameOver.AddListener([&] { ++overs; });
  g.t.Seconds(0.5);
  // The display rounds up: half a second into the 30 it still reads 00:30, and the last fraction
  // of a second reads 00:01. Zero is therefore not shown while time remains.
  EXPECT_EQ(text->text, "00:30");
  g.t.Seconds(19.6);
  EXPECT_EQ(alarms, 0) << "10.2 s left";
  g.t.Seconds(0.4);
  EXPECT_EQ(alarms, 1);
  g.t.Seconds(9.3);
  EXPECT_EQ(text->text, "00:01");
  // Takes the clock past zero. The game must end once, and the alarm must not sound again for the
  // frames spent below ten seconds.
  g.t.Seconds(1);
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(g.hub->isGameOver);
  EXPECT_EQ(alarms, 1);
  // The lost popup follows the end of the clock by about a second, so it is looked for only after
  // that.
  g.t.Seconds(1.1);
  Popup_EndGame* end = g.EndPopup();
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->isWin);
  // Decided: no more jumps or falls.
  g.player->OnClickSelectGlass(1);
  g.t.Seconds(1);
  EXPECT_FALSE(g.player->jumping);
}

TEST(GlassChoice, AHintDuringTheStartSequenceLeavesTheClockStopped) {
  Glass g;
  g.Start();
  // Stops in the middle of the start sequence, which takes about 4.7 s, so the clock has not yet
  // been started.
  g.t.Seconds(1.5);
  ASSERT_FALSE(g.hud->canGlobalCD);
  g.ads.outcome = loadingtest::Advert::Completed;
  // A hint may only give back the clock state it found. Starting the clock here would cost the
  // player time while the safe panes are still being shown.
  g.player->PlayerUseHint();
  EXPECT_FALSE(g.hud->canGlobalCD) << "a granted hint does not start a clock that was not running";
  g.ads.outcome = loadingtest::Advert::NotAvailable;
  g.player->PlayerUseHint();
  EXPECT_FALSE(g.hud->canGlobalCD);
  // Looks at the latest request, the refused one, so even an unavailable advert was asked for
  // under this name.
  EXPECT_EQ(g.ads.requests.back(), "BrenvikHint");
}

TEST(GlassChoice, AHintWhileTheClockRunsBlinksEverySafePaneAndTheClockGoesOn) {
  Glass g;
  g.StartChoice();
  auto rows = g.Rows();
  g.ads.outcome = loadingtest::Advert::Completed;
  g.player->PlayerUseHint();
  EXPECT_TRUE(g.hud->canGlobalCD);
  g.t.Frames(2);
  // The blinking renderer sits two levels below the pane, not on it. Rearranging the pane's
  // children would break this path.
  auto* sheen = rows[1]->SafeGlass()->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(sheen, nullptr);
  EXPECT_EQ(sheen->sharedMaterial(), rows[1]->hintMat.get()) << "lit";
  // Steps are 0.2 s apart, and each wait crosses one boundary: even steps show the hint material
  // and odd ones the normal glass. Shared materials are compared because the blink swaps the
  // material itself.
  g.t.Seconds(0.21);
  EXPECT_EQ(sheen->sharedMaterial(), rows[1]->hintMat.get()) << "step 0 lights";
  g.t.Seconds(0.2);
  EXPECT_EQ(sheen->sharedMaterial(), rows[1]->matGlass.get()) << "step 1 rests";
  g.t.Seconds(2);
  EXPECT_EQ(sheen->sharedMaterial(), rows[1]->matGlass.get()) << "the blink ended at rest";
  // A hint that is not granted stops nothing.
  g.ads.outcome = loadingtest::Advert::NotAvailable;
  // With no advert to show, the clock must be left running, or a refused hint would give the
  // player free time.
  g.player->PlayerUseHint();
  EXPECT_TRUE(g.hud->canGlobalCD);
}

TEST(GlassChoice, AHintAfterTheGoalDoesNotStartTheClock) {
  Glass g;
  g.StartChoice();
  // Wins directly, without crossing the bridge. The goal has stopped the clock for good, and a
  // hint granted afterwards must not undo that.
  g.player->SetPlayerWon();
  ASSERT_FALSE(g.hud->canGlobalCD);
  g.ads.outcome = loadingtest::Advert::Completed;
  g.player->PlayerUseHint();
  EXPECT_FALSE(g.hud->canGlobalCD);
}

TEST(GlassChoice, TheCloseUpZoomsWhileFallingAndIsOffAfterARevive) {
  Glass g;
  g.StartChoice();
  auto* sub = FindObjectOfTypeInScene<ManageSubCamFXBrenvik>();
  ASSERT_NE(sub, nullptr);
  auto* cam = sub->GetComponent<engine::Camera>();
  EXPECT_FALSE(cam->enabled());
  g.Choose(Glass::BreakButton(g.Rows()[1]));
  EXPECT_TRUE(cam->enabled());
  // The view narrows from 60 as the player falls, so anything lower shows that the zoom has begun.
  EXPECT_LT(cam->fieldOfView, 60);
  g.t.Seconds(2.5);
  ASSERT_NE(g.RevivePopup(), nullptr);
  g.ads.outcome = loadingtest::Advert::Completed;
  g.RevivePopup()->Btn_ReviveByAds();
  g.t.Frames(1);
  EXPECT_FALSE(cam->enabled());
  // The width must be restored as well as the camera switched off, or the next fall would begin
  // already zoomed in.
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
}

TEST(GlassChoice, TheFollowCameraClosesFivePercentOfTheGapEachFrame) {
  Glass g;
  auto* cam = ManageCamGlass::Instance();
  ASSERT_NE(cam, nullptr);
  g.t.Seconds(3);  // settled
  // The camera's resting place is the player's position plus a fixed offset. The player stands
  // still here, so the target stays put during the measured frame.
  const Vector3 target = g.player->transform()->position() + cam->cameraOffset;
  cam->transform()->SetPosition(target + Vector3(0, 0, -10));
  g.t.Frames(1);
  // A gap of 10 shrinks by 5 percent, or 0.5, in one frame, leaving 9.5. The sign is negative
  // because the camera was placed behind the target.
  EXPECT_NEAR((cam->transform()->position() - target).z, -9.5f, 0.02f);
}

}  // namespace

namespace {

TEST(GlassCameras, TheWinnerCameraTakesTheGoalsPostAtTheGoal) {
  Glass g;
  g.StartChoice();
  auto* won = FindObjectOfTypeInScene<ManageWonCam>();
  ASSERT_NE(won, nullptr);
  auto* cam = won->GetComponent<engine::Camera>();
  EXPECT_FALSE(cam->enabled());
  g.player->SetPlayerWon();
  EXPECT_TRUE(cam->enabled());
  GoalGlassObj* goal = GoalGlassObj::Instance();
  ASSERT_NE(goal, nullptr);
  // The position is taken from a marker on the goal object, so the goal must be built before the
  // win is raised.
  EXPECT_LT((won->transform()->position() - goal->wonCamPost->position()).magnitude(), 1e-4f);
  // The camera is switched on and placed at once, but this flag follows later: it is still false
  // at the goal and true 1.6 s on.
  EXPECT_FALSE(won->canActiveWonCam);
  g.t.Seconds(1.6);
  EXPECT_TRUE(won->canActiveWonCam);
}

TEST(GlassCameras, TheAlarmStopsAtAFallAndDoesNotComeBackWithTheRevive) {
  Glass g;
  g.StartChoice();
  auto* alarm = ManageCamGlass::Instance()->GetComponent<engine::AudioSource>();
  ASSERT_NE(alarm, nullptr);
  // Setting the clock just above ten lets one second cross the alarm mark without playing through
  // the first twenty.
  g.hud->globalCountDown = 10.5f;
  g.t.Seconds(1);
  EXPECT_TRUE(alarm->isPlaying());
  // Raising the event by hand tests the alarm's own reaction, with no real fall, popup or pause
  // that could silence it instead.
  BrenvikHandle::OnPlayerFall.Invoke();
  EXPECT_FALSE(alarm->isPlaying());
  BrenvikHandle::OnPlayerReviveComplete.Invoke();
  // The clock is already below ten, so the mark is not crossed again and the revive alone must not
  // restart the sound.
  EXPECT_FALSE(alarm->isPlaying());
}

TEST(GlassSound, EachEventOnlyPicksItsClip) {
  Glass g;
  auto* sound = ManageSoundBrenvik::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->audioSource, nullptr);
  g.Start();
  EXPECT_EQ(sound->audioSource->clip, sound->audioStartGame);
  // Passes no pane, so listeners of this event have to cope with a null transform; choosing the
  // clip does not depend on it.
  BrenvikHandle::OnGlassBroke.Invoke(nullptr);
  EXPECT_EQ(sound->audioSource->clip, sound->audioBrokeGlass);
  BrenvikHandle::OnGoal.Invoke();
  EXPECT_EQ(sound->audioSource->clip, sound->audioBrokeAllGlass);
  EXPECT_FALSE(sound->audioSource->isPlaying()) << "it starts nothing";
}

}  // namespace
