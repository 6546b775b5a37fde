// The runner's controller: courses by level, the clock, deaths, revives, the finish and the
// time-up, through the real scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Revive.h"
#include "minigames/runner/Craft_AnimStart.h"
#include "minigames/runner/Craft_Camera.h"
#include "tests/minigames/runner/RunnerTestKit.h"

using namespace runner;
using runnertest::LogWatch;
using runnertest::Course;
using engine::Vector3;

namespace {

const char* kTick = "countdown_last_ten_tick";

Vector3 At(engine::GameObject* go) { return go->transform()->position(); }

// Needs the revive popup to be open already, which takes about a second after a death. The
// advert's outcome has to be set before the button is pressed, and the two frames let the revive
// take effect.
void Revive(Course& r) {
  r.ads.outcome = loadingtest::Advert::Completed;
  auto* popup = dynamic_cast<Popup_Revive*>(r.Shown(&SceneManager::popup_Revive));
  // A failed ASSERT leaves only this helper. The calling test goes on and fails at its own checks.
  ASSERT_NE(popup, nullptr);
  popup->Btn_ReviveByAds();
  r.t.Frames(2);
}

}  // namespace

TEST(RunnerGame, EachLevelPlaysItsCourse) {
  const struct {
    int level;
    const char* course;
  } table[] = {{0, "Course_0"}, {1, "Course_1"}, {2, "Course_2"}, {7, "Course_1"}};
  // Levels past the last course wrap around: with three courses, level 7 plays number 7 mod 3 = 1.
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    Course r(row.level);
    ASSERT_NE(r.gm, nullptr);
    ASSERT_EQ(r.gm->transMap->childCount(), 1) << "the placeholder is gone, one course stands";
    engine::Transform* course = r.gm->transMap->GetChild(0);
    EXPECT_EQ(course->gameObject()->name, row.course);
    EXPECT_EQ(course->localPosition(), Vector3::zero);
    const auto bots = r.Bots();
    EXPECT_GE(bots.size(), 10u);
    EXPECT_LE(bots.size(), 14u);
    for (auto* b : bots) {
      // Player and bots share layer 8, the layer whose collisions with itself the last test of
      // these looks at.
      EXPECT_EQ(b->gameObject()->layer, 8);
      EXPECT_GE(b->speed, 9.0f);
      EXPECT_LE(b->speed, 15.0f);
    }
    EXPECT_EQ(r.me->gameObject()->layer, 8);
    EXPECT_FALSE(r.gm->isStartGame);
    EXPECT_FLOAT_EQ(r.gm->timeValue, 40);
  }
}

TEST(RunnerGame, TheClockCountsWholeSecondsAndTurnsRedAtTen) {
  Course r;
  r.gm->timeValue = 30;
  EXPECT_FLOAT_EQ(r.gm->TutObj->alpha, 1);
  EXPECT_FLOAT_EQ(r.gm->TimeObj->alpha, 0);
  r.t.Seconds(1);
  EXPECT_FLOAT_EQ(r.gm->timeValue, 30) << "nothing runs before the start";
  r.gm->StartGame();
  r.t.Frames(1);
  // One frame takes the clock just below 30, and the fraction is dropped rather than rounded, so
  // 29 shows at once.
  EXPECT_EQ(r.gm->txtTime->text, "00:29");
  EXPECT_FLOAT_EQ(r.gm->TimeObj->alpha, 1);
  const engine::Color white = r.gm->txtTime->color;
  r.t.Seconds(0.6);
  EXPECT_LE(r.gm->TutObj->alpha, 0) << "the overlay fades out in half a second";

  // The frame takes off exactly the 1/64 added here, and the clock lands on 10.5. The text already
  // says 10 but the colour must stay, so the warning goes by the value and not by the text shown.
  r.gm->timeValue = 10.5f + 1.0f / 64;
  r.t.Frames(1, 1.0f / 64);
  EXPECT_EQ(r.gm->txtTime->text, "00:10");
  EXPECT_EQ(r.gm->txtTime->color, white);
  EXPECT_EQ(engine::AudioRecord::Count(kTick), 0);

  // 10.25 - 0.25 is exact in binary, so this hits the limit itself: at 10 the text turns red and
  // the tick plays.
  r.gm->timeValue = 10.25f;
  r.t.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(r.gm->timeValue, 10);
  EXPECT_EQ(r.gm->txtTime->text, "00:10") << "never 00:010";
  EXPECT_NE(r.gm->txtTime->color, white);
  EXPECT_EQ(engine::AudioRecord::Count(kTick), 1);

  r.gm->timeValue = 9.99f + 1.0f / 64;
  r.t.Frames(1, 1.0f / 64);
  EXPECT_EQ(r.gm->txtTime->text, "00:09");
  // Two more seconds below ten would repeat the sound if it were tied to the value alone.
  r.t.Seconds(2);
  EXPECT_EQ(engine::AudioRecord::Count(kTick), 1) << "the warning plays once";
}

