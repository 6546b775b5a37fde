// The tween kit at a fixed frame step of 0.25 s, so progress lands on exact fractions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIExtension.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIManager.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

using namespace UIHelper::UI::Animation;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The frame counts in these tests are tied to this step. A 1 s run without delay shows values on
// frames 1 to 4 and completes on frame 5, so a different step would shift the expectations.
constexpr float kStep = 0.25f;

struct TweenWorld : test::TestWorld {
  void Step(int n = 1) { Frames(n, kStep); }
  // Counts how many times the tween is entered in the ticker's updateEvent. It reads instance
  // directly because calling Instance() would create a ticker as a side effect; while none exists
  // the count is 0.
  static int Subscriptions(const AnimationUIBase* t) {
    return AnimationUIManager::instance ? AnimationUIManager::instance->updateEvent.CountOf(t) : 0;
  }
};

// Each kind on InEase (v = t^2) over 1 s: at frame k the progress is k/4 and the target holds
// start + (end - start) * (k/4)^2; the end value lands on frame 4.
struct KindCase {
  const char* name;
  float start, end;
  // make must return a tween that is already playing. Kinds that drive a component ignore the
  // float; the float and update kinds have no component to read back, so their callback stores the
  // value there and read returns it.
  std::function<std::shared_ptr<AnimationUIBase>(GameObject*, float&)> make;  // float&: a value the tween writes
  std::function<float(GameObject*, const float&)> read;
};

TEST(AnimationUI, EachKindFollowsItsCurveFrameByFrame) {
  const std::vector<KindCase> cases = {
      {"alpha", 0.2f, 1.0f,
       [](GameObject* go, float&) {
         return AnimationUIExtension::DOCrossAlpha(go, PresetCurves::InEase, 1, 0.2f, 1.0f, 0);
       },
       [](GameObject* go, const float&) { return go->GetComponent<engine::ui::CanvasGroup>()->alpha; }},
      {"scale", 1, 3,
       [](GameObject* go, float&) {
         return AnimationUIExtension::DOScale(go, PresetCurves::InEase, 1, Vector3(1, 1, 1), Vector3(3, 3, 3), 0);
       },
       [](GameObject* go, const float&) { return go->transform()->localScale().y; }},
      {"rotate", 0, 80,
       [](GameObject* go, float&) {
         // Only an end rotation is passed. The expected start of 0 is the angle of the freshly
         // created element, which nothing has turned yet.
         return AnimationUIExtension::DORotate(go, PresetCurves::InEase, 1, Vector3(0, 0, 80), 0);
       },
       [](GameObject* go, const float&) { return go->transform()->eulerAngles().z; }},
      {"move", -40, 60,
       [](GameObject* go, float&) {
         // Both points share y = 5, so reading x alone is enough. On frame 2 it should be -40 +
         // 100 * 0.25 = -15.
         return AnimationUIExtension::DOMove(go, PresetCurves::InEase, 1, Vector2(-40, 5), Vector2(60, 5), 0);
       },
       [](GameObject* go, const float&) {
         return static_cast<engine::ui::RectTransform*>(go->transform())->anchoredPosition().x;
       }},
      {"float", 10, 20,
       [](GameObject* go, float& out) {
         // The OnCreate form returns an unplayed tween without duration or range of its own
         // choosing, so these are filled in before Play starts the run.
         auto t = AnimationUIExtension::DOFloatOnCreate(go, PresetCurves::InEase, 0);
         t->duration = 1;
         t->startValue = 10;
         t->endValue = 20;
         t->onUpdate([&out](float v) { out = v; });
         // A float tween has no object to put at its start, so the start is written by hand.
         // Without this line the check made right after make would read 0 instead of 10.
         out = 10;
         return std::static_pointer_cast<AnimationUIBase>(t->Play());
       },
       [](GameObject*, const float& out) { return out; }},
      {"update", 0, 1,
       [](GameObject* go, float& out) {
         auto t = AnimationUIExtension::DOAnimation(go, PresetCurves::InEase, 1, 0);
         // The tween is already playing when the callback is attached. No value is lost, because
         // the first one arrives with the first frame step.
         t->onUpdate([&out](float v) { out = v; });
         return std::static_pointer_cast<AnimationUIBase>(t);
       },
       [](GameObject*, const float& out) { return out; }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    GameObject* go = engine::ui::CreateUIObject("Element");
    go->AddComponent<engine::ui::CanvasGroup>();
    float written = 0;
    int completed = 0;
    auto tween = c.make(go, written);
    // Attached after the tween has started, which is early enough since no frame has run yet.
    tween->onComplete([&] { ++completed; });
    // Play puts the target at its start at once.
    EXPECT_NEAR(c.read(go, written), c.start, 1e-4f);
    for (int k = 1; k <= 4; ++k) {
      w.Step();
      float v = (k / 4.0f) * (k / 4.0f);
      EXPECT_NEAR(c.read(go, written), c.start + (c.end - c.start) * v, 1e-3f) << "frame " << k;
    }
    // On frame 4 the target holds its end value, yet the tween is still subscribed and its
    // complete action has not run. Code that waits for completion therefore gets it one frame
    // after the last value.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenWorld::Subscriptions(tween.get()), 1);
    w.Step();  // the frame after the end: completion, no value
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween->isCompleted);
    EXPECT_EQ(TweenWorld::Subscriptions(tween.get()), 0);
    // Extra frames after the end must neither run the complete action again nor move the target
    // off its end value.
    w.Step(8);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(c.read(go, written), c.end, 1e-3f);
  }
}

