// The runner's bodies and traps: running by drag, pads, pushers, the bots' look-ahead and
// jumps, the spinning and sliding traps, and the footsteps.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SolidPrimitive.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/arena/Move_TouchRotateSingle.h"
#include "minigames/runner/Craft_PushTrap.h"
#include "minigames/runner/Craft_TrapCy.h"
#include "minigames/runner/Craft_TrapSaw.h"
#include "minigames/runner/craft_tamsa_head.h"
#include "tests/minigames/runner/RunnerTestKit.h"

using namespace runner;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using runnertest::Course;

namespace {

Vector3 At(GameObject* go) { return go->transform()->position(); }

// A trigger (or solid) box of the test's own, tagged.
GameObject* Box(const char* tag, Vector3 at, Vector3 size, bool trigger = true) {
  GameObject* go = GameObject::Create(std::string("Test") + tag);
  go->tag = tag;
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(trigger);
  box->SetSize(size);
  return go;
}

// Euler angles can read a small left turn as nearly 360, so readings above 180 are folded down:
// 359 becomes -1, while 20 and 180 stay as they are. Left turns then compare as negative numbers
// in the checks below.
float Yaw(engine::Transform* t) {
  float y = t->localEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

}  // namespace

TEST(RunnerBodies, TheRunnerRunsAlongTheDragWhileTheFingerIsHeld) {
  Course r;
  r.gm->StartGame();
  r.t.Frames(2);
  const Vector3 start = r.me->transform()->position();
  Input::PushPointerDown(Vector2(540, 1200));
  r.t.Seconds(0.1);
  // The drag is measured from where the finger went down, so 640 - 540 = 100 pixels to the right
  // gives the (100, 0, 0) checked below.
  Input::PushPointerMove(Vector2(640, 1200));
  r.t.Seconds(0.2);
  EXPECT_EQ(arena::Move_TouchRotateSingle::eulerRotation, Vector3(100, 0, 0));
  EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Run);
  EXPECT_GT(r.me->transform()->position().x, start.x + 1.5f) << "screen right is world +x";
  // During the first 0.1 s the finger is down but has not moved, and the runner covers about one
  // unit up the course. Only then does the drag turn it to +x, so z must end within 0.3 of start +
  // 1.
  EXPECT_LT(std::fabs(r.me->transform()->position().z - start.z - 1), 0.3f) << "first up the course, then turned";
  EXPECT_NEAR(r.me->moveDirection.magnitude(), r.me->speed, 1e-3f);
  Input::PushPointerUp(Vector2(640, 1200));
  r.t.Seconds(0.2);
  EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Idle);
  const Vector3 stopped = r.me->transform()->position();
  r.t.Seconds(0.3);
  EXPECT_LT(Vector3::Distance(r.me->transform()->position(), stopped), 0.01f);
  EXPECT_TRUE(r.me->isInGround);
  // The vertical speed on the ground is not zero: it is a base of -2 plus gravity for two steps of
  // 0.02 s. It must not build up over the time spent standing.
  EXPECT_FLOAT_EQ(r.me->velocity.y, -2 + 2 * r.me->gravity * 0.02f) << "pressed to the ground";
}