TEST(RunnerGame, TheClockTextHasOnlySeconds) {
  const struct {
    float seconds;
    const char* text;
  } table[] = {{40, "00:40"}, {10.99f, "00:10"}, {10, "00:10"}, {9.99f, "00:09"}, {0.5f, "00:00"}, {29.5f, "00:29"}, {-0.3f, "00:00"}};
  // Fractions are cut off, so 10.99 reads 10 and 0.5 reads 00. A clock that has gone slightly
  // below zero also reads 00:00, with no minus sign.
  for (const auto& row : table) EXPECT_EQ(Craft_GameManager::TimeText(row.seconds), row.text) << row.seconds;
}

TEST(RunnerGame, TheIntroEventStartsTheRunWithTheClockHidden) {
  {
  Course r;
  auto* intro = engine::GameObject::Find("AnimStart")->GetComponent<Craft_AnimStart>();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->HasMethod("Event_Start"));
  // Called by its name, the way an animation event reaches it, so renaming the method would break
  // the start.
  intro->CallMethod("Event_Start");
  r.t.Seconds(1);
  EXPECT_TRUE(r.gm->isStartGame);
  EXPECT_TRUE(r.gm->isGamePlaying);
  EXPECT_FLOAT_EQ(r.gm->TimeObj->alpha, 0);
  // The hidden clock still runs: from 40 it has lost about a second.
  EXPECT_LT(r.gm->timeValue, 39.1f);
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  }
  // The controller's own entry does the same.
  Course s;
  s.gm->Anim_Start_Complete();
  s.t.Frames(2);
  EXPECT_TRUE(s.gm->isStartGame);
  EXPECT_FLOAT_EQ(s.gm->TimeObj->alpha, 0);
}

TEST(RunnerGame, ADeathWithMoreThanTenSecondsLeftOffersTheRevive) {
  Course r;
  // Made after the course, so lines logged while loading are not counted.
  LogWatch log;
  r.gm->StartGame();
  r.t.Frames(5);
  auto bots = r.Bots();
  const float botZ = bots[0]->transform()->position().z;
  // Just above the ten seconds that a revive requires.
  r.gm->timeValue = 10.5f;
  r.Place(r.me, Vector3(0, -3.4f, 24));  // into the water between the islands
  r.t.Frames(1);
  EXPECT_TRUE(r.me->_isDead);
  EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Dead);
  EXPECT_TRUE(r.me->anim->GetBool("IsDead"));
  EXPECT_EQ(log.Count("Dead"), 1);
  EXPECT_FALSE(r.gm->isStartGame);
  // The two flags part here: isStartGame off stops the clock, while isGamePlaying stays on and the
  // bots keep running.
  EXPECT_TRUE(r.gm->isGamePlaying);
  // No popup after 0.9 s, but one after 1.1 s: together the checks bracket a delay of about one
  // second.
  r.t.Seconds(0.9);
  EXPECT_FLOAT_EQ(r.gm->timeValue, 10.5f) << "the clock stands";
  EXPECT_GT(bots[0]->transform()->position().z, botZ + 3) << "the bots run on";
  EXPECT_EQ(r.Shown(&SceneManager::popup_Revive), nullptr);
  r.t.Seconds(0.2);
  ASSERT_NE(r.Shown(&SceneManager::popup_Revive), nullptr);
  EXPECT_FLOAT_EQ(r.gm->TimeObj->alpha, 0);
  Revive(r);
  EXPECT_FALSE(r.me->_isDead);
  EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Idle);
  EXPECT_TRUE(r.gm->isStartGame);
  EXPECT_FLOAT_EQ(r.gm->TimeObj->alpha, 1);
  // A revive adds three seconds, 10.5 + 3 = 13.5. The tolerance covers the frames that have run
  // since.
  EXPECT_NEAR(r.gm->timeValue, 13.5f, 0.05f);
  EXPECT_LT(Vector3::Distance(r.me->transform()->position(), Vector3::zero), 0.3f) << "no checkpoint yet: the start";
  // The half second shows that the runner has really left the water and does not die again on the
  // spot.
  r.t.Seconds(0.5);
  EXPECT_FALSE(r.me->_isDead);
  EXPECT_NEAR(r.me->transform()->position().y, 0, 0.1f) << "standing again";
}