TEST(AnimationUI, DelayIsCountedInRuns) {
  TweenWorld w;
  std::vector<float> applied;
  // The delay of 0.5 is a share of the 2 s duration, so the wait is 1 s. elapsedTime is progress,
  // not seconds: it starts at -0.5 and each 0.25 s frame adds 0.25 / 2 = 0.125, reaching 0 on the
  // fourth frame.
  auto t = std::make_shared<AnimationUIUpdate>(0.5f, 2.0f, PresetCurves::Linear);
  t->onUpdate([&](float v) { applied.push_back(v); });
  t->Play();
  EXPECT_FLOAT_EQ(t->elapsedTime, -0.5f);
  w.Step(3);  // 0.75 s of a 1 s wait
  EXPECT_TRUE(applied.empty());
  w.Step();  // one second: the run starts at its beginning
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_FLOAT_EQ(applied[0], 0.0f);
  w.Step();
  EXPECT_FLOAT_EQ(applied.back(), 0.125f);
}

TEST(AnimationUI, LoopsAndCompletionCounts) {
  // loop counts the runs after the first, and a negative value repeats without end. Each run takes
  // five frames but gives four values, so 100 frames of endless looping make 20 runs and 80
  // updates, while loop 2 has shown all 12 values by frame 14 and completes on frame 15.
  struct Case {
    int loop;
    int frames;
    int updates;    // values applied in that many frames
    int completes;
  };
  // One run of 1 s at 0.25 s a frame: four frames of values, then one frame for its end.
  const Case cases[] = {
      {0, 5, 4, 1}, {0, 20, 4, 1},       // a single run
      {2, 14, 12, 0}, {2, 15, 12, 1},    // three runs; done only after the third
      {2, 40, 12, 1},
      {-1, 100, 80, 0},                  // for ever
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("loop " + std::to_string(c.loop) + " frames " + std::to_string(c.frames));
    TweenWorld w;
    int updates = 0, completes = 0;
    auto t = std::make_shared<AnimationUIUpdate>(0, 1, PresetCurves::Linear);
    t->onUpdate([&](float) { ++updates; });
    t->SetLoop(c.loop)->onComplete([&] { ++completes; });
    t->Play();
    w.Step(c.frames);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(completes, c.completes);
    // Looping keeps the one subscription from run to run; it is dropped only with the final
    // completion.
    EXPECT_EQ(TweenWorld::Subscriptions(t.get()), c.completes ? 0 : 1);
  }
}