TEST(RunnerBodies, APadThrowsTheRunnerUpAndCarriesItForwardUnturned) {
  Course r;
  r.gm->StartGame();
  r.t.Frames(2);
  GameObject* pad = r.Find("JumpPad");
  ASSERT_NE(pad, nullptr);
  // Held finger dragging to the left: the jump ignores it.
  Input::PushPointerDown(Vector2(540, 1200));
  r.t.Frames(1);
  Input::PushPointerMove(Vector2(300, 1200));
  // Set down just above the ground at the pad's own z, so the runner is on the pad without having
  // to run there under the drag.
  r.Place(r.me, Vector3(0, 0.01f, At(pad).z));
  float vy = 0;
  // The jump starts within a few steps. Stopping at the first step that shows _isJump keeps vy at
  // the take-off speed, before more gravity has eaten into it.
  for (int k = 0; k < 5 && !r.me->_isJump; ++k) {
    r.t.Frames(1, 0.02f);
    vy = r.me->velocity.y;
  }
  ASSERT_TRUE(r.me->_isJump);
  // 11.29 is about sqrt(39.2 * 3.25), the same relation between speed and height that the bots'
  // jump test uses. 3.25 is also the rise expected of the peak below.
  EXPECT_NEAR(vy, 11.29f, 0.01f);
  EXPECT_FALSE(r.me->TargetObj->activeSelf());
  const Vector3 from = r.me->transform()->position();
  float peak = from.y, lastZ = from.z;
  bool forwardEveryFrame = true;
  // The time limit ends the loop if the runner never lands, so that a broken landing fails the
  // checks instead of hanging the run.
  while (r.me->_isJump && engine::Time::time() < 30) {
    r.t.Frames(1, 0.02f);
    const Vector3 p = r.me->transform()->position();
    peak = std::max(peak, p.y);
    // One frame without progress along z makes this false for good, so the check after the loop
    // covers the whole flight.
    forwardEveryFrame &= p.z > lastZ;
    lastZ = p.z;
    EXPECT_NEAR(p.x, from.x, 1e-3f);
    // The step that lands clears _isJump and brings the marker back, so the hidden marker and the
    // forward facing are demanded only while the runner is still in the air after the step.
    if (r.me->_isJump) {
      EXPECT_FALSE(r.me->TargetObj->activeSelf());
      EXPECT_NEAR(Yaw(r.me->tran_Rotate.get()), 0, 1e-3f) << "facing forward, whatever the drag";
    }
  }
  EXPECT_NEAR(peak - from.y, 3.25f, 0.15f);
  EXPECT_TRUE(forwardEveryFrame);
  EXPECT_GT(lastZ, from.z + 8) << "carried over the gap";
  EXPECT_TRUE(r.me->TargetObj->activeSelf()) << "the marker is back on landing";
  EXPECT_FALSE(r.me->_isDead);
  EXPECT_GE(engine::AudioRecord::Count("jump_pad_boing"), 1);
  Input::PushPointerUp(Vector2(300, 1200));
  r.t.Frames(2);
}

// The direction is normalized, a downward part is turned upward, and the result is scaled by a
// third of the force. With F = 30 both (0, -1, 1) and (0, 1, 1) give about (0, 7.07, 7.07), for
// the player and for a bot alike.
TEST(RunnerBodies, APushNeverPointsDownAndFadesStepByStep) {
  Course r;
  const float F = 30;
  for (Vector3 dir : {Vector3(0, -1, 1), Vector3(0, 1, 1)}) {
    SCOPED_TRACE(dir.y);
    // Cleared before each direction, so that the reading holds this one push and nothing of the
    // last.
    r.me->impact = Vector3::zero;
    r.me->AddImpact(dir, F);
    EXPECT_LT(Vector3::Distance(r.me->impact, Vector3(0, 0.70711f, 0.70711f) * (F / 3)), 1e-4f);
    auto bot = r.Bots()[0];
    bot->impact = Vector3::zero;
    bot->AddImpact(dir, F);
    EXPECT_LT(Vector3::Distance(bot->impact, Vector3(0, 0.70711f, 0.70711f) * (F / 3)), 1e-4f);
  }
  // One step takes a tenth off.
  r.me->impact = Vector3(4, 0, 0);
  const Vector3 before = r.me->transform()->position();
  r.t.Frames(1, 0.02f);
  // The fade is 5 per second: 4 * (1 - 5 * 0.02) = 3.6 after one step.
  EXPECT_NEAR(r.me->impact.x, 4 * (1 - 5 * 0.02f), 1e-4f);
  // The step moves by the push as it was before the fade, 4 * 0.02 = 0.08. Fading first would give
  // 0.072.
  EXPECT_NEAR(r.me->transform()->position().x - before.x, 4 * 0.02f, 2e-3f);
  // A push of 0.2 or less moves nothing, and still fades.
  r.me->impact = Vector3(0.2f, 0, 0);
  const Vector3 still = r.me->transform()->position();
  r.t.Frames(1, 0.02f);
  // 0.2 is the limit itself, so this pins the comparison: a push has to be greater than 0.2 to
  // move the body. The leftover still shrinks to 0.18.
  EXPECT_NEAR(r.me->transform()->position().x, still.x, 1e-4f);
  EXPECT_NEAR(r.me->impact.x, 0.2f * 0.9f, 1e-5f);
}