TEST(RunnerGame, ADeathWithTenSecondsOrLessEndsThePlay) {
  // 10.0 is the limit itself and must still count as too little for a revive.
  for (float left : {9.5f, 10.0f}) {
    SCOPED_TRACE(left);
    Course r;
    r.gm->StartGame();
    r.t.Frames(2);
    r.gm->timeValue = left;
    r.Place(r.me, Vector3(0, -3.4f, 24));
    r.t.Frames(1);
    EXPECT_TRUE(r.me->_isDead);
    // 0.4 s shows nothing and 0.55 s shows the end popup, which brackets a delay of half a second.
    r.t.Seconds(0.4);
    EXPECT_EQ(r.Shown(&SceneManager::popup_EndGame), nullptr);
    r.t.Seconds(0.15);
    auto* end = dynamic_cast<Popup_EndGame*>(r.Shown(&SceneManager::popup_EndGame));
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->isWin);
    // Runs past the one second at which a revive would have been offered.
    r.t.Seconds(1);
    EXPECT_EQ(r.Shown(&SceneManager::popup_Revive), nullptr);
  }
}

TEST(RunnerGame, TheReviveReturnsToTheLastCheckpointTouched) {
  Course r;
  r.gm->StartGame();
  r.t.Frames(2);
  engine::GameObject* a = r.Find("Checkpoint", 0);
  engine::GameObject* b = r.Find("Checkpoint", 1);
  ASSERT_TRUE(a && b);
  // The first checkpoint is touched again after the second. Its collider went off at the first
  // touch, so going back cannot move the revive point backwards.
  for (engine::GameObject* cp : {a, b, a}) {
    r.Place(r.me, At(cp));
    r.t.Frames(2);
  }
  EXPECT_EQ(r.me->checkPoint, At(b)) << "a checkpoint counts once";
  EXPECT_FALSE(a->GetComponent<engine::Collider>()->enabled());
  r.gm->timeValue = 30;
  r.Place(r.me, Vector3(0, -3.4f, 66));
  r.t.Frames(1);
  ASSERT_TRUE(r.me->_isDead);
  r.t.Seconds(1.1);
  Revive(r);
  EXPECT_LT(Vector3::Distance(r.me->transform()->position(), At(b)), 0.3f);
  EXPECT_NEAR(r.gm->timeValue, 33, 0.05f);
}

TEST(RunnerGame, TheTimeUpShootsEveryRunnerStillOnTheCourse) {
  Course r;
  LogWatch log;
  r.gm->StartGame();
  r.t.Frames(2);
  auto bots = r.Bots();
  ASSERT_GE(bots.size(), 4u);
  engine::GameObject* finish = r.Find("Finish");
  // One bot over the line, one already dead.
  r.Place(bots[0], At(finish) - Vector3(0, 1, 0));
  bots[1]->SetDied();
  r.t.Frames(2);
  ASSERT_TRUE(bots[0]->isWin);
  // Drops the sounds played so far, the death of bots[1] among them, so the counts below belong to
  // the time-up alone.
  engine::AudioRecord::Clear();
  // Less than one frame's worth of time, so the next frame runs the clock out.
  r.gm->timeValue = 0.01f;
  r.t.Frames(1);
  EXPECT_EQ(log.Count("Time Up"), 1);
  EXPECT_FALSE(r.gm->isStartGame);
  EXPECT_FALSE(r.gm->isGamePlaying);
  EXPECT_EQ(r.gm->txtTime->text, "00:00");
  EXPECT_TRUE(r.me->_isDead);
  EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Dead);
  EXPECT_EQ(r.Plays(r.me->au_Shoot), 1);
  // Held by a Ref and not a plain pointer, so that the last check can see that the object has been
  // destroyed.
  engine::Ref<engine::GameObject> blood = engine::GameObject::Find("EfxBlood");
  ASSERT_NE(blood, nullptr);
  EXPECT_LT(Vector3::Distance(At(blood), r.me->transHead->position()), 0.01f);
  EXPECT_EQ(r.Plays(bots[0]->au_Shoot), 0) << "a finished bot is not shot";
  EXPECT_FALSE(bots[0]->_isDead);
  EXPECT_EQ(bots[0]->ani_Apply, Craft_Ani_State::Win);
  EXPECT_EQ(r.Plays(bots[1]->au_Shoot), 0) << "nor one already dead";
  // Starts at 2 because the first two bots are the exceptions, one finished and one already dead.
  for (std::size_t i = 2; i < bots.size(); ++i) {
    EXPECT_TRUE(bots[i]->_isDead) << i;
    EXPECT_EQ(r.Plays(bots[i]->au_Shoot), 1) << i;
    EXPECT_EQ(r.Plays(bots[i]->au_Die), 1) << i;
  }
  r.t.Seconds(0.4);
  EXPECT_EQ(r.Shown(&SceneManager::popup_EndGame), nullptr);
  r.t.Seconds(0.15);
  auto* end = dynamic_cast<Popup_EndGame*>(r.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->isWin);
  EXPECT_EQ(r.Shown(&SceneManager::popup_Revive), nullptr);
  r.t.Seconds(3);
  EXPECT_FALSE(blood) << "the blood goes after two seconds";
}