// Each Play adds its own entry to updateEvent, so a tween played twice is stepped twice a frame:
// 0.25 + 0.25 = 0.5 after the first one. Stop takes away a single entry and sets isCompleted, but
// that flag does not keep the remaining entry from stepping.
TEST(AnimationUI, PlayingTwiceSubscribesTwiceAndOneStopLeavesOne) {
  TweenWorld w;
  int completes = 0;
  auto t = std::make_shared<AnimationUIUpdate>(0, 1, PresetCurves::Linear);
  t->onComplete([&] { ++completes; });
  t->Play();
  t->Play();
  EXPECT_EQ(TweenWorld::Subscriptions(t.get()), 2);
  w.Step();
  EXPECT_FLOAT_EQ(t->elapsedTime, 0.5f);  // two steps a frame
  t->Stop();
  EXPECT_TRUE(t->isCompleted);
  EXPECT_EQ(TweenWorld::Subscriptions(t.get()), 1);
  w.Step();
  EXPECT_FLOAT_EQ(t->elapsedTime, 0.75f);  // the one left still steps it
  w.Step(10);
  // Stopped tweens never run their complete action; the leftover stays subscribed.
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(TweenWorld::Subscriptions(t.get()), 1);
}

// Stop freezes the target where it is: two of four linear frames towards 4 leave the scale at 2,
// and ten more frames do not change it. The same tween object can be played again, with its
// complete action still attached.
TEST(AnimationUI, StopEndsWithoutCompletionAndPlayStartsAgain) {
  TweenWorld w;
  GameObject* go = engine::ui::CreateUIObject("Element");
  int completes = 0;
  auto t = AnimationUIExtension::DOScale(go, PresetCurves::Linear, 1, Vector3(0, 0, 0), Vector3(4, 4, 4), 0);
  t->onComplete([&] { ++completes; });
  w.Step(2);
  t->Stop();
  w.Step(10);
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-4f);
  t->Play();  // from the start again
  EXPECT_FALSE(t->isCompleted);
  EXPECT_NEAR(go->transform()->localScale().x, 0, 1e-4f);
  // Four frames of values and one for completion. The count of 1 shows that the stopped run added
  // nothing to it.
  w.Step(5);
  EXPECT_EQ(completes, 1);
  EXPECT_NEAR(go->transform()->localScale().x, 4, 1e-4f);
}

// The tween moves by scaled time. With the scale at 0 it stays subscribed but its progress stands
// at 0.25, and since no time was saved up, the first frame afterwards gives 50 rather than a jump.
TEST(AnimationUI, NothingMovesAtTimeScaleZero) {
  TweenWorld w;
  GameObject* go = engine::ui::CreateUIObject("Element");
  auto t = AnimationUIExtension::DOMove(go, PresetCurves::Linear, 1, Vector2(0, 0), Vector2(100, 0), 0);
  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  w.Step();
  EXPECT_NEAR(rt->anchoredPosition().x, 25, 1e-3f);
  engine::Time::SetTimeScale(0);
  w.Step(20);
  EXPECT_NEAR(rt->anchoredPosition().x, 25, 1e-3f);
  EXPECT_FLOAT_EQ(t->elapsedTime, 0.25f);
  engine::Time::SetTimeScale(1);
  w.Step();
  EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
}