TEST(RunnerBodies, APusherShovesTheRunnerAndABotAlike) {
  Course r;
  GameObject* trap = r.Find("PushTrap");
  ASSERT_NE(trap, nullptr);
  auto* push = trap->GetComponentInChildren<Craft_PushTrap>();
  ASSERT_NE(push, nullptr);
  auto bot = r.Bots()[0];
  // Both bodies are set into the pusher, the bot half a unit further back, so that one frame has
  // to push the two of them.
  r.Place(r.me, At(push->gameObject()) - Vector3(0, 0.9f, 0));
  r.Place(bot, At(push->gameObject()) - Vector3(0, 0.9f, 0.5f));
  r.me->impact = bot->impact = Vector3::zero;
  r.t.Frames(1, 0.02f);
  const Vector3 want = PushOf(push->dir, push->force);
  // After the first frame the push is still whole: it arrives after the runner has done its own
  // move and fade for that frame. The next frame is the first to spend it.
  EXPECT_LT(Vector3::Distance(r.me->impact, want), 1e-3f);
  EXPECT_LT(Vector3::Distance(bot->impact, want), 1e-3f);
  EXPECT_GT(want.y, 0);
  const float x = r.me->transform()->position().x;
  r.t.Frames(1, 0.02f);
  // A tenth is gone and nothing was added, so staying near the pusher for another frame does not
  // push a second time.
  EXPECT_LT(Vector3::Distance(r.me->impact, want * 0.9f), 1e-3f);
  EXPECT_NEAR(r.me->transform()->position().x - x, want.x * 0.02f, 0.01f) << "shoved across";
  EXPECT_LT(Vector3::Distance(bot->impact, want), 1e-3f) << "a bot waiting for the start stands, its push kept";
}

