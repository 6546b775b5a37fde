/*
 * Checks that Timer::Schedule runs a task once, after a delay in game time, on behalf of a host
 * component. Each test makes a host in a fresh world, schedules lambdas that count or record their
 * runs, and then advances the frames by hand. The host's life decides whether a pending task
 * survives.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/helpers/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace {

class Host : public engine::Behaviour {};

Host* MakeHost(const char* name = "Host") { return engine::GameObject::Create(name)->AddComponent<Host>(); }

}  // namespace

TEST(Timer, RunsOnceAfterTheDelayAndNeverInTheFrameOfTheCall) {
  struct Case {
    float delay;
    int framesBefore;  // frames of 0.1 s that pass without the task
  };
  // With frames of 0.1 s a delay of 0.25 is not reached at 0.1 or 0.2 and runs in the third frame,
  // so two pass without it. A delay of 0 still waits for the next frame.
  const Case cases[] = {{0, 0}, {0.05f, 0}, {0.25f, 2}, {0.95f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    test::TestWorld t;
    Host* host = MakeHost();
    t.Frames(1, 0.1f);
    int runs = 0;
    Timer::Schedule(host, c.delay, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    t.Frames(c.framesBefore, 0.1f);
    EXPECT_EQ(runs, 0);
    t.Frames(1, 0.1f);
    EXPECT_EQ(runs, 1);
    t.Frames(20, 0.1f);
    EXPECT_EQ(runs, 1);
  }
}

TEST(Timer, WaitsWhileTheGameClockStands) {
  test::TestWorld t;
  Host* host = MakeHost();
  t.Frames(1, 0.25f);
  // Negative means the task has not run yet.
  double ranAt = -1;
  const double start = engine::Time::realtimeSinceStartup();
  Timer::Schedule(host, 2, [&] { ranAt = engine::Time::realtimeSinceStartup() - start; });
  t.Seconds(1, 0.25f);
  engine::Time::SetTimeScale(0);
  t.Seconds(10, 0.25f);
  EXPECT_LT(ranAt, 0);
  engine::Time::SetTimeScale(1);
  t.Seconds(2, 0.25f);
  EXPECT_DOUBLE_EQ(ranAt, 12.0);  // 1 s, 10 s standing, the last 1 s
}

TEST(Timer, IsDroppedWithItsHost) {
  enum class End { Destroyed, Deactivated, ComponentDisabled };
  struct Case {
    End end;
    bool runs;
  };
  // A disabled component keeps its routines; only the object's end or deactivation drops them.
  const Case cases[] = {{End::Destroyed, false}, {End::Deactivated, false}, {End::ComponentDisabled, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    test::TestWorld t;
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    int runs = 0, otherRuns = 0;
    Timer::Schedule(host, 1, [&] { ++runs; });
    Timer::Schedule(other, 1, [&] { ++otherRuns; });
    t.Seconds(0.5);
    if (c.end == End::Destroyed) engine::Destroy(host->gameObject());
    if (c.end == End::Deactivated) host->gameObject()->SetActive(false);
    if (c.end == End::ComponentDisabled) host->SetEnabled(false);
    t.Seconds(2);
    if (c.end == End::Deactivated) {
      // Waking the object must not bring back the task that was dropped when it was put to sleep.
      host->gameObject()->SetActive(true);
      t.Seconds(2);
    }
    EXPECT_EQ(runs, c.runs ? 1 : 0);
    EXPECT_EQ(otherRuns, 1);
  }
}

TEST(Timer, AThrowingTaskEndsOnlyItself) {
  test::TestWorld t;
  Host* host = MakeHost();
  engine::LogCapture log;
  int runs = 0;
  // Both tasks share one host. The exception at 0.1 s ends up in the error log and must not stop
  // the one due at 0.2 s.
  Timer::Schedule(host, 0.1f, [] { throw std::runtime_error("boom"); });
  Timer::Schedule(host, 0.2f, [&] { ++runs; });
  t.Seconds(1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "boom"));
}

TEST(Timer, WithoutAHostNothingRuns) {
  test::TestWorld t;
  int runs = 0;
  Timer::Schedule(nullptr, 0, [&] { ++runs; });
  t.Frames(3);
  EXPECT_EQ(runs, 0);
}