// A run without duration takes one frame, in which it also ends, so loop 2 needs three frames. The
// frame count is split in two to show that completion does not come early; for the single run the
// first part is zero frames.
TEST(AnimationUI, ZeroDurationCompletesAtOnce) {
  struct Case {
    const char* name;
    int loop;
    int framesToComplete;
  };
  const Case cases[] = {{"single", 0, 1}, {"two more runs", 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    GameObject* go = engine::ui::CreateUIObject("Element");
    // Made with no duration and played without being given one.
    auto t = AnimationUIExtension::DOScaleOnCreate(go, PresetCurves::Linear, Vector3(1, 1, 1), Vector3(2, 2, 2));
    int completes = 0;
    t->SetLoop(c.loop)->onComplete([&] { ++completes; });
    t->Play();
    w.Step(c.framesToComplete - 1);
    EXPECT_EQ(completes, 0);
    w.Step();
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-5f);
    // Progress is time divided by duration, so a zero duration could leave infinity or NaN here if
    // it were not handled separately.
    EXPECT_TRUE(std::isfinite(t->elapsedTime));
    EXPECT_EQ(TweenWorld::Subscriptions(t.get()), 0);
  }
  // While the clock stands it waits, and ends as soon as time moves.
  TweenWorld w;
  int completes = 0;
  // A delay is a share of the duration, so half of a zero duration is no wait at all, and the
  // tween ends on the first frame in which time moves.
  auto t = std::make_shared<AnimationUIUpdate>(0.5f, 0, PresetCurves::Linear);
  t->onComplete([&] { ++completes; });
  t->Play();
  engine::Time::SetTimeScale(0);
  w.Step(3);
  EXPECT_EQ(completes, 0);
  engine::Time::SetTimeScale(1);
  w.Step();
  EXPECT_EQ(completes, 1);
}

TEST(AnimationUI, SquashAndStretch) {
  TweenWorld w;
  GameObject* go = engine::ui::CreateUIObject("Element");
  // The odd starting scale makes the checks telling: x and y must be overwritten, while a depth of
  // 0.5 would show up if the tween set z as well.
  go->transform()->SetLocalScale(Vector3(3, 3, 0.5f));
  auto t = AnimationUIExtension::DOScaleXY(go, PresetCurves::Linear, 1, 0);
  // x takes the curve value v and y takes 2 - v, so the two add up to 2: a v of 1.2 widens the
  // element to 1.2 and flattens it to 0.8.
  const struct {
    float v, x, y;
  } cases[] = {{1, 1, 1}, {1.2f, 1.2f, 0.8f}, {0.5f, 0.5f, 1.5f}, {0, 0, 2}};
  for (const auto& c : cases) {
    // Feeds the curve value in directly, past clock and curve, so values outside 0 to 1 can be
    // tried without a curve that produces them.
    t->UpdateAnimationMethod(c.v);
    Vector3 s = go->transform()->localScale();
    EXPECT_NEAR(s.x, c.x, 1e-5f) << c.v;
    EXPECT_NEAR(s.y, c.y, 1e-5f) << c.v;
    EXPECT_FLOAT_EQ(s.z, 0.5f) << "depth stays";
  }
  t->UpdateManual(0.25f);  // the curve's value, applied at once
  EXPECT_NEAR(go->transform()->localScale().x, 0.25f, 1e-5f);
}

TEST(AnimationUI, PathFollowsTheBezierOfItsPoints) {
  TweenWorld w;
  auto* go = GameObject::Create("Flyer");
  // The starting depth of 7 shows that the path writes the whole position and sets z to 0, not
  // just x and y.
  go->transform()->SetPosition(Vector3(5, 5, 7));
  std::vector<Vector2> points = {{0, 0}, {100, 100}, {200, 0}};
  auto t = AnimationUIExtension::DOMovePath(go, PresetCurves::Linear, 1, 0, points);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));  // Play puts it on the first point
  w.Step(2);
  EXPECT_EQ(go->transform()->position(), Vector3(100, 50, 0));
  // The middle point pulls the curve without lying on it. At 0.25 the weights are 0.5625, 0.375
  // and 0.0625, giving x = 37.5 + 12.5 = 50 and y = 37.5. Values below 0 or above 1 stay on the
  // first or last point.
  const struct {
    float v;
    Vector2 at;
  } cases[] = {{0.25f, {50, 37.5f}}, {-1, {0, 0}}, {2, {200, 0}}, {1, {200, 0}}};
  for (const auto& c : cases) {
    t->UpdateAnimationMethod(c.v);
    EXPECT_EQ(go->transform()->position(), Vector3(c.at.x, c.at.y, 0)) << c.v;
  }
}