TEST(RunnerBodies, BotsTurnAwayFromKillVolumesAndStraightenAtTheSides) {
  Course r;
  auto bot = r.Bots()[0];
  const float z = 80;  // a clear stretch of the second island's far half
  struct Row {
    const char* name;
    float x;
    const char* tag;
    bool trigger;
    // Yaw in degrees, before the look and as expected after a single look.
    float startYaw, yaw;
  } table[] = {
      {"a hazard ahead on the right turns it left", 1, "DieBox", true, 0, -1},
      {"a hazard ahead in the middle turns it right", 0, "DieBox", true, 0, 1},
      {"a hazard on the left turns it right", -1, "DieBox", true, 5, 6},
      {"a pad ahead changes nothing", 3, "JumpBox", true, 20, 20},
      {"anything else at x = 3 straightens it", 3, "Untagged", false, 20, 0},
      {"anything else nearer the middle does not", 2, "Untagged", false, 20, 20},
      {"anything else at x = -2.8 straightens it", -2.8f, "Untagged", false, -20, 0},
  };
  // A hazard turns the bot by one degree from the yaw it has, to the left when the bot is right of
  // the middle and otherwise to the right, with x = 0 counting as otherwise. Thus 5 becomes 6 at x
  // = -1. Other obstacles reset the yaw to 0, but only far out at the sides, and a pad is ignored.
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    r.Place(bot, Vector3(row.x, 0.01f, z));
    bot->tran_Rotate->SetLocalEulerAngles(Vector3(0, row.startYaw, 0));
    GameObject* box = Box(row.tag, Vector3(row.x, 0.5f, z + 4), Vector3(1.2f, 1.4f, 0.5f), row.trigger);
    // Called directly and before the start, so exactly one look is measured and the bot does not
    // move between rows.
    bot->CheckFoward();
    EXPECT_NEAR(Yaw(bot->tran_Rotate.get()), row.yaw, 1e-3f);
    // A turn has to carry the running direction with it, or the bot would face one way and run
    // another. Rows without a turn say nothing about _direction, which may still hold the value of
    // an earlier row.
    if (row.yaw != row.startYaw) EXPECT_LT(Vector3::Distance(bot->_direction, bot->tran_Rotate->forward()), 1e-4f);
    // Removed at once, so the next row's look cannot meet this row's box.
    engine::DestroyImmediate(box);
  }
  // Seen on every step, the hazard keeps turning the bot one degree a step.
  r.gm->StartGame();
  r.t.Frames(1);
  r.Place(bot, Vector3(0, 0.01f, z));
  bot->tran_Rotate->SetLocalEulerAngles(Vector3::zero);
  // Six units wide, so it stays in view while the bot turns, and 8.5 ahead, so the bot does not
  // reach it: five steps of 0.02 s at a speed of 15 cover only 1.5 units.
  GameObject* wall = Box("DieBox", Vector3(0, 0.5f, z + 8.5f), Vector3(6, 1.4f, 0.5f));
  r.t.Frames(5, 0.02f);
  EXPECT_NEAR(Yaw(bot->tran_Rotate.get()), 5, 1e-2f);
  // The bot has just turned right and moveLeft reads 1, so the name does not tell the direction of
  // the turn.
  EXPECT_FLOAT_EQ(bot->moveLeft, 1);
  engine::DestroyImmediate(wall);
}

TEST(RunnerBodies, BotsJumpFarHigherThanTheRunnerAndEachToItsOwnHeight) {
  Course r;
  auto bots = r.Bots();
  std::set<float> heights;
  for (auto* b : bots) {
    b->velocity = Vector3(0, -1, 0);
    b->Jump();
    EXPECT_TRUE(b->_isJump);
    EXPECT_GE(b->jumpHeight, 8.0f);
    EXPECT_LE(b->jumpHeight, 10.0f);
    // This is v = sqrt(2 * g * h) with g = 19.6. A height of 8 adds about 17.7 and a height of 10
    // about 19.8, and the -1 set beforehand must survive, so a falling bot takes off a little
    // slower.
    EXPECT_NEAR(b->velocity.y, -1 + std::sqrt(39.2f * b->jumpHeight), 1e-3f) << "added to the speed it had";
    heights.insert(b->jumpHeight);
  }
  // A set drops duplicates, so equal sizes mean that no two bots drew the same height. The fixed
  // seed of the course keeps this repeatable.
  EXPECT_EQ(heights.size(), bots.size());
  // In flight, the simple move's gravity comes on top of the bot's own: about h high.
  r.gm->StartGame();
  r.t.Frames(1);
  auto* b = bots[0];
  GameObject* pad = r.Find("JumpPad");
  b->velocity = Vector3::zero;
  r.Place(b, Vector3(0, 0.01f, At(pad).z));
  // Facing and direction are both set straight, so the bot flies up the course whatever it was
  // doing before.
  b->tran_Rotate->SetLocalEulerAngles(Vector3::zero);
  b->_direction = Vector3::forward;
  r.t.Frames(2, 0.02f);
  ASSERT_TRUE(b->_isJump);
  const float h = b->jumpHeight;
  float peak = 0;
  // 150 steps are 3 s. A jump of height 10 at g = 19.6 is back on the ground after about 2 s, so
  // the highest point surely falls inside the loop.
  for (int k = 0; k < 150; ++k) {
    r.t.Frames(1, 0.02f);
    peak = std::max(peak, b->transform()->position().y);
  }
  // The margin is 12 percent of the height drawn: for h = 9 the peak may lie between 7.92 and
  // 10.08.
  EXPECT_NEAR(peak, h, 0.12f * h);
}

