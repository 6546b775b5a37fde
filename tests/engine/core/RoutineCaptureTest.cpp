#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

// Counts live copies, so a copy released one time too many shows as a count below zero.
struct Tally {
  std::shared_ptr<int> live;
  explicit Tally(std::shared_ptr<int> l) : live(std::move(l)) { ++*live; }
  Tally(const Tally& o) : live(o.live) { ++*live; }
  Tally(Tally&& o) noexcept : live(o.live) { ++*live; }
  ~Tally() { --*live; }
};

bool Never() { return false; }

}  // namespace

// A condition made in place inside the co_await may hold only what needs no destructor; one that
// owns something must be named first (GCC 12 destroys such in-place members twice).
namespace {
auto owning = [p = std::make_shared<int>(0)] { return *p > 0; };
using Owning = decltype(owning);
template <class F>
constexpr bool CanWaitUntil = requires(F&& f) { WaitUntil(std::forward<F>(f)); };
template <class F>
constexpr bool CanWaitWhile = requires(F&& f) { WaitWhile(std::forward<F>(f)); };
}  // namespace
static_assert(!CanWaitUntil<Owning>);
static_assert(!CanWaitWhile<Owning>);
static_assert(!CanWaitUntil<std::function<bool()>>);
static_assert(CanWaitUntil<Owning&>);
static_assert(CanWaitWhile<const Owning&>);
static_assert(CanWaitUntil<std::function<bool()>&>);
static_assert(CanWaitUntil<decltype([] { return true; })>);
static_assert(CanWaitUntil<decltype([p = (int*)nullptr] { return p != nullptr; })>);
static_assert(CanWaitUntil<bool (&)()>);
static_assert(CanWaitUntil<bool (*)()>);

// Waits whose condition owns shared state: every copy is released exactly once, and none
// outlives the routine.
TEST(RoutineCaptures, ConditionsOwningSharedStateAreReleasedOnce) {
  for (bool whileKind : {false, true}) {
    SCOPED_TRACE(whileKind ? "WaitWhile" : "WaitUntil");
    auto flag = std::make_shared<bool>(false);
    auto live = std::make_shared<int>(0);
    bool finished = false;
    {
      test::TestWorld t;
      Host* h = MakeHost();
      h->StartRoutine([](std::shared_ptr<bool> flag, std::shared_ptr<int> live, bool whileKind,
                         bool* finished) -> Routine {
        Tally tally(live);
        auto notYet = [flag, tally] { return !*flag; };
        auto ready = [flag, tally] { return *flag; };
        if (whileKind) co_await WaitWhile(notYet);
        else co_await WaitUntil(ready);
        EXPECT_GE(*live, 1);
        *finished = true;
      }(flag, live, whileKind, &finished));
      t.Frames(2);
      EXPECT_FALSE(finished);
      EXPECT_GE(*live, 4);  // the routine's own, the two named conditions' and the wait's copy
      *flag = true;
      t.Frames(2);
      EXPECT_TRUE(finished);
      EXPECT_EQ(flag.use_count(), 2);  // the test's and the finished routine's argument
    }
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(flag.use_count(), 1);
  }
}

// The same with the routine stopped while it waits: the held condition goes with it.
TEST(RoutineCaptures, StoppedWhileWaitingReleasesTheCondition) {
  auto flag = std::make_shared<bool>(false);
  {
    test::TestWorld t;
    Host* h = MakeHost();
    h->StartRoutine([](std::shared_ptr<bool> flag) -> Routine {
      auto ready = [flag] { return *flag; };
      co_await WaitUntil(ready);
    }(flag));
    t.Frames(2);
    EXPECT_GE(flag.use_count(), 2);
    h->StopAllRoutines();
    t.Frames(1);
  }
  EXPECT_EQ(flag.use_count(), 1);
}

// Other waits made in place: a child routine made in the co_await from owning arguments, and the
// timed and frame waits, release everything once.
TEST(RoutineCaptures, ChildRoutinesAndTimedWaitsReleaseOnce) {
  auto live = std::make_shared<int>(0);
  auto token = std::make_shared<int>(7);
  bool finished = false;
  {
    test::TestWorld t;
    Host* h = MakeHost();
    h->StartRoutine([](std::shared_ptr<int> live, std::shared_ptr<int> token, bool* finished) -> Routine {
      co_await [](Tally tally, std::shared_ptr<int> token) -> Routine {
        co_await NextFrame();
        EXPECT_EQ(*token, 7);
        co_await Wait(0.05);
        EXPECT_GE(*tally.live, 1);
      }(Tally(live), token);
      co_await WaitRealtime(0.0);
      co_await WaitUntil(Never);
      *finished = true;
    }(live, token, &finished));
    t.Seconds(0.5);
    EXPECT_FALSE(finished);  // held by the condition that never holds
  }
  EXPECT_EQ(*live, 0);
  EXPECT_EQ(token.use_count(), 1);
}