TEST(AnimationUI, DestroyedTargetStopsTheTweenSilently) {
  using Make = std::function<std::shared_ptr<AnimationUIBase>(GameObject*)>;
  const std::vector<std::pair<const char*, Make>> cases = {
      {"move", [](GameObject* g) { return AnimationUIExtension::DOMove(g, PresetCurves::Linear, 1, Vector2(), Vector2(9, 9), 0); }},
      {"path", [](GameObject* g) { return AnimationUIExtension::DOMovePath(g, PresetCurves::Linear, 1, 0, {{0, 0}, {9, 9}}); }},
      {"rotate", [](GameObject* g) { return AnimationUIExtension::DORotate(g, PresetCurves::Linear, 1, Vector3(0, 90, 0), 0); }},
      {"scale", [](GameObject* g) { return AnimationUIExtension::DOScale(g, PresetCurves::Linear, 1, Vector3(), Vector3(1, 1, 1), 0); }},
      {"squash", [](GameObject* g) { return AnimationUIExtension::DOScaleXY(g, PresetCurves::Linear, 1, 0); }},
      {"alpha", [](GameObject* g) { return AnimationUIExtension::DOCrossAlpha(g, PresetCurves::Linear, 1, 0, 1, 0); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TweenWorld w;
    GameObject* go = engine::ui::CreateUIObject("Element");
    go->AddComponent<engine::ui::CanvasGroup>();
    int completes = 0;
    auto t = make(go);
    t->onComplete([&] { ++completes; });
    // One frame is run first so that the target disappears from under a tween already in motion.
    w.Step();
    engine::Destroy(go);
    engine::LogCapture log;
    w.Step(10);
    // isCompleted means that the tween has ended, not that its complete action ran: here, as after
    // Stop, it is true while the action was never called.
    EXPECT_TRUE(t->isCompleted);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(TweenWorld::Subscriptions(t.get()), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST(AnimationUI, FloatRestartWaitsItsDelayAgain) {
  TweenWorld w;
  std::vector<float> values;
  // This kind only reports numbers, so it works with a null object. The cast gives the null
  // pointer its GameObject type for the call.
  auto t = AnimationUIExtension::DOFloatOnCreate(static_cast<GameObject*>(nullptr), PresetCurves::Linear, 0.5f);
  t->onUpdate([&](float v) { values.push_back(v); });
  t->Restart(5, 7, 1);
  w.Step();  // half a run of delay: 0.5 s
  EXPECT_TRUE(values.empty());
  w.Step(5);
  // Frame 2 ends the delay and gives 5, then each frame adds a quarter of the range of 2. The end
  // value 7 falls on frame 6, so the next Restart meets a tween that has not completed yet.
  EXPECT_EQ(values, (std::vector<float>{5, 5.5f, 6, 6.5f, 7}));
  // Again from the new start, after the delay again: half of a 0.5 s run this time.
  t->Restart(0, -8, 0.5f);
  values.clear();
  // A frame is now half a run: the first uses up the delay and gives 0, the second gives -4 and
  // the third -8.
  w.Step(3);
  EXPECT_EQ(values, (std::vector<float>{0, -4, -8}));
}

TEST(AnimationUI, MoveFactoryFindsTheElementsRectangle) {
  TweenWorld w;
  GameObject* go = engine::ui::CreateUIObject("Element");
  auto* image = go->AddComponent<engine::ui::Image>();
  // The factory also accepts a component and moves the rectangle of the object it sits on. Two of
  // four frames give half of (40, 80).
  auto t = AnimationUIExtension::DOMove(image, PresetCurves::Linear, 1, Vector2(0, 0), Vector2(40, 80), 0);
  w.Step(2);
  EXPECT_EQ(static_cast<engine::ui::RectTransform*>(go->transform())->anchoredPosition(), Vector2(20, 40));
}

TEST(AnimationUI, CreateFormsAreNotPlayed) {
  TweenWorld w;
  GameObject* go = engine::ui::CreateUIObject("Element");
  go->AddComponent<engine::ui::CanvasGroup>();
  // The checks below pick tweens by index, so the scale, alpha and float entries must stay in the
  // first three places.
  const std::shared_ptr<AnimationUIBase> unplayed[] = {
      AnimationUIExtension::DOScaleOnCreate(go, PresetCurves::Linear, Vector3(), Vector3(1, 1, 1)),
      AnimationUIExtension::DOCrossAlphaOnCreate(go, PresetCurves::Linear, 0, 1),
      AnimationUIExtension::DOFloatOnCreate(go, PresetCurves::Linear, 0),
      AnimationUIExtension::DOMoveCreate(go, PresetCurves::Linear, 1, Vector2(), Vector2(1, 1), 0),
      AnimationUIExtension::DOMovePathCreat(go, PresetCurves::Linear, 1, 0, {{0, 0}}),
      AnimationUIExtension::DORotateCreate(go, PresetCurves::Linear, 1, Vector3(), 0),
  };
  for (const auto& t : unplayed) EXPECT_EQ(TweenWorld::Subscriptions(t.get()), 0);
  // These three forms take no duration, so it stays 0 until the caller sets one before playing.
  EXPECT_EQ(unplayed[0]->duration, 0);
  EXPECT_EQ(unplayed[1]->duration, 0);
  EXPECT_EQ(unplayed[2]->duration, 0);
  auto f = std::static_pointer_cast<AnimationUIFloat>(unplayed[2]);
  EXPECT_EQ(f->startValue, 0);
  EXPECT_EQ(f->endValue, 1);
}

TEST(AnimationUI, TweensPlayedDuringTheTickTakePartFromTheNextFrame) {
  TweenWorld w;
  int secondSteps = 0;
  auto second = std::make_shared<AnimationUIUpdate>(0, 1, PresetCurves::Linear);
  second->onUpdate([&](float) { ++secondSteps; });
  auto first = std::make_shared<AnimationUIUpdate>(0, 0.25f, PresetCurves::Linear);
  first->onComplete([&] { second->Play(); });
  first->Play();
  w.Step(2);  // frame 1: the run; frame 2: its end, which plays the second tween
  // A tween subscribed while updateEvent is being raised is registered at once but not called in
  // that same pass, so its first value waits for the next frame.
  EXPECT_EQ(secondSteps, 0);
  EXPECT_EQ(TweenWorld::Subscriptions(second.get()), 1);
  w.Step();
  EXPECT_EQ(secondSteps, 1);
}

TEST(AnimationUI, TickerIsMadeAgainWhenItsObjectIsGone) {
  TweenWorld w;
  AnimationUIManager* first = AnimationUIManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name, "AnimationUIManager");
  EXPECT_EQ(AnimationUIManager::Instance(), first);
  // Destroyed immediately, so that the next Instance() call already finds the ticker gone and has
  // to build another.
  engine::DestroyImmediate(first->gameObject());
  AnimationUIManager* again = AnimationUIManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name, "AnimationUIManager");
  // Only the first ticker of a process is kept across scene loads; a replacement belongs to the
  // current scene.
  EXPECT_FALSE(again->gameObject()->isPersistent());
  EXPECT_EQ(AnimationUIManager::instance.get(), again);
}

// The first use in a process announces itself and keeps its object across scene loads; run in
// a fresh process so that no earlier test has used the ticker.
TEST(AnimationUIDeathTest, FirstUseLogsAndSurvivesSceneLoads) {
  // The threadsafe style runs the test binary anew for the child process. The fast style would
  // fork with whatever statics earlier tests had set, and the first use could already be over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        test::TestWorld w;
        engine::LogCapture log;
        AnimationUIManager* m = AnimationUIManager::Instance();
        bool ok = log.Contains(engine::LogLevel::Info, "Initializing AnimationUIManager.") && m &&
                  m->gameObject()->isPersistent();
        AnimationUIManager::Instance();
        ok = ok && log.Count(engine::LogLevel::Info) == 1;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Play returns a shared pointer to the tween itself, which a tween on the stack cannot provide. It
// then returns null and logs an error that points to std::make_shared.
TEST(AnimationUI, PlayNeedsASharedTween) {
  TweenWorld w;
  engine::LogCapture log;
  AnimationUIUpdate t(0, 1, PresetCurves::Linear);
  EXPECT_EQ(t.Play(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "std::make_shared"));
}

}  // namespace