TEST(RunnerBodies, ABotFallingOffTheCoursePlaysItsFallSoundOnce) {
  Course r;
  r.gm->StartGame();
  r.t.Frames(1);
  auto* bot = r.Bots()[0];
  r.Place(bot, Vector3(12, -0.5f, 40));
  // Up to 0.8 s of falling, ended early by the death so that the sounds are counted right after
  // it.
  for (int k = 0; k < 40 && !bot->_isDead; ++k) r.t.Frames(1, 0.02f);
  EXPECT_TRUE(bot->isFalled);
  EXPECT_TRUE(bot->_isDead) << "the water kills";
  EXPECT_EQ(r.Plays(bot->au_Fall), 1);
  EXPECT_EQ(r.Plays(bot->au_Die), 1);
  // A further second shows that the sound is not started again on later frames.
  r.t.Seconds(1);
  EXPECT_EQ(r.Plays(bot->au_Fall), 1);
  EXPECT_FALSE(bot->controller->enabled()) << "a dead bot is switched off";
}

TEST(RunnerBodies, FinishedAndDeadBotsStand) {
  Course r;
  r.gm->StartGame();
  r.t.Frames(1);
  auto bots = r.Bots();
  r.Place(bots[0], At(r.Find("Finish")) - Vector3(0, 1, 0));
  r.t.Frames(2);
  ASSERT_TRUE(bots[0]->isWin);
  EXPECT_EQ(bots[0]->ani_Apply, Craft_Ani_State::Win);
  EXPECT_TRUE(bots[0]->anim->GetBool("IsWin"));
  // Killed by a direct call, with no kill volume involved, so that the bot lies where it stood and
  // any later movement is its own.
  bots[1]->SetDied();
  EXPECT_EQ(bots[1]->ani_Apply, Craft_Ani_State::Dead);
  const Vector3 w = At(bots[0]->gameObject()), d = At(bots[1]->gameObject());
  r.t.Seconds(1.5);
  EXPECT_LT(Vector3::Distance(At(bots[0]->gameObject()), w), 0.01f);
  EXPECT_LT(Vector3::Distance(At(bots[1]->gameObject()), d), 0.01f);
  EXPECT_EQ(r.Plays(bots[1]->au_Die), 1);
  bots[1]->SetDied();
  EXPECT_EQ(r.Plays(bots[1]->au_Die), 1) << "once";
}

TEST(RunnerBodies, CylindersSpinAboutTheWorldsUpAndSawsAboutTheirForward) {
  Course r;
  auto* cy = r.Find("TrapCylinder")->GetComponent<Craft_TrapCy>();
  auto* saw = r.Find("TrapSaw")->GetComponent<Craft_TrapSaw>();
  ASSERT_TRUE(cy && saw);
  // Sliding is switched off on both traps, so that only the turning can change what is measured.
  cy->Move = false;
  saw->Move = false;
  engine::Transform* c = cy->Trans_Rotate.get();
  engine::Transform* s = saw->Trans_Rotate.get();
  // Taken before any frame, as the reference that the turned axes are compared with.
  const Vector3 cRight = c->right(), sForward = s->forward(), sUp = s->up(), cPos = c->localPosition();
  r.t.Frames(1, 0.25f);
  // 0.25 s at one turn a second is 90 degrees. Up x right gives the turned axis and also fixes the
  // sense of the spin: a right of (1, 0, 0) has to become (0, 0, -1).
  EXPECT_LT(Vector3::Distance(c->right(), Vector3::Cross(Vector3::up, cRight)), 1e-3f) << "a quarter turn";
  EXPECT_LT(Vector3::Distance(c->up(), Vector3::up), 1e-4f);
  EXPECT_LT(Vector3::Distance(s->forward(), sForward), 1e-4f) << "the saw turns about its forward";
  // A zero dot product means a quarter turn, but it holds for either sense, so the saw's direction
  // of spin is not pinned here.
  EXPECT_NEAR(Vector3::Dot(s->up(), sUp), 0, 1e-3f);
  r.t.Frames(3, 0.25f);
  EXPECT_LT(Vector3::Distance(c->right(), cRight), 1e-3f) << "a full turn a second";
  EXPECT_EQ(c->localPosition(), cPos) << "without Move it only spins";
}

