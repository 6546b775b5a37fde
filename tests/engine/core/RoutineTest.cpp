/*
 * Tests what runs over time on a Behaviour: coroutine routines, named invokes, the fixed-step
 * clock and pointer edges seen from fixed steps. The tests start work on a Host, advance the
 * TestWorld by frames or seconds, and then read what the Host recorded. The order of the recorded
 * strings shows when each part of a routine ran. Time moves only when a test steps the world, so
 * the expected counts follow from the frame lengths given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Host : Behaviour {
  std::vector<std::string> steps;
  int fixedUpdates = 0;
  int fixedDownSeen = 0;
  // Counts both the steps and the steps in which the button reads as just pressed, so a press seen
  // by two steps shows as 2.
  void FixedUpdate() override {
    ++fixedUpdates;
    if (Input::GetMouseButtonDown(0)) ++fixedDownSeen;
  }
};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

}  // namespace

TEST(Routines, FirstStepRunsAtOnceThenWaitsForNextFrame) {
  test::TestWorld t;
  Host* h = MakeHost();
  // The host comes in as a parameter, not a capture. Parameters are copied into the coroutine's
  // frame, while captures stay in the lambda object, a temporary that is gone before the routine
  // resumes.
  h->StartRoutine([](Host* h) -> Routine {
    h->steps.push_back("a");
    co_await NextFrame();
    h->steps.push_back("b");
  }(h));
  EXPECT_EQ(h->steps, std::vector<std::string>{"a"});
  t.Frames(1);
  EXPECT_EQ(h->steps, (std::vector<std::string>{"a", "b"}));
}

TEST(Routines, GameTimeWaitsStandAtTimeScaleZeroRealTimeWaitsDoNot) {
  struct Case {
    bool realtime;
    bool expectDone;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    test::TestWorld t;
    Host* h = MakeHost();
    bool realtime = c.realtime;
    h->StartRoutine([](Host* h, bool rt) -> Routine {
      if (rt) co_await WaitRealtime(1.0);
      else co_await Wait(1.0);
      h->steps.push_back("done");
    }(h, realtime));
    Time::SetTimeScale(0);
    // Two seconds pass with the scale at 0: the real-time wait of 1 s ends, the game-time wait has
    // gained nothing. The later 1.1 s at scale 1 finishes that one, so both cases end with exactly
    // one entry.
    t.Seconds(2);
    EXPECT_EQ(!h->steps.empty(), c.expectDone) << "realtime=" << c.realtime;
    Time::SetTimeScale(1);
    t.Seconds(1.1);
    EXPECT_EQ(h->steps.size(), 1u);
  }
}

TEST(Routines, StopFromInsideEndsItAtTheNextWait) {
  test::TestWorld t;
  Host* h = MakeHost();
  h->StartRoutine([](Host* h) -> Routine {
    h->steps.push_back("a");
    // Stopping cannot cut off code that is already running: the body goes on to its next co_await
    // and is not resumed from there.
    h->StopAllRoutines();
    co_await NextFrame();
    h->steps.push_back("never");
  }(h));
  t.Frames(3);
  EXPECT_EQ(h->steps, std::vector<std::string>{"a"});
}

TEST(Routines, DeactivatingTheHostStopsItsRoutines) {
  test::TestWorld t;
  Host* h = MakeHost();
  h->StartRoutine([](Host* h) -> Routine {
    while (true) {
      h->steps.push_back("tick");
      co_await NextFrame();
    }
  }(h));
  t.Frames(2);
  h->gameObject()->SetActive(false);
  // Activating the object again must not revive the routine, so the count taken here has to stand.
  h->gameObject()->SetActive(true);
  std::size_t before = h->steps.size();
  t.Frames(3);
  EXPECT_EQ(h->steps.size(), before);
}

TEST(Routines, StoppedRoutineStartedAgainGoesOnAfterItsWait) {
  test::TestWorld t;
  Host* h = MakeHost();
  Routine r = h->StartRoutine([](Host* h) -> Routine {
    h->steps.push_back("1");
    co_await Wait(10.0);
    h->steps.push_back("2");
    co_await Wait(10.0);
    h->steps.push_back("3");
  }(h));
  t.Frames(1);
  h->StopRoutine(r);
  t.Seconds(0.5);
  h->StartRoutine(r);  // goes on at once, skipping the rest of the 10 s wait
  EXPECT_EQ(h->steps, (std::vector<std::string>{"1", "2"}));
  // The second wait starts in full at the restart, so it takes its own 10 s whatever was skipped
  // of the first.
  t.Seconds(10.1);
  EXPECT_EQ(h->steps, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(r.done());
}

TEST(Routines, AwaitingAChildRoutineWaitsForItsEnd) {
  test::TestWorld t;
  Host* h = MakeHost();
  auto child = [](Host* h) -> Routine {
    h->steps.push_back("child start");
    co_await Wait(0.5);
    h->steps.push_back("child end");
  };
  // The child lambda is passed by value too, so the parent's frame holds its own copy for as long
  // as it needs it.
  h->StartRoutine([](Host* h, auto child) -> Routine {
    co_await child(h);
    h->steps.push_back("parent after");
  }(h, child));
  t.Seconds(1);
  EXPECT_EQ(h->steps, (std::vector<std::string>{"child start", "child end", "parent after"}));
}

TEST(Routines, WaitUntilAndFixedAndEndOfFrame) {
  test::TestWorld t;
  Host* h = MakeHost();
  bool flag = false;
  h->StartRoutine([](Host* h, bool* flag) -> Routine {
    // This condition may be made in place because a captured raw pointer needs no destructor; one
    // that owns something has to be a named variable first.
    co_await WaitUntil([flag] { return *flag; });
    h->steps.push_back("until");
    co_await WaitFixed();
    h->steps.push_back("fixed");
    co_await WaitEndOfFrame();
    h->steps.push_back("end");
  }(h, &flag));
  t.Frames(3);
  EXPECT_TRUE(h->steps.empty());
  flag = true;
  t.Frames(3);
  EXPECT_EQ(h->steps, (std::vector<std::string>{"until", "fixed", "end"}));
}

TEST(Routines, ExceptionEndsTheRoutineAndIsLogged) {
  test::TestWorld t;
  Host* h = MakeHost();
  LogCapture cap;
  Routine r = h->StartRoutine([]() -> Routine {
    // Waiting first makes the throw happen while the world steps, not inside the StartRoutine
    // call, so the test shows that the stepping code catches it.
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }());
  t.Frames(2);
  EXPECT_TRUE(r.done());
  EXPECT_TRUE(cap.ContainsSubstring(LogLevel::Error, "routine failed"));
}

TEST(Invoke, CallsTheNamedMethodAfterGameTime) {
  test::TestWorld t;
  Host* h = MakeHost();
  // Invoke finds the function by this string, so it has to be registered under the name before the
  // call.
  h->Method("Ping", [h] { h->steps.push_back("ping"); });
  h->Invoke("Ping", 1.0f);
  EXPECT_TRUE(h->IsInvoking("Ping"));
  t.Seconds(0.9);
  EXPECT_TRUE(h->steps.empty());
  t.Seconds(0.2);
  EXPECT_EQ(h->steps, std::vector<std::string>{"ping"});
  EXPECT_FALSE(h->IsInvoking("Ping"));
  h->InvokeRepeating("Ping", 0, 0.5f);
  t.Seconds(1.01);
  h->CancelInvoke("Ping");
  std::size_t n = h->steps.size();
  t.Seconds(1);
  EXPECT_EQ(h->steps.size(), n);
  // n also holds the ping from the single Invoke above. Repeats fall due at 0, 0.5 and 1.0 s,
  // which would make four in all; the lower bound leaves room for one landing a frame late.
  EXPECT_GE(n, 3u);
}

// The expected counts follow from a fixed step of 0.02 s: each case covers one second of game
// time, so 50 steps. In the last, 3 frames of 1 s count as a third of a second each. The tolerance
// of 1 allows for rounding in the accumulated time.
TEST(FrameClock, FixedStepsPerFrameAtSeveralRates) {
  struct Case {
    float dt;
    int frames;
    int expectedFixed;
  } cases[] = {
      {1.0f / 50, 50, 50},    // one step a frame
      {1.0f / 100, 100, 50},  // a step every other frame
      {1.0f / 25, 25, 50},    // two a frame
      {1.0f, 3, 50},          // clamped to a third of a second a frame
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    Host* h = MakeHost();
    t.Frames(c.frames, c.dt);
    EXPECT_NEAR(h->fixedUpdates, c.expectedFixed, 1) << "dt=" << c.dt;
  }
}

TEST(FrameClock, DeltaIsClampedAndScaled) {
  test::TestWorld t;
  t.world.Step(2.0f);
  EXPECT_FLOAT_EQ(t.world.time.deltaTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(t.world.time.unscaledDeltaTime, 2.0f);
  Time::SetTimeScale(0.5f);
  t.world.Step(0.1f);
  EXPECT_FLOAT_EQ(t.world.time.deltaTime, 0.05f);
  Time::SetTimeScale(0);
  // Made only now, so that the earlier steps, which did advance game time, are not in its count.
  Host* h = MakeHost();
  t.Frames(10);
  EXPECT_EQ(h->fixedUpdates, 0);
}

// At 1/200 s a frame is a quarter of a fixed step, so the press and release can both be over
// before a fixed step runs, and the edge must be kept for it. At 1/10 s five fixed steps share one
// frame, and only one of them may see the edge.
TEST(InputEdges, FixedStepSeesATapOnceWhateverTheFrameRate) {
  struct Case {
    float dt;
  } cases[] = {{1.0f / 200}, {1.0f / 50}, {1.0f / 10}};
  for (const Case& c : cases) {
    test::TestWorld t;
    Host* h = MakeHost();
    t.Frames(2, c.dt);
    Input::PushPointerDown({10, 10});
    t.Frames(1, c.dt);
    Input::PushPointerUp({10, 10});
    t.Frames(20, c.dt);
    EXPECT_EQ(h->fixedDownSeen, 1) << "dt=" << c.dt;
  }
}
