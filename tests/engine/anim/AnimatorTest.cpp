/*
 * Tests the animator's state machine with clips that carry no curves, so that what is seen comes
 * from parameters, transitions, time and events alone. A test builds a controller, hangs it on a
 * fresh object, sets parameters or calls Play, steps the world and then reads the state info of
 * layer 0. Parameter changes take effect at the next step, while Play shows in the state info at
 * once. Clip events are checked through a component that registers handlers by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PropertyClip.h"
#include "engine/anim/SkeletonClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A clip that writes nothing: the state machine alone is under test.
std::shared_ptr<PropertyClip> Blank(const std::string& name, float length, bool loop) {
  return std::make_shared<PropertyClip>(name, length, loop);
}

// Builds the controller that many of the tests share. Idle is added first and is where the machine
// starts. Every transition has duration 0, so a single frame after a change the destination is
// already the current state. The default values meet none of the conditions that leave Idle: Run
// is off, Pose is not 2, and speed lies between -1 and 3.
std::shared_ptr<AnimatorController> Machine() {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Run");
  c->AddInt("Pose");
  c->AddFloat("speed");
  c->AddTrigger("jump");
  auto& l = c->AddLayer("Base");
  l.AddState("Idle", Blank("idle", 1, true));
  l.AddState("Run", Blank("run", 0.5f, true));
  l.AddState("Pose2", Blank("pose", 1, true));
  l.AddState("Fast", Blank("fast", 1, true));
  l.AddState("Slow", Blank("slow", 1, true));
  l.AddState("Jump", Blank("jump", 0.5f, false));
  l.AddState("Land", Blank("land", 0.5f, false));
  l.AddTransition("Idle", "Run").If("Run").Duration(0);
  l.AddTransition("Run", "Idle").IfNot("Run").Duration(0);
  l.AddTransition("Idle", "Pose2").Equals("Pose", 2).Duration(0);
  l.AddTransition("Idle", "Fast").Greater("speed", 3).Duration(0);
  l.AddTransition("Idle", "Slow").Less("speed", -1).Duration(0);
  // Has no source state, so it competes with the transitions of whatever state is playing.
  l.AddAnyStateTransition("Jump").Trigger("jump").Duration(0);
  // Exit time counts in clip lengths: 1 is the end of the first play of Jump, 0.5 s after it was
  // entered.
  l.AddTransition("Jump", "Land").ExitTime(1).Duration(0);
  return c;
}

struct Rig {
  GameObject* go;
  Animator* animator;
};

Rig MakeRig(std::shared_ptr<const AnimatorController> c) {
  auto* go = GameObject::Create("Rig");
  auto* a = go->AddComponent<Animator>();
  a->SetController(std::move(c));
  return {go, a};
}

class AnimatorTest : public ::testing::Test {
 protected:
  test::TestWorld t;
};

}  // namespace

TEST_F(AnimatorTest, ParametersStartAtDefaultsAndReadBack) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("b", true);
  c->AddInt("i", 7);
  c->AddFloat("f", 1.5f);
  c->AddTrigger("t");
  // A state may have no clip; this one is there just to give the layer something to stand in while
  // the parameters are read.
  c->AddLayer("Base").AddState("S", nullptr);
  Rig r = MakeRig(c);
  EXPECT_TRUE(r.animator->GetBool("b"));
  EXPECT_EQ(r.animator->GetInteger("i"), 7);
  EXPECT_FLOAT_EQ(r.animator->GetFloat("f"), 1.5f);
  // A trigger can be read as a bool: on from SetTrigger until a transition uses it or ResetTrigger
  // clears it.
  EXPECT_FALSE(r.animator->GetBool("t"));
  r.animator->SetBool("b", false);
  r.animator->SetInteger("i", -3);
  r.animator->SetFloat("f", 0.25f);
  r.animator->SetTrigger("t");
  EXPECT_FALSE(r.animator->GetBool("b"));
  EXPECT_EQ(r.animator->GetInteger("i"), -3);
  EXPECT_FLOAT_EQ(r.animator->GetFloat("f"), 0.25f);
  EXPECT_TRUE(r.animator->GetBool("t"));
  r.animator->ResetTrigger("t");
  EXPECT_FALSE(r.animator->GetBool("t"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredWithOneWarningEach) {
  Rig r = MakeRig(Machine());
  LogCapture log;
  r.animator->SetBool("Nope", true);
  r.animator->SetBool("Nope", false);
  r.animator->SetInteger("Run", 3);  // Run is a bool
  r.animator->SetTrigger("Nope2");
  // Four calls but three warnings: Nope warns the first time and stays silent the second, Run
  // warns for its wrong type, and Nope2 once. The count is taken before the reads below, so it
  // covers the setters alone.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_FALSE(r.animator->GetBool("Nope"));
  EXPECT_EQ(r.animator->GetInteger("Run"), 0);
  // The integer written under the name of a bool must not have leaked into the bool, or the
  // machine would leave Idle in the frames below.
  EXPECT_FALSE(r.animator->GetBool("Run"));
  t.Frames(2);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
  struct Case {
    const char* what;
    void (*set)(Animator*);
    const char* expected;
  };
  // Greater and Less are strict: speed 3 against a threshold of 3 stays in Idle, while 3.5 goes to
  // Fast and -2, below -1, goes to Slow.
  const Case cases[] = {
      {"bool true", [](Animator* a) { a->SetBool("Run", true); }, "Run"},
      {"int equals", [](Animator* a) { a->SetInteger("Pose", 2); }, "Pose2"},
      {"int not equal stays", [](Animator* a) { a->SetInteger("Pose", 3); }, "Idle"},
      {"float greater", [](Animator* a) { a->SetFloat("speed", 3.5f); }, "Fast"},
      {"float not greater at the threshold", [](Animator* a) { a->SetFloat("speed", 3); }, "Idle"},
      {"float less", [](Animator* a) { a->SetFloat("speed", -2); }, "Slow"},
      {"trigger from any state", [](Animator* a) { a->SetTrigger("jump"); }, "Jump"},
      {"nothing set", [](Animator*) {}, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a rig of its own, so no parameter or state carries over from the case before.
    Rig r = MakeRig(Machine());
    t.Frames(1);
    c.set(r.animator);
    t.Frames(1);
    EXPECT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).name(), c.expected);
    Destroy(r.go);
    t.Frames(1);
  }
}

TEST_F(AnimatorTest, BoolGoesBackAndTriggerIsConsumedOnce) {
  Rig r = MakeRig(Machine());
  r.animator->SetBool("Run", true);
  t.Frames(1);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  r.animator->SetBool("Run", false);
  t.Frames(1);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  r.animator->SetTrigger("jump");
  t.Frames(1);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // Firing the transition used up the trigger. Were it still on, the transition from any state
  // could start the jump again and Land would not be reached.
  EXPECT_FALSE(r.animator->GetBool("jump"));
  // The jump plays out, then its exit time leads to the landing.
  t.Seconds(0.45);
  // 0.45 s into a clip of 0.5 s is about nine tenths, short of the exit time; the next 0.1 s
  // carries the play head past it.
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  t.Seconds(0.1);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Land"));
}

TEST_F(AnimatorTest, TransitionsThatFoundNothingLookAgainWhenAnythingTheyDependOnChanges) {
  // Each case lets the machine stand in Idle for some frames with nothing to fire, then
  // changes one thing; the transitions must see it at the next step.
  struct Case {
    const char* what;
    void (*change)(Animator*);
    const char* expected;
  };
  // The two cases that end where they began guard the other direction: a change that leaves every
  // condition false must not move the machine. In the last case Idle is left and entered again
  // before any step runs, so the bool set in between has to be noticed on the return.
  const Case cases[] = {
      {"a bool set", [](Animator* a) { a->SetBool("Run", true); }, "Run"},
      {"an int set", [](Animator* a) { a->SetInteger("Pose", 2); }, "Pose2"},
      {"a float set", [](Animator* a) { a->SetFloat("speed", 4); }, "Fast"},
      {"a trigger set", [](Animator* a) { a->SetTrigger("jump"); }, "Jump"},
      {"set and set back", [](Animator* a) { a->SetBool("Run", true); a->SetBool("Run", false); }, "Idle"},
      {"the same value again", [](Animator* a) { a->SetInteger("Pose", 0); }, "Idle"},
      // Run's own transition (back to Idle while Run is off) holds as soon as it plays.
      {"another state played", [](Animator* a) { a->Play("Run"); }, "Idle"},
      // Set while Run plays (its transition holds), then Idle again: Idle's must fire.
      {"set in another state, back in the first",
       [](Animator* a) { a->Play("Fast"); a->SetBool("Run", true); a->Play("Idle"); }, "Run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r = MakeRig(Machine());
    // Several idle steps let the transitions find nothing to do first; a change made before the
    // first step would not test that they look again.
    t.Frames(5);
    ASSERT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    c.change(r.animator);
    t.Frames(1);
    EXPECT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).name(), c.expected);
    Destroy(r.go);
    t.Frames(1);
  }
}

TEST_F(AnimatorTest, AnExitTimeFiresWithNoParameterChanging) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Go", true);
  auto& l = c->AddLayer("Base");
  l.AddState("A", Blank("a", 0.5f, true));
  l.AddState("B", Blank("b", 1, true));
  l.AddTransition("A", "B").If("Go").ExitTime(2).Duration(0);  // on, but only after two loops
  Rig r = MakeRig(c);
  // Two loops of 0.5 s end at 1.0 s. After 0.9 s the clip has played 1.8 loops and A must hold
  // although Go is on; after 1.1 s it has played 2.2 and B must have begun. Nothing is set in
  // between, so time alone has to trigger the check.
  t.Seconds(0.9);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  t.Seconds(0.2);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, ANewControllerStartsItsOwnTransitions) {
  Rig r = MakeRig(Machine());
  t.Frames(3);
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Run", true);  // on from the start
  auto& l = c->AddLayer("Base");
  l.AddState("Idle", Blank("idle", 1, true));
  l.AddState("Run", Blank("run", 1, true));
  l.AddTransition("Idle", "Run").If("Run").Duration(0);
  // Run is on by default and is not set afterwards, so the swap itself must make the new
  // transitions be looked at. Anything remembered from the three frames under the old controller
  // would leave the machine in Idle.
  r.animator->SetController(c);
  t.Frames(1);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, BlendTakesItsDurationThenLandsInTheDestination) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Go");
  auto& l = c->AddLayer("Base");
  l.AddState("A", Blank("a", 1, true));
  l.AddState("B", Blank("b", 1, true));
  l.AddTransition("A", "B").If("Go").Duration(0.25f);
  Rig r = MakeRig(c);
  r.animator->SetBool("Go", true);
  t.Frames(1);
  // During a blend the source is still the current state and the destination is the next one. They
  // change places when the blend ends, here within the 0.3 s below, as the blend lasts 0.25 s.
  EXPECT_TRUE(r.animator->IsInTransition(0));
  EXPECT_TRUE(r.animator->GetNextAnimatorStateInfo(0).IsName("B"));
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  t.Seconds(0.3);
  EXPECT_FALSE(r.animator->IsInTransition(0));
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsAPlayingStateAndWithTimeJumps) {
  Rig r = MakeRig(Machine());
  r.animator->Play("Pose2");
  t.Seconds(0.5);
  float before = r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_NEAR(before, 0.5f, 0.02f);

  r.animator->Play("Pose2");  // already playing: goes on
  EXPECT_FLOAT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);

  r.animator->Play("Pose2", 0, 0.0f);  // with a time: restarts
  EXPECT_FLOAT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Layer -1 names no layer, so the state is looked up by its name.
  r.animator->Play("Pose2", -1, 0.75f);
  EXPECT_FLOAT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

  r.animator->Play("Fast");  // another state starts from its beginning
  auto info = r.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Fast"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 1.0f);

  // Capturing starts here, so the count holds the warning for the missing state and nothing logged
  // earlier.
  LogCapture log;
  r.animator->Play("Missing");
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Fast"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndDisabledAnimatorStands) {
  Rig r = MakeRig(Machine());
  r.animator->speed = 2;
  t.Seconds(0.25);
  // At speed 2, 0.25 s of world time covers 0.5 s of a clip 1 s long. The tolerance is double that
  // of the test above because each step now covers twice the clip time.
  EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.04f);
  r.animator->SetEnabled(false);
  float at = r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  t.Seconds(0.5);
  EXPECT_FLOAT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, at);
}

namespace {

// Receives clip events: the names given to Method are the ones a clip passes to AddEvent, and each
// call notes the time at which it came.
struct EventSink : Behaviour {
  std::vector<float> hits;
  std::vector<float> others;
  void Awake() override {
    Method("Hit", [this] { hits.push_back(Time::time()); });
    Method("Other", [this] { others.push_back(Time::time()); });
  }
};

}  // namespace

TEST_F(AnimatorTest, EventsFireOncePerLoopWhenThePlayHeadPassesThem) {
  struct Case {
    const char* what;
    bool loop;
    float at;
    float dt;
    double seconds;
    std::size_t hits;
  };
  // The clip lasts 0.5 s. With steps of 0.3 s a step can run over the end: from 0.9 to 1.2 the
  // play head goes from 0.4 round to 0.2 and must not fire an event at 0.3, while the next step
  // passes 1.3 and must. An event at 0 fires at 0, 0.5, 1, 1.5 and 2, five times; one at the end
  // lacks the first of these and fires four times.
  const Case cases[] = {
      {"looping, small steps", true, 0.3f, 1 / 60.0f, 2.1, 4},  // at 0.3, 0.8, 1.3 and 1.8
      {"looping, steps of more than half the clip", true, 0.3f, 0.3f, 2.1, 4},
      {"looping, at the start", true, 0, 1 / 60.0f, 2.1, 5},  // on entering, then every 0.5
      {"looping, at the end", true, 0.5f, 1 / 60.0f, 2.1, 4},
      {"once, played out", false, 0.3f, 1 / 60.0f, 2.1, 1},
      {"once, not reached", false, 0.3f, 1 / 60.0f, 0.25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = Blank("clip", 0.5f, c.loop);
    clip->AddEvent(c.at, "Hit");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddLayer("Base").AddState("S", clip);
    auto* go = GameObject::Create("Rig");
    auto* sink = go->AddComponent<EventSink>();
    go->AddComponent<Animator>()->SetController(ctrl);
    t.Seconds(c.seconds, c.dt);
    EXPECT_EQ(sink->hits.size(), c.hits);
    Destroy(go);
    t.Frames(1);
  }
}

TEST_F(AnimatorTest, RestartingAStateFiresItsEventsAgainAndHandlersMayPlay) {
  auto clip = Blank("clip", 1, false);
  clip->AddEvent(0.1f, "Hit");
  auto ctrl = std::make_shared<AnimatorController>();
  auto& l = ctrl->AddLayer("Base");
  l.AddState("S", clip);
  l.AddState("T", Blank("t", 1, true));
  auto* go = GameObject::Create("Rig");
  auto* sink = go->AddComponent<EventSink>();
  auto* a = go->AddComponent<Animator>();
  a->SetController(ctrl);
  // Registers Other again after the sink has set itself up, so that this event changes the state
  // from inside the animator's own event call.
  sink->Method("Other", [a] { a->Play("T"); });
  // The controller shares the clip, so an event added after SetController still reaches the
  // playing state.
  clip->AddEvent(0.5f, "Other");
  t.Seconds(0.3);
  EXPECT_EQ(sink->hits.size(), 1u);
  // The explicit time 0 is what restarts S; without a time, Play would let it go on and Hit would
  // not come round again.
  a->Play("S", 0, 0);
  t.Seconds(0.3);
  EXPECT_EQ(sink->hits.size(), 2u);
  // S is now 0.3 s in, and this passes 0.5 s, where Other fires. Hit, at 0.1 s, is already behind,
  // so its count stays at two.
  t.Seconds(0.3);  // the handler of the second event moves on to T
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("T"));
  EXPECT_EQ(sink->hits.size(), 2u);
}