TEST(RunnerBodies, SlidingTrapsStayWithinTheirBounds) {
  const struct {
    const char* name;
    float min, max, speed;
  } table[] = {{"wide", -2.4f, 2.4f, 3}, {"equal bounds jitter in place", 0.7f, 0.7f, 3}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Course r;
    auto* saw = r.Find("TrapSaw")->GetComponent<Craft_TrapSaw>();
    saw->Move = true;
    saw->OffsetMin = row.min;
    saw->OffsetMax = row.max;
    saw->speed = row.speed;
    // Starts on the lower bound, so that the slide is within its range from the first frame.
    saw->Trans_Rotate->SetLocalPosition(Vector3(row.min, 0.25f, 0));
    const float dt = 1.0f / 60;
    float lo = 1e9f, hi = -1e9f;
    int turns = 0, last = saw->_dir;
    for (int k = 0; k < 600; ++k) {
      r.t.Frames(1, dt);
      const float x = saw->Trans_Rotate->localPosition().x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      // Counts the frames on which the direction flipped.
      turns += saw->_dir != last;
      last = saw->_dir;
    }
    // The trap may pass a bound by one frame's travel before it turns: 3 / 60 = 0.05, so the wide
    // row may reach from -2.45 to 2.45.
    EXPECT_GE(lo, row.min - row.speed * dt - 1e-4f);
    EXPECT_LE(hi, row.max + row.speed * dt + 1e-4f);
    // The 600 frames are 10 s. Between equal bounds that must give more than 100 reversals, while
    // the wide row needs 4.8 / 3 = 1.6 s for each crossing and turns about six times.
    if (row.min == row.max) EXPECT_GT(turns, 100) << "reversing every few frames";
    else EXPECT_GE(turns, 4);
  }
}

TEST(RunnerBodies, RunningAgainSoonAfterAStopKeepsTheFootstepsOn) {
  {
    SCOPED_TRACE("the player, off 0.1 s after a stop");
    Course r;
    engine::AudioSource* steps = r.me->au_StepFoot.get();
    const Vector2 p(540, 1200);
    Input::PushPointerDown(p);
    r.t.Seconds(0.1);
    EXPECT_TRUE(steps->enabled());
    Input::PushPointerUp(p);
    // Only 0.05 s after the stop, so the switching off due at 0.1 s is still pending when the
    // finger goes down again.
    r.t.Seconds(0.05);
    EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Idle);
    Input::PushPointerDown(p);
    // Long enough for the old switching off to come due. If running again did not cancel it, the
    // steps would fall silent in the middle of the run.
    r.t.Seconds(0.25);
    EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Run);
    EXPECT_TRUE(steps->enabled()) << "running keeps them on";
    Input::PushPointerUp(p);
    // 0.06 s after the stop the steps are still on, and 0.1 s later, at 0.16 s, they must be off.
    // The two checks bracket the delay.
    r.t.Seconds(0.06);
    EXPECT_TRUE(steps->enabled());
    r.t.Seconds(0.1);
    EXPECT_FALSE(steps->enabled()) << "a real stop ends them";
  }
  {
    SCOPED_TRACE("a bot, off 0.3 s after a stop");
    Course r;
    auto* bot = r.Bots()[0];
    // Sets the state and applies it by hand, so the timing depends on neither the course nor the
    // bot's own running.
    auto set = [&](Craft_Ani_State s) {
      bot->ani = s;
      bot->ReloadAnimation();
    };
    set(Craft_Ani_State::Run);
    EXPECT_TRUE(bot->au_StepFoot->enabled());
    set(Craft_Ani_State::Idle);
    r.t.Seconds(0.15);
    set(Craft_Ani_State::Run);
    // 0.15 s of standing and 0.6 s of running go well past the 0.3 s at which the first stop would
    // have silenced the bot.
    r.t.Seconds(0.6);
    EXPECT_TRUE(bot->au_StepFoot->enabled()) << "running keeps them on";
    set(Craft_Ani_State::Idle);
    // 0.25 s is still inside the delay and 0.35 s is past it.
    r.t.Seconds(0.25);
    EXPECT_TRUE(bot->au_StepFoot->enabled());
    r.t.Seconds(0.1);
    EXPECT_FALSE(bot->au_StepFoot->enabled());
  }
}