TEST(RunnerGame, TheFinishWinsAndTheCameraGlidesToItsPlayPose) {
  Course r;
  LogWatch log;
  r.gm->StartGame();
  r.t.Frames(2);
  Craft_Camera* cam = Craft_Camera::Instance.get();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->transform()->localPosition(), Vector3::zero);
  r.t.Seconds(1);
  EXPECT_EQ(cam->transform()->localPosition(), Vector3::zero) << "the start pose holds through the run";
  r.Place(r.me, At(r.Find("Finish")) - Vector3(0, 1, 0));
  r.t.Frames(1);
  EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Win);
  EXPECT_TRUE(r.me->anim->GetBool("IsWin"));
  EXPECT_FALSE(r.me->isCanMove);
  EXPECT_FALSE(r.me->controller->enabled());
  EXPECT_EQ(log.Count("End game"), 1);
  EXPECT_FALSE(r.gm->isStartGame);
  EXPECT_TRUE(cam->isComplete);
  // A kill volume afterwards does nothing.
  r.Place(r.me, Vector3(0, -3.4f, 140));
  // The kill volume gets 0.3 s to act. The win has to survive it, and the end popup is not due
  // before about half a second.
  r.t.Seconds(0.3);
  EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Win);
  EXPECT_EQ(log.Count("Dead"), 0);
  EXPECT_EQ(r.Shown(&SceneManager::popup_EndGame), nullptr);
  r.t.Seconds(0.25);
  auto* end = dynamic_cast<Popup_EndGame*>(r.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isWin);
  const Vector3 early = cam->transform()->localPosition();
  // Far from both the start pose and the play pose, so the camera is caught on its way. A jump
  // straight to the end would fail here.
  EXPECT_GT(Vector3::Distance(early, Vector3::zero), 0.1f);
  EXPECT_GT(Vector3::Distance(early, cam->posPlay), 0.1f);
  r.t.Seconds(3);
  EXPECT_LT(Vector3::Distance(cam->transform()->localPosition(), Vector3(0, -6.4f, 5)), 0.05f);
}

TEST(RunnerGame, TheStartNeverRestartsTheClock) {
  using engine::Input;
  using engine::KeyCode;
  // Press and release fall on separate frames, so the game sees one whole key press.
  auto space = [](Course& r) {
    Input::PushKey(KeyCode::Space, true);
    r.t.Frames(1);
    Input::PushKey(KeyCode::Space, false);
    r.t.Frames(1);
  };
  {
    SCOPED_TRACE("the space key starts a run not yet started");
    Course r;
    space(r);
    EXPECT_TRUE(r.gm->isStartGame);
    EXPECT_FLOAT_EQ(r.gm->TimeObj->alpha, 1);
  }
  const struct {
    const char* name;
    Vector3 at;
    float left;
  } table[] = {{"after a death with a revive offered", {0, -3.4f, 24}, 30},
               {"after a death that ends the play", {0, -3.4f, 24}, 5},
               {"after the finish", {}, 30},
               {"after the time-up", {}, 0.01f}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Course r;
    r.gm->StartGame();
    r.t.Frames(2);
    r.gm->timeValue = row.left;
    // The row's data choose how the run ends: a position means a drop into the water, no position
    // with time left means the finish, and 0.01 s left simply runs out.
    if (row.at != Vector3::zero) r.Place(r.me, row.at);
    else if (row.left > 1) r.Place(r.me, At(r.Find("Finish")) - Vector3(0, 1, 0));
    r.t.Frames(2);
    ASSERT_FALSE(r.gm->isStartGame);
    const float left = r.gm->timeValue;
    // Tries each way of starting in turn, the direct call, the space key and a tap on the overlay.
    // None may start the run or touch the clock.
    r.gm->StartGame();
    space(r);
    loadingtest::Tap(r.t, "Canvas/Quelmar_ios/TutObj");
    r.t.Frames(3);
    EXPECT_FALSE(r.gm->isStartGame);
    EXPECT_FLOAT_EQ(r.gm->timeValue, left);
  }
}

TEST(RunnerGame, RunnersPassThroughEachOtherOnlyInTheRunnersScene) {
  Course r;
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 8));
  // The layer setting belongs to the physics and not to the scene, so it has to be undone when
  // another scene takes over.
  ASSERT_TRUE(r.t.world.LoadSceneNow("RedLightGreenLight_reskin"));
  r.t.Frames(2);
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 8)) << "the race's runners still bump";
}
