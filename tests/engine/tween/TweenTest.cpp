/*
 * Tests the tween engine from the bottom up: ease curves, the end value of each tween kind, loops,
 * playback control, look-up by target, sequences, and creation from inside a click. A test makes a
 * TestWorld before any tween, starts tweens through the Tweens functions, moves time on with
 * t.Seconds or t.Frames, and then reads the target or the callback counts. Where a value is
 * checked midway the ease is set to linear, so the expected number is plain proportion of time.
 * Tweens are killed once complete unless auto-kill is turned off, and several tests rely on that
 * when they ask IsActive or count kills.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// half is the expected eased value at input 0.5; the ends need no field because they are 0 and 1
// for all the curves listed.
struct EaseCase {
  Ease ease;
  float half;
};

TEST(Eases, FixedPoints) {
  // An In curve and its Out partner add up to 1 at the middle, as with InQuad 0.25 and OutQuad
  // 0.75, and the InOut curves pass through 0.5. A new pair can be checked the same way. Back and
  // Elastic leave the range 0 to 1, for example InBack at about -0.088, so the eased value must
  // not be clamped.
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f},         {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},     {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},     {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},     {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},      {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},      {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},   {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const EaseCase& c : cases) {
    // Failures name the ease by its underlying number, since the table has no text for it.
    int id = static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0) << "ease " << id;
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f) << "ease " << id;
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1) << "ease " << id;
  }
}

// Makes a new canvas on each call, so elements from two calls don't share a parent. The
// static_cast is unchecked and relies on CreateUIObject giving its objects a RectTransform as
// their transform.
ui::RectTransform* UiElement(const char* name = "El") {
  GameObject* canvas = ui::CreateUIObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  return static_cast<ui::RectTransform*>(ui::CreateUIObject(name, canvas->transform())->transform());
}

// One row of the end value table. The returned check runs after make's locals are gone, so it
// captures pointers or shared_ptrs by value.
struct EndCase {
  const char* kind;
  // Builds the tween (1 s) on fresh objects and returns a check of the end state.
  std::function<std::function<void()>()> make;
};

TEST(TweenKinds, EndValues) {
  const EndCase cases[] = {
      {"move",
       [] {
         auto* t = GameObject::Create("A")->transform();
         Tweens::Move(t, Vector3(1, 2, 3), 1);
         return [t] { EXPECT_EQ(t->position(), Vector3(1, 2, 3)); };
       }},
      {"local move under a moved parent",
       [] {
         auto* p = GameObject::Create("P")->transform();
         p->SetPosition(Vector3(10, 0, 0));
         auto* t = GameObject::Create("A", p)->transform();
         Tweens::LocalMove(t, Vector3(0, 5, 0), 1);
         return [t] {
           EXPECT_EQ(t->localPosition(), Vector3(0, 5, 0));
           // The parent's 10 on x is added to the local (0,5,0), which shows that the tween wrote
           // the local position and not the world one.
           EXPECT_EQ(t->position(), Vector3(10, 5, 0));
         };
       }},
      {"rotate the short way",
       [] {
         auto* t = GameObject::Create("A")->transform();
         Tweens::Rotate(t, Vector3(0, 90, 0), 1);
         return [t] { EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f); };
       }},
      {"local rotate beyond 360",
       [] {
         auto* t = GameObject::Create("A")->transform();
         Tweens::LocalRotate(t, Vector3(0, 0, -450), 1, RotateMode::FastBeyond360);
         // -450 is a full turn back plus -90, so the final pose equals -90. The check sees the
         // pose only, not how many turns were made on the way.
         return [t] { EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, -90)), 0.01f); };
       }},
      {"scale",
       [] {
         auto* t = GameObject::Create("A")->transform();
         Tweens::Scale(t, 2.5f, 1);
         return [t] { EXPECT_EQ(t->localScale(), Vector3(2.5f, 2.5f, 2.5f)); };
       }},
      {"path through points",
       [] {
         auto* t = GameObject::Create("A")->transform();
         // The path starts from the object's own position, here the origin, so the two points give
         // two segments. The last one, (0,0,4) to (3,0,4), sets the final facing to +x.
         Tweens::Path(t, {Vector3(0, 0, 4), Vector3(3, 0, 4)}, 1)->SetLookAhead(0.01f);
         return [t] {
           EXPECT_EQ(t->position(), Vector3(3, 0, 4));
           EXPECT_EQ(t->forward(), Vector3(1, 0, 0));  // faces along the last segment
         };
       }},
      {"anchored position",
       [] {
         auto* rt = UiElement();
         Tweens::AnchorPos(rt, Vector2(100, -50), 1);
         return [rt] { EXPECT_EQ(rt->anchoredPosition(), Vector2(100, -50)); };
       }},
      {"size delta",
       [] {
         auto* rt = UiElement();
         Tweens::SizeDelta(rt, Vector2(300, 40), 1);
         return [rt] { EXPECT_EQ(rt->sizeDelta(), Vector2(300, 40)); };
       }},
      {"image colour",
       [] {
         auto* img = UiElement()->gameObject()->AddComponent<ui::Image>();
         Tweens::ColorTo(img, Color(1, 0, 0, 0.5f), 1);
         return [img] { EXPECT_EQ(img->color, Color(1, 0, 0, 0.5f)); };
       }},
      {"image fade",
       [] {
         auto* img = UiElement()->gameObject()->AddComponent<ui::Image>();
         img->color = Color(0, 1, 0, 1);
         Tweens::Fade(img, 0.25f, 1);
         // A fade changes alpha alone; the green set above must come through untouched.
         return [img] { EXPECT_EQ(img->color, Color(0, 1, 0, 0.25f)); };
       }},
      {"canvas group fade",
       [] {
         auto* g = UiElement()->gameObject()->AddComponent<ui::CanvasGroup>();
         Tweens::Fade(g, 0, 1);
         return [g] { EXPECT_FLOAT_EQ(g->alpha, 0); };
       }},
      {"getter and setter, relative",
       [] {
         auto value = std::make_shared<float>(2);
         // With SetRelative the 3 is an offset and not a target: the getter reads 2 at the start,
         // so the end is 2 + 3 = 5.
         Tweens::To<float>([value] { return *value; }, [value](const float& v) { *value = v; }, 3, 1)->SetRelative();
         return [value] { EXPECT_FLOAT_EQ(*value, 5); };
       }},
      {"colour through a setter",
       [] {
         auto value = std::make_shared<Color>(Color::white);
         Tweens::To<Color>([value] { return *value; }, [value](const Color& c) { *value = c; }, Color::black, 1);
         return [value] { EXPECT_EQ(*value, Color::black); };
       }},
      {"plain value",
       [] {
         auto seen = std::make_shared<std::vector<float>>();
         Tweens::Float(10, 20, 1, [seen](float v) { seen->push_back(v); });
         return [seen] {
           ASSERT_FALSE(seen->empty());
           EXPECT_FLOAT_EQ(seen->back(), 20);
           // The first value handed to the setter already lies past 10, so the start value itself
           // is not sent before time has moved.
           EXPECT_GT(seen->front(), 10);
         };
       }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The world is made before the tween and anew for each row, so nothing carries over between
    // kinds.
    test::TestWorld t;
    auto check = c.make();
    // Each row's tween lasts 1 s; the extra 0.1 s takes it past the end.
    t.Seconds(1.1);
    check();
  }
}

TEST(TweenKinds, PathIsWalkedAtAnEvenSpeed) {
  test::TestWorld t;
  auto* tr = GameObject::Create("A")->transform();
  // 4 units then 6 units: at half time, 5 units along = 1 into the second segment.
  Tweens::Path(tr, {Vector3(0, 0, 4), Vector3(6, 0, 4)}, 1)->SetEase(Ease::Linear);
  t.Seconds(0.5);
  // Sharing the time equally between the segments would put the object at the corner, x = 0, at
  // half time; x = 1 needs time shared out by length.
  EXPECT_NEAR(tr->position().x, 1, 0.02f);
  EXPECT_NEAR(tr->position().z, 4, 0.02f);
}

// at is how many seconds the world runs before the check. stepCompletes counts finished loops, the
// last one included, while completes counts the end of the whole tween and so stays 0 for endless
// ones.
struct LoopCase {
  const char* what;
  int loops;
  LoopType type;
  double at;
  float expected;
  int stepCompletes;
  int completes;
};

TEST(TweenLoops, ValuesAndLoopEnds) {
  // One loop lasts 1 s and runs from 0 to 10. Yoyo at 1.25 is a quarter into the way back: 10 -
  // 2.5 = 7.5. Incremental at 1.5 adds the finished loop's 10 to the 5 of the current one: 15.
  // Endless yoyo at 5.25 is in its sixth pass, which runs backwards, so it is at 7.5 again.
  const LoopCase cases[] = {
      {"restart, mid second loop", 3, LoopType::Restart, 1.5, 5, 1, 0},
      {"restart, at the end", 3, LoopType::Restart, 3.2, 10, 3, 1},
      {"yoyo, coming back", 2, LoopType::Yoyo, 1.25, 7.5f, 1, 0},
      {"yoyo, ends at the start", 2, LoopType::Yoyo, 2.5, 0, 2, 1},
      {"incremental, second loop", 2, LoopType::Incremental, 1.5, 15, 1, 0},
      {"incremental, end", 2, LoopType::Incremental, 2.5, 20, 2, 1},
      {"endless restart", -1, LoopType::Restart, 10.25, 2.5f, 10, 0},
      {"endless yoyo", -1, LoopType::Yoyo, 5.25, 7.5f, 5, 0},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld t;
    float value = 0;
    int steps = 0, completes = 0;
    Tweens::Float(0, 10, 1, [&](float v) { value = v; })
        ->SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // The setter chain ends in a reference and not in the handle, so the tween just made is
    // fetched from the back of the system's list. The copy is still asked for its state after the
    // tween may have ended.
    auto tw = TweenSystem::Get()->tweens().back();
    t.Seconds(c.at);
    EXPECT_NEAR(value, c.expected, 0.05f);
    if (tw->IsActive()) {
      // Elapsed(false) counts within the current loop, so at 10.25 s it is 0.25. Rows that have
      // finished are skipped, as their tween is no longer active.
      EXPECT_NEAR(tw->Elapsed(false), std::fmod(c.at, 1.0), 0.02);
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, c.completes);
  }
}

TEST(TweenControl, BackwardsFromMidwayEndsAtTheStart) {
  test::TestWorld t;
  float value = -1;
  int completes = 0, rewinds = 0;
  auto tw = Tweens::Float(0, 10, 1, [&](float v) { value = v; });
  tw->SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnRewind([&] { ++rewinds; });
  t.Seconds(0.5);
  EXPECT_NEAR(value, 5, 0.05f);
  tw->PlayBackwards();
  t.Seconds(0.25);
  // Half a second forward and a quarter back leaves 0.25 s on the tween, hence 2.5.
  EXPECT_NEAR(value, 2.5f, 0.05f);
  t.Seconds(0.5);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_EQ(completes, 0);
  // Reaching the start backwards pauses the tween but doesn't kill it, and it fires OnRewind in
  // place of OnComplete. The PlayForward below depends on that.
  EXPECT_TRUE(tw->IsActive());
  EXPECT_FALSE(tw->IsPlaying());
  tw->PlayForward();
  t.Seconds(1.1);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw->IsActive());  // killed once complete
}

TEST(TweenControl, RealTimeTweenRunsWhileTheClockStands) {
  test::TestWorld t;
  float scaled = 0, real = 0;
  Tweens::Float(0, 1, 1, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
  Tweens::Float(0, 1, 1, [&](float v) { real = v; })->SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  t.Seconds(0.5);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_NEAR(real, 0.5f, 0.02f);
  Time::SetTimeScale(1);
  t.Seconds(0.25);
  // The scaled tween doesn't catch up on the halted time: it has run 0.25 s, while the real-time
  // one has 0.5 + 0.25.
  EXPECT_NEAR(scaled, 0.25f, 0.02f);
  EXPECT_NEAR(real, 0.75f, 0.02f);
}

TEST(TweenControl, DelayWaitsAndStartValuesAreReadAfterIt) {
  test::TestWorld t;
  auto* tr = GameObject::Create("A")->transform();
  Tweens::Move(tr, Vector3(10, 0, 0), 1)->SetDelay(0.5f).SetEase(Ease::Linear);
  t.Seconds(0.25);
  EXPECT_EQ(tr->position(), Vector3(0, 0, 0));
  tr->SetPosition(Vector3(4, 0, 0));  // moved during the delay
  t.Seconds(0.75);                    // half way through the run
  // One second in, the delay took 0.5 s and the run is half done. From 4 to 10 that gives 7; a
  // start value read at creation, 0, would give 5.
  EXPECT_NEAR(tr->position().x, 7, 0.1f);
}

TEST(TweenControl, RestartRewindGotoComplete) {
  test::TestWorld t;
  float value = 0;
  int completes = 0;
  auto tw = Tweens::Float(0, 10, 1, [&](float v) { value = v; });
  // Auto-kill is off so that the tween still answers after Complete.
  tw->SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
  t.Seconds(0.5);
  tw->Goto(0.8f);
  // Goto applies the value at once, with no frame in between, and leaves the tween paused.
  EXPECT_FLOAT_EQ(value, 8);
  EXPECT_FALSE(tw->IsPlaying());
  tw->Rewind();
  EXPECT_FLOAT_EQ(value, 0);
  t.Seconds(0.5);
  EXPECT_FLOAT_EQ(value, 0);  // rewound tweens stay paused
  tw->Restart();
  t.Seconds(0.3);
  EXPECT_NEAR(value, 3, 0.05f);
  tw->Complete();
  // Complete jumps from about 3 to the end within the call and fires OnComplete there, without
  // waiting for a frame.
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(tw->IsActive());  // auto-kill off
}

TEST(TweenControl, ZeroLengthTweenCompletesOnItsFirstStep) {
  test::TestWorld t;
  auto* tr = GameObject::Create("Walker")->transform();
  tr->SetPosition(Vector3(1, 0, 0));
  int completes = 0;
  // A path to the point where the walker already stands: length 0, duration 0.
  Tweens::Path(tr, {Vector3(1, 0, 0)}, 0)->OnComplete([&] {
    ++completes;
    Tweens::Move(tr, Vector3(5, 0, 0), 1);  // made in a callback: begins next frame
  });
  t.Frames(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tr->position(), Vector3(1, 0, 0));
  t.Frames(1);
  EXPECT_GT(tr->position().x, 1);
  t.Seconds(1.1);
  // Still 1 after the Move has played out: the finished path is not stepped again.
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tr->position(), Vector3(5, 0, 0));
}

TEST(TweenTargets, KillByTarget) {
  test::TestWorld t;
  GameObject* a = GameObject::Create("A");
  auto* b = GameObject::Create("B")->transform();
  int killed = 0, completes = 0;
  // The callbacks hold references to locals of the test, which is sound because the world does not
  // run after the test body ends.
  Tweens::Move(a->transform(), Vector3(10, 0, 0), 1)->OnKill([&] { ++killed; }).OnComplete([&] { ++completes; });
  Tweens::Scale(a->transform(), 3, 1)->OnKill([&] { ++killed; });
  Tweens::Move(b, Vector3(10, 0, 0), 1);
  t.Seconds(0.2);
  // Taken before the kill; a kill without completion must leave the object where it is, near x =
  // 2, and fire no OnComplete.
  Vector3 stopped = a->transform()->position();
  EXPECT_TRUE(Tweens::IsTweening(a->transform()));
  EXPECT_EQ(Tweens::Kill(a), 2);  // by game object: its transform's tweens
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(Tweens::IsTweening(a->transform()));
  t.Seconds(1);
  EXPECT_EQ(a->transform()->position(), stopped);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(b->position(), Vector3(10, 0, 0));
  // b's tween survived the kill of a and ran to its end, and a completed tween no longer counts as
  // one to kill.
  EXPECT_EQ(Tweens::Kill(b), 0);  // already done
}

TEST(TweenTargets, KillWithCompleteJumpsToTheEnd) {
  test::TestWorld t;
  auto* a = GameObject::Create("A")->transform();
  int completes = 0;
  Tweens::Move(a, Vector3(10, 0, 0), 1)->OnComplete([&] { ++completes; });
  t.Seconds(0.2);
  // With true the tween is finished before it is dropped: the target jumps to the end value and
  // OnComplete fires once. The result is the number of tweens killed.
  EXPECT_EQ(Tweens::Kill(a, true), 1);
  EXPECT_EQ(a->position(), Vector3(10, 0, 0));
  EXPECT_EQ(completes, 1);
}

TEST(TweenTargets, DestroyedTargetEndsTheTweenSilently) {
  test::TestWorld t;
  GameObject* a = GameObject::Create("A");
  int completes = 0, kills = 0, updates = 0;
  auto tw = Tweens::Move(a->transform(), Vector3(10, 0, 0), 1);
  tw->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; }).OnUpdate([&] { ++updates; });
  t.Seconds(0.3);
  Destroy(a);
  // This frame lets the destruction take effect before the update count is taken as the baseline.
  t.Frames(1);
  int before = updates;
  t.Seconds(1);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(completes, 0);
  // Losing the target fires neither OnComplete nor OnKill, unlike a call to Kill, so clean-up that
  // must happen can't rest on these callbacks.
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(tw->IsActive());
}

TEST(TweenTargets, LookingUpByTargetPassesOverTweensWhoseTargetIsGone) {
  test::TestWorld t;
  GameObject* gone = GameObject::Create("Gone");
  GameObject* kept = GameObject::Create("Kept");
  // The tween that loses its target is made first, so it stands ahead of the kept one in the
  // system's list and a look-up from the front meets it first.
  Tweens::Move(gone->transform(), Vector3(10, 0, 0), 1);
  Tweens::Move(kept->transform(), Vector3(10, 0, 0), 1);
  t.Frames(1);
  // Destroyed at once, its tween still listed until the tween phase: the look-ups that follow
  // in the same frame (a new scene's starts) must not look into it.
  DestroyImmediate(gone);
  EXPECT_TRUE(Tweens::IsTweening(kept->transform()));
  EXPECT_EQ(Tweens::Kill(kept), 1);
  EXPECT_EQ(Tweens::Kill(kept), 0);
}

TEST(TweenSequences, AppendJoinIntervalCallback) {
  test::TestWorld t;
  auto* a = GameObject::Create("A")->transform();
  std::vector<std::string> log;
  // The timeline built below: move and scale from 0 to 1 s, the interval to 1.5 s, the callback at
  // 1.5 s, the second move to 2.5 s, then complete.
  auto seq = Tweens::CreateSequence();
  seq->Append(Tweens::Move(a, Vector3(10, 0, 0), 1)->SetEase(Ease::Linear));
  // Join starts the scale together with the move appended before it; with Append it would begin at
  // 1 s and the check at 0.5 s would find the scale still at 1.
  seq->Join(Tweens::Scale(a, 2, 1)->SetEase(Ease::Linear));
  seq->AppendInterval(0.5f);
  seq->AppendCallback([&] { log.push_back("callback"); });
  seq->Append(Tweens::Move(a, Vector3(10, 10, 0), 1)->SetEase(Ease::Linear));
  seq->OnComplete([&] { log.push_back("complete"); });
  t.Seconds(0.5);
  EXPECT_NEAR(a->position().x, 5, 0.1f);
  EXPECT_NEAR(a->localScale().x, 1.5f, 0.02f);
  t.Seconds(0.75);  // 1.25: in the interval
  EXPECT_EQ(a->position(), Vector3(10, 0, 0));
  EXPECT_TRUE(log.empty());
  t.Seconds(0.75);  // 2.0: half the second move, which starts from where the first ended
  EXPECT_NEAR(a->position().y, 5, 0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"callback"});
  // This brings the time to 2.6 s, just past the end at 2.5 s, so the complete entry must follow
  // the callback entry and neither may appear twice.
  t.Seconds(0.6);
  EXPECT_EQ(a->position(), Vector3(10, 10, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
}

TEST(TweenSequences, RestartLoopsReplayCallbacks) {
  test::TestWorld t;
  int calls = 0, steps = 0;
  auto seq = Tweens::CreateSequence();
  // One loop is 0.5 + 0.5 = 1 s, as the callback takes no time. It falls due at 0.5, 1.5 and 2.5
  // s, so each restart has to arm it again.
  seq->AppendInterval(0.5f).AppendCallback([&] { ++calls; }).AppendInterval(0.5f);
  seq->SetLoops(3).OnStepComplete([&] { ++steps; });
  t.Seconds(3.1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);
}

}  // namespace

namespace {

// The world's first tween may well be started by a tap, while the event system is running.
TEST(TweenSystemCreation, FirstTweenStartedFromAButtonClick) {
  test::TestWorld t;
  GameObject* canvas = ui::CreateUIObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  GameObject* b = ui::CreateUIObject("Btn", canvas->transform());
  b->AddComponent<ui::Image>();
  auto* target = GameObject::Create("Target")->transform();
  // The listener runs during a later frame, so target is captured by value. The tween moves an
  // object outside the canvas, which keeps the button still while it is tapped.
  b->AddComponent<ui::Button>()->onClick.AddListener([target] { Tweens::Move(target, Vector3(1, 0, 0), 0.1f); });
  t.Frames(1);
  // Press and release at the same point make a click; the point has to lie on the button, or the
  // listener is not called and the target stays put.
  Input::PushPointerDown(Vector2(540, 960));
  Input::PushPointerUp(Vector2(540, 960));
  // Long enough for the click to be handled and for the 0.1 s move it starts to finish.
  t.Seconds(0.5);
  EXPECT_EQ(target->position(), Vector3(1, 0, 0));
}

}  // namespace