TEST(RunnerBodies, AFinishCrossedInMidJumpHoldsTheWin) {
  Course r;
  r.gm->StartGame();
  r.t.Frames(2);
  r.Place(r.me, Vector3(0, 0.01f, At(r.Find("JumpPad")).z));
  r.t.Frames(2, 0.02f);
  ASSERT_TRUE(r.me->_isJump);
  r.Place(r.me, At(r.Find("Finish")) - Vector3(0, 0.5f, 0));
  r.t.Frames(1, 0.02f);
  EXPECT_FALSE(r.me->_isJump) << "the finish ends the jump";
  // Checked on each of twenty frames, because a leftover of the jump or the landing could put
  // another animation over the win for a moment.
  for (int k = 0; k < 20; ++k) {
    r.t.Frames(1, 0.02f);
    EXPECT_EQ(r.me->ani_Apply, Craft_Ani_State::Win) << k;
  }
  EXPECT_TRUE(r.me->anim->GetBool("IsWin"));
}

TEST(RunnerBodies, TheHeadWatchesAPointAheadOfTheRunner) {
  Course r;
  GameObject* head = GameObject::Find("DollHead");
  ASSERT_NE(head, nullptr);
  r.Place(r.me, Vector3(2, 0, 30));
  r.t.Frames(2, 0.02f);
  // The aim point lies 15 units further along z than the runner. The runner's position is read
  // again here, since the frames may have settled it slightly from where it was placed.
  const Vector3 want = (r.me->transform()->position() + Vector3(0, 0, 15) - At(head)).normalized();
  EXPECT_LT(Vector3::Distance(head->transform()->forward(), want), 1e-3f);
}

TEST(RunnerBodies, InAnArenaTheHeadWatchesTheFighter) {
  test::TestWorld t;
  GameObject* head = GameObject::Create("Head");
  head->transform()->SetPosition(Vector3(0, 8, 20));
  head->AddComponent<craft_tamsa_head>();
  t.Frames(3, 0.02f);
  const engine::Quaternion still = head->transform()->rotation();
  EXPECT_EQ(still, engine::Quaternion::identity) << "no player of either game: it does not move";
  // Made after the head has already run for some frames, so the head must pick up a player who
  // appears later.
  GameObject* fighter = GameObject::Create("Fighter");
  fighter->transform()->SetPosition(Vector3(-6, 0, 4));
  fighter->AddComponent<arena::Move_PlayerController>();
  t.Frames(2, 0.02f);
  // Here the head aims at the fighter itself, without the 15 units of lead: (-6, -8, -16)
  // normalized, about (-0.32, -0.42, -0.85).
  const Vector3 want = (Vector3(-6, 0, 4) - Vector3(0, 8, 20)).normalized();
  EXPECT_LT(Vector3::Distance(head->transform()->forward(), want), 1e-3f);
}
